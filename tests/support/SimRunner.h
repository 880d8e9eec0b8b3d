#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tbtest {

// One run of the headless runner binary, as tools and tests drive it.
struct SimRun {
    int exitCode = -1;
    std::string out, err;
    nlohmann::ordered_json json() const { return nlohmann::ordered_json::parse(out); }
    // The trace lines of a run whose trace went to stdout.
    std::vector<nlohmann::json> traceLines() const;
};

std::string readFile(const std::filesystem::path& p);
// Runs tombik-sim with the arguments; stdout and stderr are kept in files under `scratch`.
SimRun runSim(const std::vector<std::string>& args, const std::filesystem::path& scratch);
// The same for another of the game's programs (the level tools).
SimRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& scratch);
// The object at a path in a dump, or null.
const nlohmann::ordered_json* dumpObject(const nlohmann::ordered_json& dump, const std::string& path);

}  // namespace tbtest
