/*
 * Scripts a play session as JSON lines of input, runs the simulator on them and answers questions
 * about the result. The tap, back and append calls only collect lines; play writes them all out,
 * runs the game from its first frame and returns the trace and the final dump. The lines stay in
 * place between plays, so a test can play a short session, read a frame or position from it, add
 * input there and play again for longer. This relies on the same input giving the same frames each
 * time.
 */
#include "AdSession.h"

#include <fstream>

namespace tbtest {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// Fields of the event that were not asked for are ignored, so fewer fields match more events.
// Frame 0 is a real answer, which is why a miss is -1.
long AdSession::Run::frameOf(const json& fields) const {
    for (auto& e : trace) {
        bool all = true;
        // The contains check must come first, because looking up an absent key in a const json
        // object is not allowed.
        for (auto& [k, v] : fields.items()) all = all && e.contains(k) && e[k] == v;
        if (all) return e["frame"].get<long>();
    }
    return -1;
}

std::vector<json> AdSession::Run::between(long from, long to) const {
    std::vector<json> out;
    for (auto& e : trace)
        if (e["frame"].get<long>() >= from && e["frame"].get<long>() < to) out.push_back(e);
    return out;
}

bool AdSession::Run::active(const std::string& path) const {
    const ordered_json* o = dumpObject(dump, path);
    // A missing object fails the test here, so a mistyped path cannot pass as "inactive" where
    // false is expected.
    EXPECT_TRUE(o) << "no object " << path;
    return o && (*o)["activeInHierarchy"].get<bool>();
}

ordered_json AdSession::Run::world(const std::string& path) const {
    const ordered_json* o = dumpObject(dump, path);
    EXPECT_TRUE(o) << "no object " << path;
    return o ? ordered_json::array({(*o)["position"][0], (*o)["position"][1]}) : ordered_json::array({0, 0});
}

int AdSession::Run::field(const std::string& path, const std::string& type, const std::string& name) const {
    if (const ordered_json* o = dumpObject(dump, path))
        for (auto& c : (*o)["components"])
            if (c["type"] == type) return c["fields"][name].get<int>();
    ADD_FAILURE() << "no " << type << "." << name << " on " << path;
    return -1;
}

void AdSession::tap(long frame, const ordered_json& world) {
    // The finger lifts two frames after it lands: a tap at 20 closes an ad at 22.
    for (auto [f, phase] : {std::pair{frame, "began"}, std::pair{frame + 2, "ended"}})
        input.push_back(json{{"frame", f}, {"type", "touch"}, {"phase", phase}, {"finger", 0}, {"world", world}}.dump());
}

void AdSession::tapScreen(long frame, float x, float y) {
    for (auto [f, phase] : {std::pair{frame, "began"}, std::pair{frame + 2, "ended"}})
        input.push_back(json{{"frame", f}, {"type", "touch"}, {"phase", phase}, {"finger", 0}, {"x", x}, {"y", y}}.dump());
}

void AdSession::back(long frame) { input.push_back(json{{"frame", frame}, {"type", "back"}}.dump()); }

long AdSession::append(const std::string& recording, long offset) {
    std::ifstream in(fs::path(TOMBIK_TEST_DIR) / "levels" / recording);
    EXPECT_TRUE(in) << "no recording " << recording;
    // An empty recording returns the offset itself.
    long last = offset;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        json j = json::parse(line);
        last = j["frame"].get<long>() + offset;
        j["frame"] = last;
        input.push_back(j.dump());
    }
    return last;
}

AdSession::Run AdSession::play(long frames, const std::string& screenshot) {
    fs::path in = tmp.path / "input.jsonl", dump = tmp.path / "dump.json", data = tmp.path / "data";
    {
        // The inner scope closes the stream, so the whole script is on disk before the simulator
        // opens it.
        std::ofstream f(in);
        for (auto& l : input) f << l << '\n';
    }
    std::vector<std::string> a = {"--frames", std::to_string(frames), "--input", in.string(), "--trace", "-",
                                  "--dump", dump.string(), "--data", data.string()};
    a.insert(a.end(), args.begin(), args.end());
    if (!screenshot.empty()) a.insert(a.end(), {"--screenshot", screenshot});
    SimRun r = runSim(a, tmp.path);
    // Saved settings must not reach the next play, which uses the same folder and has to begin as
    // a fresh install.
    fs::remove_all(data);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {r.traceLines(), ordered_json::parse(readFile(dump))};
}

long AdSession::winFromTheMenu(int level) {
    args.insert(args.end(), {"--set", "KaldigimLevel=" + std::to_string(level)});
    tap(10, ordered_json::array({0, 0}));  // "play" in the middle of the main menu
    long last = append("level" + std::to_string(level) + ".win.jsonl", 12);
    Run r = play(last + 900);
    // Storing "sonLevel" marks the win in the trace. The 900 extra frames leave time for it to
    // come, and the 5 added below let the menu appear. If the level is not won, the test fails
    // here and 4 is returned.
    long menu = r.frameOf({{"ev", "store"}, {"key", "sonLevel"}});
    EXPECT_GT(menu, 0) << "level " << level << " was not won";
    return menu + 5;
}

}  // namespace tbtest
