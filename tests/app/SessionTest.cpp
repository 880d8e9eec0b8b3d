// A whole session played by scripted input only, from the main menu through a won level to the
// next one and back home; every scene load, store write and sound must show in the trace.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/SimRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// Builds a session step by step by replaying it. Each play runs the program again from frame 0
// with all the input gathered so far; the test reads from the trace when a scene loaded and from
// the dump where a button stands, then appends the next tap and plays further. This relies on
// equal input giving equal runs, and on each new line lying later than the frames already
// examined.
class Session : public ::testing::Test {
protected:
    tbtest::TempDir tmp;
    std::vector<std::string> input;  // JSON lines in frame order

    // A press at the given frame and a release at the same world point two frames later; a tap at
    // frame 10 ends at 12, so the run must be longer than that to see its effect.
    void tap(long frame, const ordered_json& world) {
        for (auto [f, phase] : {std::pair{frame, "began"}, std::pair{frame + 2, "ended"}})
            input.push_back(json{{"frame", f}, {"type", "touch"}, {"phase", phase}, {"finger", 0}, {"world", world}}.dump());
    }
    // Plays the session so far for `frames` frames; returns the trace and the final dump.
    std::pair<std::vector<json>, ordered_json> play(long frames) {
        // The whole input is written out anew each time, and the file is closed before the program
        // starts so that no line is left in the stream's buffer.
        fs::path in = tmp.path / "input.jsonl", dump = tmp.path / "dump.json";
        std::ofstream f(in);
        for (auto& l : input) f << l << '\n';
        f.close();
        tbtest::SimRun r = tbtest::runSim({"--frames", std::to_string(frames), "--input", in.string(), "--trace", "-",
                                           "--dump", dump.string(), "--data", (tmp.path / "data").string()},
                                          tmp.path);
        // The store is thrown away after each run. Otherwise the next replay would start with the
        // progress saved by this one, and its scenes and store writes would no longer match the
        // earlier replay.
        fs::remove_all(tmp.path / "data");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return {r.traceLines(), ordered_json::parse(tbtest::readFile(dump))};
    }
    // The frame of the first load of a scene, or -1 if it never loaded. A scene that loads twice
    // yields its first frame, so a reload has to be looked for separately.
    static long sceneFrame(const std::vector<json>& trace, const std::string& name) {
        for (auto& l : trace)
            if (l["ev"] == "scene" && l["name"] == name) return l["frame"].get<long>();
        return -1;
    }
    void back(long frame) { input.push_back(json{{"frame", frame}, {"type", "back"}}.dump()); }
    // Press, move and release in three consecutive frames, all at the same world point, so that
    // point alone decides the throw.
    void throwAt(long frame, const ordered_json& world) {
        for (auto [f, phase] : {std::pair{frame, "began"}, std::pair{frame + 1, "moved"}, std::pair{frame + 2, "ended"}})
            input.push_back(json{{"frame", f}, {"type", "touch"}, {"phase", phase}, {"finger", 0}, {"world", world}}.dump());
    }
    // Reads the ball count from the component's dumped fields, or returns -1 if the object lacks
    // that component. The object itself must be in the dump, as the lookup is dereferenced
    // unchecked.
    static int ballsLeft(const ordered_json& dump) {
        for (auto& c : (*tbtest::dumpObject(dump, "TombikMain"))["components"])
            if (c["type"] == "TombikMainSc") return c["fields"]["TopSayisi"];
        return -1;
    }
    // The x and y of an object in the form a touch's world position takes. A missing object fails
    // the test but still yields (0, 0), so the run goes on and shows what follows.
    static ordered_json where(const ordered_json& dump, const std::string& path) {
        auto* o = tbtest::dumpObject(dump, path);
        EXPECT_TRUE(o) << "no object " << path;
        return o ? ordered_json::array({(*o)["position"][0], (*o)["position"][1]}) : ordered_json::array({0, 0});
    }
};

TEST_F(Session, MenuToLevelSelectToAWonLevelToTheNextAndHome) {
    auto [t0, menu] = play(5);
    ASSERT_EQ(menu["scene"], "AnaMenu");
    tap(10, where(menu, "levels"));
    auto [t1, select] = play(40);
    long selectAt = sceneFrame(t1, "LevelSec");
    ASSERT_GT(selectAt, 0);
    // Frames are counted from the load found in the trace, so the tap comes ten frames into the
    // level select however long the menu took to leave.
    tap(selectAt + 10, where(select, "level_2"));
    auto [t2, level] = play(selectAt + 40);
    long levelAt = sceneFrame(t2, "level2");
    ASSERT_GT(levelAt, 0);

    // The recorded win of level 2, shifted to the frame the level started in.
    std::ifstream win(fs::path(TOMBIK_TEST_DIR) / "levels" / "level2.win.jsonl");
    // Without the recording the loop below would add no input, and the failure would look like a
    // lost level; stopping here names the real cause.
    ASSERT_TRUE(win) << "level 2 needs a recorded win";
    long lastFrame = 0;
    for (std::string line; std::getline(win, line);) {
        if (line.empty()) continue;
        json j = json::parse(line);
        // The recording counts from the level's own start and the session from the program's: with
        // the level loaded at frame 60, a touch recorded at 5 is replayed at 65.
        j["frame"] = j["frame"].get<long>() + levelAt;
        // Keeps the frame of the last line read, which is the latest one as long as the recording
        // is in frame order; the waits and taps that follow are counted from it.
        lastFrame = j["frame"];
        input.push_back(j.dump());
    }
    // The run goes on for 600 frames after the last touch, so the throw can play out and the win
    // menu can open.
    auto [t3, won] = play(lastFrame + 600);
    ASSERT_TRUE(tbtest::dumpObject(won, "Kontroller/NextMenu")) ;
    ASSERT_TRUE((*tbtest::dumpObject(won, "Kontroller/NextMenu"))["activeInHierarchy"].get<bool>()) << "level 2 was not won";
    tap(lastFrame + 610, where(won, "Kontroller/NextMenu/next"));
    auto [t4, next] = play(lastFrame + 660);
    long nextAt = sceneFrame(t4, "level3");
    ASSERT_GT(nextAt, 0);
    tap(nextAt + 20, where(next, "Kontroller/PauseButt"));
    auto [t5, paused] = play(nextAt + 40);
    ASSERT_TRUE((*tbtest::dumpObject(paused, "Kontroller/PauseMenu"))["activeInHierarchy"].get<bool>());
    tap(nextAt + 50, where(paused, "Kontroller/PauseMenu/home"));
    auto [trace, home] = play(nextAt + 80);
    EXPECT_EQ(home["scene"], "AnaMenu");

    // Scene loads go into both lists: one is compared whole, so an extra load fails, while the
    // other is used only for the order between different kinds of events.
    std::vector<std::string> scenes, events;
    for (auto& l : trace) {
        if (l["ev"] == "scene") scenes.push_back(l["name"]);
        if (l["ev"] == "store") events.push_back("store " + l["key"].get<std::string>() + "=" + std::to_string(l["value"].get<int>()));
        if (l["ev"] == "sound" && l.contains("clip")) events.push_back("sound " + l["clip"].get<std::string>());
        if (l["ev"] == "scene") events.push_back("scene " + l["name"].get<std::string>());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"AnaMenu", "LevelSec", "level2", "level3", "AnaMenu"}));
    // The index of an event's first appearance, or the size of the list if it never came. The
    // comparisons below form a chain that ends below n, so a missing event breaks it: its index
    // would be n, which is less than nothing that follows.
    auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    long n = long(events.size());
    EXPECT_LT(at("scene level2"), at("store KaldigimLevel=2"));
    EXPECT_LT(at("store KaldigimLevel=2"), at("sound kazandi")) << "the win sound plays in level 2";
    EXPECT_LT(at("sound kazandi"), at("store sonLevel=3"));
    EXPECT_LT(at("store sonLevel=3"), at("scene level3"));
    EXPECT_LT(at("scene level3"), at("store KaldigimLevel=3"));
    EXPECT_LT(at("store KaldigimLevel=3"), n);
    EXPECT_EQ(home["settings"]["sonLevel"], 3);
    EXPECT_GE(home["settings"]["level2star"].get<int>(), 1);
}

// The first level has no intro to clear the aiming block, so whatever left it set must not
// follow the player in: here the lose menu's video, closed before its end, reloads the level.
TEST_F(Session, TheFirstLevelTakesThrowsAfterAVideoClosedEarly) {
    auto [t0, menu] = play(5);
    tap(10, where(menu, "video"));
    auto [t1, story] = play(30);
    long page = sceneFrame(t1, "Hikaye1");
    ASSERT_GT(page, 0);
    // Five taps 20 frames apart, from page + 20 to page + 100, turn the story's pages; the run to
    // page + 140 leaves time for the level to load after the last.
    for (int i = 0; i < 5; ++i) tap(page + 20 + 20 * i, ordered_json::array({0, 0}));
    auto [t2, first] = play(page + 140);
    long levelAt = sceneFrame(t2, "ilkLevel");
    ASSERT_GT(levelAt, 0) << "the story leads into the first level";
    for (int i = 0; i < 3; ++i) throwAt(levelAt + 30 + 60 * i, ordered_json::array({-9, 0}));  // all go wide
    auto [t3, lost] = play(levelAt + 600);
    ASSERT_TRUE((*tbtest::dumpObject(lost, "Kontroller/LostMenu"))["activeInHierarchy"].get<bool>());
    tap(levelAt + 610, where(lost, "Kontroller/LostMenu/reeklamizle"));
    back(levelAt + 630);  // the video is left before its end: no reward, the level starts again
    auto [t4, again] = play(levelAt + 660);
    // The level's name is now twice in the trace, so only loads after the first one count;
    // sceneFrame would return the old one.
    long reloadAt = -1;
    for (auto& l : t4)
        if (l["ev"] == "scene" && l["name"] == "ilkLevel" && l["frame"].get<long>() > levelAt) reloadAt = l["frame"];
    ASSERT_GT(reloadAt, 0) << "closing the video reloads the level";
    // A full set of three balls shows that the level really started afresh and gives the count the
    // next throw is measured against.
    EXPECT_EQ(ballsLeft(again), 3);

    // One throw in the reloaded level: a block left over from the video would swallow it and leave
    // three balls instead of two.
    throwAt(reloadAt + 30, ordered_json::array({-2.6755, -1.2762}));
    auto [t5, thrown] = play(reloadAt + 40);
    EXPECT_EQ(thrown["flags"]["GamePaused"], false);
    EXPECT_EQ(ballsLeft(thrown), 2) << "the throw went out";
}

}  // namespace
