// The game's input recorder writes what the player did as a recording the headless runner
// replays to the same result: a level won by hand is a level test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/common/GameApp.h"
#include "app/common/InputRecorder.h"
#include "app/common/ScriptedInput.h"
#include "support/EngineFixture.h"
#include "support/LevelRun.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;

// Plays `scene` in-process for `frames` frames with `player`'s input going through the recorder,
// recording all the while; returns the file the recorder wrote.
fs::path recordPlay(const std::string& scene, const fs::path& data, tb::ScriptedInput& player, int frames) {
    tb::GameAppConfig cfg;
    cfg.scene = scene;
    cfg.data = data;
    tb::GameApp app(cfg);
    app.log().setQuiet(true);
    EXPECT_TRUE(app.start()) << app.startError();
    player.setWorldToScreen([&app](tb::Vec2 w) { return app.worldToScreen(w); });
    tb::InputRecorder recorder(app, player);
    app.setInputSource(&recorder);
    recorder.toggle();
    for (int f = 0; f < frames; ++f) app.tick(1.f / 60);
    recorder.toggle();
    EXPECT_FALSE(recorder.recording());
    return recorder.lastFile();
}

TEST(InputRecorder, APlayedWinIsWrittenToTheDataFolderAndReplaysToTheSameWin) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    tbtest::TempDir tmp;
    // The player's fingers, as the shipped win of the level has them.
    const fs::path shipped = tbtest::levelInput("level3", "win");
    tb::ScriptedInput player = tb::ScriptedInput::load(shipped);
    long last = 0;
    {
        std::ifstream in(shipped);
        for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line).value("frame", last);
    }
    const fs::path recorded = recordPlay("level3", tmp.path, player, int(last) + 60);
    EXPECT_EQ(recorded, tmp.path / "recordings" / "level3-1.jsonl");
    ASSERT_TRUE(fs::exists(recorded));
    // Every touch at its own frame, in world units a tenth of a millimetre from the original.
    std::ifstream a(recorded), b(shipped);
    int n = 0;
    for (std::string got, want; std::getline(b, want); ++n) {
        ASSERT_TRUE(std::getline(a, got)) << "line " << n;
        auto g = nlohmann::json::parse(got), w = nlohmann::json::parse(want);
        EXPECT_EQ(g["frame"], w["frame"]);
        EXPECT_EQ(g["phase"], w["phase"]);
        EXPECT_NEAR(g["world"][0].get<double>(), w["world"][0].get<double>(), 1e-3);
        EXPECT_NEAR(g["world"][1].get<double>(), w["world"][1].get<double>(), 1e-3);
    }
    std::string extra;
    EXPECT_FALSE(std::getline(a, extra)) << "nothing recorded beyond the player's input";

    tbtest::LevelRun o = tbtest::playLevel("level3", recorded, 45), want = tbtest::playLevel("level3", shipped, 45);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(o.badGuysInPlay().empty());
    EXPECT_EQ(o.dump["flags"]["ToplamYildiz"], want.dump["flags"]["ToplamYildiz"]);
}

// A designer at a desk throws with the mouse: press, drag and release are kept as mouse lines,
// and the replay throws the same ball.
TEST(InputRecorder, MouseThrowsAreRecordedAsMouseLines) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    tbtest::TempDir tmp;
    tb::ScriptedInput player = tb::ScriptedInput::parse(
        R"({"frame":20,"type":"mouse","action":"down","world":[-3,-1]})"
        "\n"
        R"({"frame":21,"type":"mouse","action":"move","world":[-2.6755,-1.2762]})"
        "\n"
        R"({"frame":22,"type":"mouse","action":"up","world":[-2.6755,-1.2762]})"
        "\n",
        "mouse.jsonl");
    const fs::path recorded = recordPlay("ilkLevel", tmp.path, player, 30);
    std::ifstream in(recorded);
    std::vector<std::pair<long, std::string>> got;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["type"], "mouse") << line;
        got.emplace_back(j["frame"].get<long>(), j["action"].get<std::string>());
    }
    EXPECT_EQ(got, (std::vector<std::pair<long, std::string>>{{20, "down"}, {21, "move"}, {22, "up"}}));

    tbtest::LevelRun o = tbtest::playLevel("ilkLevel", recorded, 30);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(o.badGuysInPlay().empty()) << "the first level's win, thrown by mouse";
}

}  // namespace
