// Every shipped level is winnable: its recorded winning input (tests/levels/<scene>.win.jsonl),
// replayed through the headless runner, wins it. And every level can be lost: with all its balls
// thrown away, its pieces come to rest and the lose menu opens. A change to physics, templates or
// a level's layout that breaks either shows up here by the level's name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Level {
    const char* scene;
    int number;  // 0: the first level, which stores no progress
};

const Level kLevels[] = {{"ilkLevel", 0}, {"level1", 1}, {"level2", 2}, {"level3", 3}, {"level4", 4},
                         {"level5", 5},   {"level6", 6}, {"level7", 7}, {"level8", 8}};

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::vector<json> readLines(const fs::path& p) {
    std::vector<json> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

// One run of the level through tombik-sim: what the dump and the trace say at its end.
struct Outcome {
    int exitCode = -1;
    std::string err;
    json dump;
    std::vector<json> trace;

    int sounds(const std::string& clip) const {
        int n = 0;
        for (auto& e : trace) n += e.value("ev", "") == "sound" && e.value("clip", "") == clip;
        return n;
    }
    const json* object(const std::string& path) const {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    bool shown(const std::string& path) const {
        const json* o = object(path);
        return o && (*o)["activeInHierarchy"].get<bool>();
    }
    std::vector<std::string> badGuysInPlay() const {
        std::vector<std::string> out;
        for (auto& o : dump["objects"])
            if (o["tag"] == "Kotu" && o["activeInHierarchy"].get<bool>()) out.push_back(o["path"]);
        return out;
    }
};

Outcome play(const std::string& scene, const fs::path& input, float seconds) {
    tbtest::TempDir tmp;
    fs::path dump = tmp.path / "dump.json", trace = tmp.path / "trace.jsonl", err = tmp.path / "stderr";
    std::string cmd = quote(TOMBIK_SIM) + " --scene " + quote(scene) + " --seconds " + std::to_string(seconds) +
                      " --input " + quote(input.string()) + " --dump " + quote(dump.string()) + " --trace " +
                      quote(trace.string()) + " 2>" + quote(err.string());
    Outcome o;
    int status = std::system(cmd.c_str());
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(err);
    std::stringstream ss;
    ss << e.rdbuf();
    o.err = ss.str();
    if (o.exitCode == 0) {
        std::ifstream d(dump);
        o.dump = json::parse(d);
        o.trace = readLines(trace);
    }
    return o;
}

class LevelReplay : public ::testing::TestWithParam<Level> {};

TEST_P(LevelReplay, RecordedInputWinsTheLevel) {
    const Level& l = GetParam();
    fs::path input = fs::path(TOMBIK_TEST_DIR) / "levels" / (std::string(l.scene) + ".win.jsonl");
    ASSERT_TRUE(fs::exists(input)) << input;
    Outcome o = play(l.scene, input, 45);
    ASSERT_EQ(o.exitCode, 0) << o.err;

    EXPECT_EQ(o.badGuysInPlay(), std::vector<std::string>{}) << "every bad guy is knocked out";
    EXPECT_EQ(o.sounds("kazandi"), 1) << "the win sound, once";
    EXPECT_EQ(o.sounds("kaybetti"), 0);
    EXPECT_TRUE(o.shown("Kontroller/NextMenu")) << "the win menu is up";
    EXPECT_FALSE(o.shown("Kontroller/LostMenu"));
    const json& settings = o.dump["settings"];
    if (l.number == 0) {
        EXPECT_FALSE(settings.contains("sonLevel")) << "the first level stores no progress";
    } else {
        EXPECT_EQ(settings.value("sonLevel", 0), l.number + 1);
    }
}

TEST_P(LevelReplay, ThrowingEveryBallAwayLosesOnceAllIsAtRest) {
    const Level& l = GetParam();
    tbtest::TempDir tmp;
    fs::path input = tmp.path / "away.jsonl";
    {
        std::ofstream out(input);
        int f = 5;
        if (l.number != 0) {  // the intro's start button
            out << R"({"frame":5,"type":"touch","phase":"began","world":[0,-1.62]})" << '\n'
                << R"({"frame":6,"type":"touch","phase":"ended","world":[0,-1.62]})" << '\n';
            f = 20;
        }
        // More throws than any level has balls, each back over the hero's head and out on the left.
        for (int i = 0; i < 12; ++i, f += 60)
            for (const char* phase : {"began", "ended"})
                out << R"({"frame":)" << (phase[0] == 'b' ? f : f + 1) << R"(,"type":"touch","phase":")" << phase
                    << R"(","world":[-9.5,0]})" << '\n';
    }
    Outcome o = play(l.scene, input, 30);
    ASSERT_EQ(o.exitCode, 0) << o.err;

    EXPECT_FALSE(o.badGuysInPlay().empty()) << "nothing falls on its own";
    EXPECT_EQ(o.sounds("kazandi"), 0);
    EXPECT_EQ(o.sounds("kaybetti"), 1) << "the pieces came to rest and the loss was declared once";
    EXPECT_TRUE(o.shown("Kontroller/LostMenu"));
    EXPECT_FALSE(o.shown("Kontroller/NextMenu"));
    EXPECT_FALSE(o.dump["settings"].contains("sonLevel"));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplay, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<Level>& i) { return std::string(i.param.scene); });

}  // namespace
