// The solver finds a win and a three-star win of a level from nothing, writes them as recordings
// the headless runner replays to those results, and measures how hard the level and its win are.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/LevelRun.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using tbtest::runProgram;

TEST(LevelSolve, FindsAWinAndThreeStarsThatReplay) {
    tbtest::TempDir tmp;
    const fs::path win = tmp.path / "ilkLevel.win.jsonl", three = tmp.path / "ilkLevel.3star.jsonl";
    auto r = runProgram(TOMBIK_SOLVE,
                        {"ilkLevel", "--out", win.string(), "--three-star", three.string(), "--jobs", "2", "--seconds", "120"},
                        tmp.path);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("ilkLevel: single throws: "), std::string::npos) << r.out;

    tbtest::LevelRun w = tbtest::playLevel("ilkLevel", win, 45);
    ASSERT_EQ(w.exitCode, 0) << w.err;
    EXPECT_TRUE(w.badGuysInPlay().empty());
    EXPECT_TRUE(w.shown("Kontroller/NextMenu"));

    // The first level's win pops two of its bubbles; three take a second throw.
    ASSERT_TRUE(fs::exists(three)) << r.out;
    tbtest::LevelRun t = tbtest::playLevel("ilkLevel", three, 45);
    ASSERT_EQ(t.exitCode, 0) << t.err;
    EXPECT_TRUE(t.badGuysInPlay().empty());
    EXPECT_EQ(t.dump["flags"]["ToplamYildiz"], 3);
}

TEST(LevelSolve, DifficultyMeasuresEveryStepOfTheRecording) {
    tbtest::TempDir tmp;
    auto r = runProgram(TOMBIK_SOLVE, {"level3", "--difficulty", "--jobs", "2"}, tmp.path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scene"], "level3");
    EXPECT_GT(j["singleTried"].get<int>(), 100);
    // The shielded bad guys hang on: no single throw downs both.
    EXPECT_EQ(j["singleWins"], 0);
    EXPECT_GT(j["singleProgress"].get<int>(), 0);
    EXPECT_EQ(j["recording"]["won"], true);
    const int throws = j["recording"]["throws"];
    ASSERT_GE(throws, 2);
    // Before each of the win's throws the whole grid is tried again, from where the recording has
    // brought the level; some of it does as well as the recording each time.
    ASSERT_EQ(j["steps"].size(), size_t(throws)) << j.dump();
    for (auto& s : j["steps"]) {
        EXPECT_EQ(s[0], j["singleTried"]);
        EXPECT_GT(s[1].get<int>(), 0);
        EXPECT_LT(s[1].get<int>(), s[0].get<int>());
    }
    EXPECT_GE(j["balls"].get<int>(), throws);
    EXPECT_GT(j["difficulty"].get<double>(), 0.5);
    EXPECT_NEAR(j["chance"].get<double>(), std::pow(10.0, -j["difficulty"].get<double>()), 0.01 * j["chance"].get<double>());
}

TEST(LevelSolve, DifficultyOfALevelWithoutARecordingIsTheFirstThrowAlone) {
    tbtest::TempDir tmp;
    auto r = runProgram(TOMBIK_SOLVE, {"level3", "--difficulty", "--jobs", "2", "--recording", (tmp.path / "none.jsonl").string()},
                        tmp.path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_GT(j["singleTried"].get<int>(), 100);
    EXPECT_FALSE(j.contains("steps"));
    EXPECT_FALSE(j.contains("recording"));
}

// A winning throw is matched only by the grid's throws that win too, not by those that down one of
// the level's two bad guys.
TEST(LevelSolve, AWinningStepCountsOnlyWins) {
    tbtest::TempDir tmp;
    const fs::path one = tmp.path / "level45.win.jsonl";
    fs::copy_file(fs::path(TOMBIK_TEST_DIR) / "levels" / "level45.win.jsonl", one);
    auto r = runProgram(TOMBIK_SOLVE, {"level45", "--difficulty", "--jobs", "2", "--recording", one.string()}, tmp.path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["recording"]["throws"], 1) << "level45 is won by one throw that downs both bad guys";
    ASSERT_EQ(j["steps"].size(), 1u);
    EXPECT_EQ(j["steps"][0][1], j["singleWins"]);
}

// The easiest line is written as a win that replays, and measures as it was found.
TEST(LevelSolve, EasiestLineIsWrittenAsAWin) {
    tbtest::TempDir tmp;
    const fs::path win = tmp.path / "level4.win.jsonl";
    auto r = runProgram(TOMBIK_SOLVE, {"level4", "--easiest", "--jobs", "2", "--out", win.string()}, tmp.path);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto at = r.out.find("the easiest line found: ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const double found = std::stod(r.out.substr(r.out.find("difficulty ", at) + 11));
    ASSERT_TRUE(fs::exists(win)) << r.out;
    tbtest::LevelRun w = tbtest::playLevel("level4", win, 45);
    EXPECT_TRUE(w.badGuysInPlay().empty());

    auto m = runProgram(TOMBIK_SOLVE, {"level4", "--difficulty", "--jobs", "2", "--recording", win.string()}, tmp.path);
    ASSERT_EQ(m.exitCode, 0) << m.err;
    EXPECT_NEAR(nlohmann::json::parse(m.out)["difficulty"].get<double>(), found, 0.006);
}

TEST(LevelSolve, BadArgumentsExitTwo) {
    tbtest::TempDir tmp;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"level3", "--bogus"}, {"../level3"}, {"nosuch"}, {"level3", "--jobs", "0"}}) {
        auto r = runProgram(TOMBIK_SOLVE, args, tmp.path);
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("tombik-solve: "), std::string::npos) << r.err;
    }
}

}  // namespace
