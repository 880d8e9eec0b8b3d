// Aiming that ends without a throw, and the hero's empty hand, through the headless runner.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using tbtest::LevelRun;

// "ilkLevel" starts in play with 3 balls; its throwing point stands at (-5.573, -2.447).
class AimMendTest : public ::testing::Test {
protected:
    tbtest::TempDir tmp;

    LevelRun play(const std::string& lines, float seconds) {
        fs::path p = tmp.path / "input.jsonl";
        std::ofstream(p, std::ios::binary) << lines;
        LevelRun r = tbtest::playLevel("ilkLevel", p, seconds);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
    static int balls(const LevelRun& r) { return (*r.object("TombikMain"))["components"][0]["fields"]["TopSayisi"]; }
    static std::string touch(int frame, const char* phase, const char* world, int finger = 0) {
        return "{\"frame\":" + std::to_string(frame) + ",\"type\":\"touch\",\"phase\":\"" + phase +
               "\",\"finger\":" + std::to_string(finger) + ",\"world\":" + world + "}\n";
    }
};

TEST_F(AimMendTest, ACancelledTouchEndsTheAimAndTheNextReleaseElsewhereThrowsNothing) {
    // After the cancel, a tap on the pause button: its release must not throw the old aim.
    LevelRun r = play(touch(10, "began", "[-5.5,-2.4]") + touch(12, "moved", "[-3,0]") +
                          touch(20, "canceled", "[-3,0]") + touch(30, "began", "[8,4.11]") +
                          touch(32, "ended", "[8,4.11]"),
                      1);
    EXPECT_EQ(balls(r), 3);
    EXPECT_FALSE(r.shown("TombikMain/AtmaNoktasi/Noktalar")) << "the dots go with the aim";
}

TEST_F(AimMendTest, APauseInMidAimEndsItAndTheFingerLiftedAfterTheContinueThrowsNothing) {
    // Finger 0 aims; the back key pauses; finger 1 presses "continue"; then finger 0 lifts.
    LevelRun r = play(touch(10, "began", "[-5.5,-2.4]") + touch(12, "moved", "[-3,0]") +
                          "{\"frame\":20,\"type\":\"back\"}\n" + touch(30, "began", "[0.875,-0.25]", 1) +
                          touch(32, "ended", "[0.875,-0.25]", 1) + touch(40, "ended", "[-3,0]"),
                      1);
    EXPECT_FALSE(r.shown("Kontroller/PauseMenu")) << "the continue button was pressed";
    EXPECT_EQ(balls(r), 3);
    EXPECT_FALSE(r.shown("TombikMain/AtmaNoktasi/Noktalar"));
}

TEST_F(AimMendTest, AfterTheLastBallTheHandStaysEmpty) {
    std::string in;
    for (int i = 0; i < 3; ++i) {
        const int f = 10 + 40 * i;
        in += touch(f, "began", "[-5.5,-2.4]") + touch(f + 2, "moved", "[-8,-4]") + touch(f + 4, "ended", "[-8,-4]");
    }
    // The last throw leaves at frame 94; the hand would refill 0.4 s later, before the lose menu.
    LevelRun r = play(in, 2.5f);
    EXPECT_EQ(balls(r), 0);
    EXPECT_FALSE(r.shown("Kontroller/LostMenu")) << "still before the lose check";
    EXPECT_FALSE(r.shown("TombikMain/AtmaNoktasi/Eltop"));
}

TEST_F(AimMendTest, BetweenThrowsTheHandRefillsAsBefore) {
    LevelRun r = play(touch(10, "began", "[-5.5,-2.4]") + touch(12, "moved", "[-8,-4]") + touch(14, "ended", "[-8,-4]"),
                      1);
    EXPECT_EQ(balls(r), 2);
    EXPECT_TRUE(r.shown("TombikMain/AtmaNoktasi/Eltop"));
}

}  // namespace
