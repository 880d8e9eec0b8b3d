// Every shipped level is winnable: its recorded winning input (tests/levels/<scene>.win.jsonl),
// replayed through the headless runner, wins it with the stars it popped, and all three stars can
// be won (tests/levels/<scene>.3star.jsonl where the win pops fewer). And every level can be lost:
// with all its balls thrown away, its pieces come to rest and the lose menu opens. A change to
// physics, templates or a level's layout that breaks either shows up here by the level's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using tbtest::LevelRun;
using tbtest::levelInput;
using tbtest::playLevel;

struct Level {
    const char* scene;
    int number;    // 0: the first level, which stores no progress
    int winStars;  // the star bubbles its recorded win pops
};

void PrintTo(const Level& l, std::ostream* os) { *os << l.scene; }

// A level whose win pops fewer than three stars also keeps a three-star recording.
const Level kLevels[] = {
    {"ilkLevel", 0, 2}, {"level1", 1, 3},   {"level2", 2, 1},   {"level3", 3, 3},   {"level4", 4, 2},
    {"level5", 5, 2},   {"level6", 6, 2},   {"level7", 7, 1},   {"level8", 8, 3},   {"level9", 9, 1},
    {"level10", 10, 1}, {"level11", 11, 1}, {"level12", 12, 2}, {"level13", 13, 1}, {"level14", 14, 1},
    {"level15", 15, 1}, {"level16", 16, 1}, {"level17", 17, 2}, {"level18", 18, 1}, {"level19", 19, 1},
    {"level20", 20, 1}, {"level21", 21, 1}, {"level22", 22, 1}, {"level23", 23, 1}, {"level24", 24, 2},
    {"level25", 25, 1}, {"level26", 26, 1}, {"level27", 27, 1}, {"level28", 28, 2}, {"level29", 29, 2},
    {"level30", 30, 1}, {"level99", 99, 3},
};

// The win and its rating: every bad guy out, the win menu up with one full star per popped bubble,
// and (past the first level) progress and the rating stored.
void expectWon(const LevelRun& o, const Level& l, int stars) {
    EXPECT_EQ(o.badGuysInPlay(), std::vector<std::string>{}) << "every bad guy is knocked out";
    EXPECT_EQ(o.sounds("kazandi"), 1) << "the win sound, once";
    EXPECT_EQ(o.sounds("kaybetti"), 0);
    EXPECT_TRUE(o.shown("Kontroller/NextMenu")) << "the win menu is up";
    EXPECT_FALSE(o.shown("Kontroller/LostMenu"));
    EXPECT_EQ(o.dump["flags"]["ToplamYildiz"], stars);
    EXPECT_EQ(o.sounds("yildiz"), stars) << "one pop sound per star bubble";
    EXPECT_EQ(o.fullStars(), stars);
    const std::string key = std::string(l.scene) + "star";
    if (l.number == 0) {
        EXPECT_FALSE(o.dump["settings"].contains("sonLevel")) << "the first level stores no progress";
        EXPECT_FALSE(o.dump["settings"].contains(key));
    } else {
        EXPECT_EQ(o.stored("sonLevel"), l.number + 1);
        EXPECT_EQ(o.stored(key), stars);
    }
}

class LevelReplay : public ::testing::TestWithParam<Level> {};

TEST_P(LevelReplay, RecordedInputWinsTheLevel) {
    const Level& l = GetParam();
    fs::path input = levelInput(l.scene, "win");
    ASSERT_TRUE(fs::exists(input)) << input;
    LevelRun o = playLevel(l.scene, input, 45);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    expectWon(o, l, l.winStars);
}

TEST_P(LevelReplay, AllThreeStarsCanBeWon) {
    const Level& l = GetParam();
    fs::path input = levelInput(l.scene, l.winStars == 3 ? "win" : "3star");
    ASSERT_TRUE(fs::exists(input)) << input;
    LevelRun o = playLevel(l.scene, input, 45);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    expectWon(o, l, 3);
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
    LevelRun o = playLevel(l.scene, input, 30);
    ASSERT_EQ(o.exitCode, 0) << o.err;

    EXPECT_FALSE(o.badGuysInPlay().empty()) << "nothing falls on its own";
    EXPECT_EQ(o.sounds("kazandi"), 0);
    EXPECT_EQ(o.sounds("kaybetti"), 1) << "the pieces came to rest and the loss was declared once";
    EXPECT_TRUE(o.shown("Kontroller/LostMenu"));
    EXPECT_FALSE(o.shown("Kontroller/NextMenu"));
    EXPECT_FALSE(o.dump["settings"].contains("sonLevel"));
    EXPECT_FALSE(o.dump["settings"].contains(std::string(l.scene) + "star"));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplay, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<Level>& i) { return std::string(i.param.scene); });

}  // namespace
