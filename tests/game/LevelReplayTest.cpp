// Every level scene in content/scenes is winnable: its recorded winning input
// (tests/levels/<scene>.win.jsonl), replayed through the headless runner, wins it with the stars it
// popped, and all three stars can be won (tests/levels/<scene>.3star.jsonl where the win pops fewer,
// or a reason in tests/levels/threeStarNotes.json); a new level without a recording fails here.
// And every level can be lost: with all its balls thrown away, its pieces come to rest and the
// lose menu opens. A change to physics, templates or a level's layout that breaks either shows up
// here by the level's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using tbtest::LevelRun;
using tbtest::levelInput;
using tbtest::playLevel;

struct Level {
    std::string scene;
    int number;  // 0: the first level, which stores no progress
};

void PrintTo(const Level& l, std::ostream* os) { *os << l.scene; }

// Every level scene in the content: the first level and "levelN", save the ending (level100).
std::vector<Level> shippedLevels() {
    std::vector<Level> out;
    for (auto& f : fs::directory_iterator(fs::path(TOMBIK_CONTENT_DIR) / "scenes")) {
        const std::string name = f.path().stem().string();
        if (name == "ilkLevel") {
            out.push_back({name, 0});
        } else if (name.size() > 5 && name.rfind("level", 0) == 0 &&
                   name.find_first_not_of("0123456789", 5) == std::string::npos && name != "level100") {
            out.push_back({name, std::stoi(name.substr(5))});
        }
    }
    std::sort(out.begin(), out.end(), [](const Level& a, const Level& b) { return a.number < b.number; });
    return out;
}

// Why a level cannot reach three stars, where that is so: tests/levels/threeStarNotes.json.
std::string threeStarNote(const std::string& scene) {
    std::ifstream in(fs::path(TOMBIK_TEST_DIR) / "levels" / "threeStarNotes.json");
    nlohmann::json notes = nlohmann::json::parse(in);
    return notes.value(scene, "");
}

std::string howToRecord(const std::string& scene) {
    return scene + " has no recording: make one with `tombik-solve " + scene + "` or F5 in the game";
}

// The win and its rating: every bad guy out, the win menu up with one full star per popped bubble,
// and (past the first level) progress and the rating stored.
void expectWon(const LevelRun& o, const Level& l, int stars) {
    SCOPED_TRACE(l.scene);
    EXPECT_EQ(o.badGuysInPlay(), std::vector<std::string>{}) << "every bad guy is knocked out";
    EXPECT_EQ(o.sounds("kazandi"), 1) << "the win sound, once";
    EXPECT_EQ(o.sounds("kaybetti"), 0);
    EXPECT_TRUE(o.shown("Kontroller/NextMenu")) << "the win menu is up";
    EXPECT_FALSE(o.shown("Kontroller/LostMenu"));
    EXPECT_EQ(o.dump["flags"]["ToplamYildiz"], stars);
    EXPECT_EQ(o.sounds("yildiz"), stars) << "one pop sound per star bubble";
    EXPECT_EQ(o.fullStars(), stars);
    const std::string key = l.scene + "star";
    if (l.number == 0) {
        EXPECT_FALSE(o.dump["settings"].contains("sonLevel")) << "the first level stores no progress";
        EXPECT_FALSE(o.dump["settings"].contains(key));
    } else {
        EXPECT_EQ(o.stored("sonLevel"), l.number + 1);
        EXPECT_EQ(o.stored(key), stars);
    }
}

class LevelReplay : public ::testing::TestWithParam<Level> {};

// The stars a recording earns are those it pops on the way: the count, the pop sounds, the
// win menu and the stored rating must all agree.
TEST_P(LevelReplay, RecordedInputWinsTheLevel) {
    const Level& l = GetParam();
    fs::path input = levelInput(l.scene, "win");
    ASSERT_TRUE(fs::exists(input)) << howToRecord(l.scene) << " (" << input.string() << ")";
    LevelRun o = playLevel(l.scene, input, 45);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    expectWon(o, l, o.dump["flags"].value("ToplamYildiz", 0));
}

TEST_P(LevelReplay, AllThreeStarsCanBeWon) {
    const Level& l = GetParam();
    fs::path input = levelInput(l.scene, "3star");
    if (!fs::exists(input)) input = levelInput(l.scene, "win");
    ASSERT_TRUE(fs::exists(input)) << howToRecord(l.scene);
    LevelRun o = playLevel(l.scene, input, 45);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    if (o.dump["flags"].value("ToplamYildiz", 0) < 3) {
        const std::string note = threeStarNote(l.scene);
        if (!note.empty()) GTEST_SKIP() << l.scene << ": " << note;
        FAIL() << l.scene << ": " << input.filename().string()
               << " pops fewer than three stars and there is no " << l.scene
               << ".3star.jsonl (or a reason in tests/levels/threeStarNotes.json)";
    }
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
    EXPECT_FALSE(o.dump["settings"].contains(l.scene + "star"));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplay, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<Level>& i) { return i.param.scene; });

}  // namespace
