#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tbtest {

// One headless run of a level from a recorded input: what the dump and the trace say at its end.
struct LevelRun {
    int exitCode = -1;
    std::string err;
    nlohmann::json dump;
    std::vector<nlohmann::json> trace;

    int sounds(const std::string& clip) const;
    const nlohmann::json* object(const std::string& path) const;
    bool shown(const std::string& path) const;
    std::vector<std::string> badGuysInPlay() const;
    // The full stars the win menu shows (its children "yildiz_4".."yildiz_6").
    int fullStars() const;
    int stored(const std::string& key) const { return dump["settings"].value(key, 0); }
};

// tests/levels/<scene>.<kind>.jsonl, e.g. ("level3", "win").
std::filesystem::path levelInput(const std::string& scene, const std::string& kind);
// Plays `scene` for `seconds` with the input; `extra` goes to the runner as it is (--set, --data, ...).
LevelRun playLevel(const std::string& scene, const std::filesystem::path& input, float seconds,
                   const std::vector<std::string>& extra = {});

}  // namespace tbtest
