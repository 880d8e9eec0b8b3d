// The game leaving the front (the window's focus, the background, a screen held upright) and
// coming back, through the headless runner's input lines.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/EngineFixture.h"
#include "support/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tbtest::LevelRun;

// Runs a level from a file of input lines and reads the trace and dump it leaves. Each test has
// its own directory but only one input file in it, so a second call to input() overwrites the
// first. Finish a run before writing the next one's lines.
class FrontTest : public ::testing::Test {
protected:
    tbtest::TempDir tmp;

    fs::path input(const std::string& lines) {
        fs::path p = tmp.path / "input.jsonl";
        // The temporary stream closes here, so the file is complete before its path is handed on.
        // Empty lines still make a file, for a run without input.
        std::ofstream(p, std::ios::binary) << lines;
        return p;
    }

    // Lists the music events as frame and operation, such as "60 pause", so one comparison checks
    // both order and timing.
    static std::vector<std::string> music(const LevelRun& r) {
        std::vector<std::string> ops;
        for (auto& e : r.trace)
            if (e["ev"] == "music") ops.push_back(std::to_string(e["frame"].get<int>()) + " " + e["op"].get<std::string>());
        return ops;
    }

    // Where every body stands, which is what a jump in time or a burst of steps would change.
    static json bodies(const LevelRun& r) {
        // Keyed by path, so two bodies with the same path would leave only the later one.
        // Positions alone are compared, not rotation or speed.
        json out = json::object();
        for (auto& o : r.dump["objects"])
            for (auto& c : o["components"])
                if (c["type"] == "Rigidbody2D") out[o["path"].get<std::string>()] = o["position"];
        return out;
    }
};

struct Away {
    const char* type;
};

// The same test body runs once for a lost focus and once for the background, which must behave
// alike.
class FrontAwayTest : public FrontTest, public ::testing::WithParamInterface<Away> {};

// In the intro nothing opens over the level, so what the clock does shows on its own: the run
// that was away for 140 frames ends exactly where a run 140 frames shorter does.
TEST_P(FrontAwayTest, AwayTheClockAndTheMusicHoldAndGoOnFromWhereTheyStood) {
    const std::string type = GetParam().type;
    // Five seconds are 300 frames. Frames 60 to 200 are spent away, which leaves 300 - 140 = 160
    // frames of play, the length of the straight run below.
    LevelRun away = tbtest::playLevel("level3",
                                      input("{\"frame\":60,\"type\":\"" + type + "\",\"state\":\"lost\"}\n"
                                            "{\"frame\":200,\"type\":\"" + type + "\",\"state\":\"gained\"}\n"),
                                      5);
    ASSERT_EQ(away.exitCode, 0) << away.err;
    // The music is paused and resumed in the very frames of the two events, and the stop at 300
    // comes with the end of the run.
    EXPECT_EQ(music(away), (std::vector<std::string>{"1 play", "60 pause", "200 resume", "300 stop"}));

    LevelRun straight = tbtest::playLevel("level3", input(""), 160.f / 60);
    ASSERT_EQ(straight.exitCode, 0) << straight.err;
    // Both clocks have added up the same number of steps. A catch-up step on the return would show
    // here and in the positions below.
    EXPECT_DOUBLE_EQ(away.dump["time"].get<double>(), straight.dump["time"].get<double>());
    EXPECT_EQ(bodies(away), bodies(straight));
    EXPECT_FALSE(away.shown("Kontroller/PauseMenu")) << "the intro waits for the player already";
}

// The type becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FocusAndBackground, FrontAwayTest, ::testing::Values(Away{"focus"}, Away{"background"}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(FrontTest, ALevelInPlayThatLosesTheFocusOpensItsPauseMenuFrozen) {
    // Unlike the intro, this level is already in play, so losing the focus opens the pause menu.
    // The run lasts 240 frames and the focus is back at 120.
    LevelRun r = tbtest::playLevel("ilkLevel",
                                   input("{\"frame\":60,\"type\":\"focus\",\"state\":\"lost\"}\n"
                                         "{\"frame\":120,\"type\":\"focus\",\"state\":\"gained\"}\n"),
                                   4);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.shown("Kontroller/PauseMenu"));
    EXPECT_EQ(r.dump["timeScale"], 0) << "it waits for the continue button, as after the pause button";
    // 60 frames at 60 a second make 1.0 s. The clock stays there to the end, since the menu keeps
    // holding the game after the focus returns.
    EXPECT_NEAR(r.dump["time"].get<double>(), 1.0, 1e-6) << "no time passed since the focus went";
    // The music does not wait for the menu: it resumes at 120 with the focus, while the level is
    // still frozen.
    EXPECT_EQ(music(r), (std::vector<std::string>{"1 play", "60 pause", "120 resume", "240 stop"}));
}

TEST_F(FrontTest, TouchesWhileAwayDoNotReachTheGame) {
    // A press and release on the throwing point while the window is away throws nothing.
    LevelRun r = tbtest::playLevel("ilkLevel",
                                   input("{\"frame\":10,\"type\":\"background\",\"state\":\"lost\"}\n"
                                         "{\"frame\":20,\"type\":\"touch\",\"phase\":\"began\",\"world\":[-5.5,-2.4]}\n"
                                         "{\"frame\":22,\"type\":\"touch\",\"phase\":\"ended\",\"world\":[-2,0]}\n"),
                                   1);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The count the level starts with. A throw would have taken one ball off it.
    EXPECT_EQ((*r.object("TombikMain"))["components"][0]["fields"]["TopSayisi"], 3);
}

TEST_F(FrontTest, AnUprightScreenShowsTheTurnCardOverAPausedGame) {
    LevelRun r = tbtest::playLevel("ilkLevel", input(""), 2, {"--screen", "720x1280"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.shown("TurnCard"));
    EXPECT_EQ((*r.object("TurnCard/Yazi"))["components"][0]["text"], "Turn your device");
    // Two seconds were asked for and the clock has not moved, so the level was held from the first
    // frame and not stopped later.
    EXPECT_EQ(r.dump["time"], 0) << "nothing has run";

    LevelRun wide = tbtest::playLevel("ilkLevel", input(""), 2);
    ASSERT_EQ(wide.exitCode, 0) << wide.err;
    // On the default screen the card is not merely hidden: the dump has no such object at all.
    EXPECT_EQ(wide.object("TurnCard"), nullptr);
}

TEST_F(FrontTest, TheTurnCardSpeaksThePlayersLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Turkish", "Cihazını çevir"},
        {"Chinese", "请横过您的设备"},
        {"Arabic", "أدر جهازك"},
        {"Klingon", "Turn your device"},  // no words for it: English
    };
    for (auto& [language, title] : cases) {
        // Each language gets a fresh run on the upright screen, so no text is left from the one
        // before.
        LevelRun r = tbtest::playLevel("ilkLevel", input(""), 2, {"--screen", "720x1280", "--lang", language});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ((*r.object("TurnCard/Yazi"))["components"][0]["text"], title) << language;
    }
}

}  // namespace
