// The buttons and counters pinned to the view's edges keep to them as the view slides along a wide
// level, and on a screen with a notch or rounded corners they stay inside the part the system
// leaves the game, and are hit where they are drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/EngineFixture.h"
#include "support/LevelRun.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tbtest::LevelRun;

struct Where {
    float x, y;
};

Where at(const LevelRun& r, const std::string& path) {
    const json* o = r.object(path);
    EXPECT_TRUE(o) << path;
    if (!o) return {0, 0};
    return {(*o)["position"][0].get<float>(), (*o)["position"][1].get<float>()};
}

class SafeAreaTest : public ::testing::Test {
protected:
    tbtest::TempDir tmp;

    LevelRun play(const std::string& lines, std::vector<std::string> extra, const std::string& scene = "ilkLevel") {
        fs::path p = tmp.path / "input.jsonl";
        std::ofstream(p, std::ios::binary) << lines;
        extra.insert(extra.begin(), {"--screen", "2400x1080"});
        LevelRun r = tbtest::playLevel(scene, p, 1, extra);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
};

TEST_F(SafeAreaTest, TheHudKeepsInsideTheEdgesTheSystemKeeps) {
    const LevelRun whole = play("", {}), notched = play("", {"--safe-area", "100,40,120,30"});
    // 1080 pixels show 10 world units.
    const float px = 10.f / 1080;
    const Where p0 = at(whole, "Kontroller/PauseButt"), p1 = at(notched, "Kontroller/PauseButt");
    // Its cell is a share of the safe width, a little narrower, so it moves in a little less.
    EXPECT_LT(p1.x, p0.x - 100 * px) << "the pause button leaves the right edge's 120 pixels";
    EXPECT_LT(p1.y, p0.y - 25 * px) << "and the top's 40";
    const Where b0 = at(whole, "TombikMain/topsayar"), b1 = at(notched, "TombikMain/topsayar");
    EXPECT_NEAR(b1.x - b0.x, 100 * px, 5 * px) << "the ball counter moves off the left edge's 100 pixels";
    EXPECT_NEAR(b0.y - b1.y, 40 * px, 5 * px);
    // The world is the same: the hero stands where he stood.
    EXPECT_EQ(at(whole, "Tombik").x, at(notched, "Tombik").x);

    // The camera buttons of a wide level, pinned to the bottom middle, rise off the home bar and
    // keep to the middle of what is left.
    const LevelRun wide = play("", {}, "level50"), wideNotched = play("", {"--safe-area", "100,40,120,30"}, "level50");
    const Where k0 = at(wide, "KameraDugmeleri"), k1 = at(wideNotched, "KameraDugmeleri");
    EXPECT_NEAR(k1.y - k0.y, 30 * px, 2 * px);
    EXPECT_NEAR(k1.x - k0.x, (100 - 120) / 2.f * px, 2 * px);
}

TEST_F(SafeAreaTest, ThePauseButtonIsHitWhereItIsDrawn) {
    const std::vector<std::string> notch{"--safe-area", "100,40,120,30"};
    const Where p = at(play("", notch), "Kontroller/PauseButt");
    const std::string tap = "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    const LevelRun r = play(R"({"frame":30,"type":"touch","phase":"began","world":)" + tap + "}\n" +
                                R"({"frame":31,"type":"touch","phase":"ended","world":)" + tap + "}\n",
                            notch);
    EXPECT_TRUE(r.shown("Kontroller/PauseMenu"));
}

TEST_F(SafeAreaTest, ThePauseButtonKeepsToItsCornerAsTheViewSlides) {
    // The intro's start button, then a finger held on the right camera button for a second.
    const std::string lines = R"({"frame":5,"type":"touch","phase":"began","world":[0,-1.62]}
{"frame":6,"type":"touch","phase":"ended","world":[0,-1.62]}
{"frame":30,"type":"touch","phase":"began","world":[1.0,-4.35]}
{"frame":90,"type":"touch","phase":"ended","world":[1.0,-4.35]}
)";
    const LevelRun still = play(lines.substr(0, lines.find("{\"frame\":30")), {}, "level50"), slid = play(lines, {}, "level50");
    const float cam0 = still.dump["camera"]["position"][0], cam1 = slid.dump["camera"]["position"][0];
    ASSERT_GT(cam1, cam0 + 1) << "the view slid right";
    EXPECT_NEAR(at(slid, "Kontroller/PauseButt").x - cam1, at(still, "Kontroller/PauseButt").x - cam0, 1e-3);
    EXPECT_NEAR(at(slid, "TombikMain/topsayar").x - cam1, at(still, "TombikMain/topsayar").x - cam0, 1e-3);
}

TEST_F(SafeAreaTest, ABadSafeAreaIsAUsageError) {
    for (const char* v : {"1,2,3", "1,2,3,x", "-1,0,0,0", "0,0,0,99999", ""}) {
        auto r = tbtest::runProgram(TOMBIK_SIM, {"--scene", "ilkLevel", "--frames", "1", "--safe-area", v}, tmp.path);
        EXPECT_EQ(r.exitCode, 2) << v;
        EXPECT_NE(r.err.find("--safe-area"), std::string::npos) << r.err;
    }
}

}  // namespace
