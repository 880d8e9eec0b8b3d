// How fast the real game runs headless: "level1" with its intro lifted and one aimed throw, for
// 60 simulated seconds at 60 frames per second, in-process through GameApp with no window (so no
// drawing, silent audio). Prints the wall time and how many times faster than real time that was.
// Usage: level_sim [repeats]   (the best of the repeats counts)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/ScriptedInput.h"

namespace {

constexpr int kFps = 60;
constexpr int kSeconds = 60;

// The start button of the intro, then a throw that knocks the lower bad guy off his ledge.
const char* kScript =
    R"({"frame":5,"type":"touch","phase":"began","world":[0,-1.62]}
{"frame":6,"type":"touch","phase":"ended","world":[0,-1.62]}
{"frame":20,"type":"touch","phase":"began","world":[-2.9915,-1.072]}
{"frame":21,"type":"touch","phase":"moved","world":[-2.9915,-1.072]}
{"frame":22,"type":"touch","phase":"ended","world":[-2.9915,-1.072]}
)";

using Clock = std::chrono::steady_clock;

struct Run {
    double load = 0, play = 0;  // wall seconds
    int badGuysLeft = 0;
};

Run runOnce() {
    Run r;
    auto t0 = Clock::now();
    tb::GameAppConfig cfg;
    cfg.scene = "level1";
    tb::GameApp app(cfg);
    app.log().setQuiet(true);
    if (!app.start()) {
        std::fprintf(stderr, "level_sim: %s\n", app.startError().c_str());
        std::exit(2);
    }
    tb::ScriptedInput script = tb::ScriptedInput::parse(kScript, "level_sim");
    script.setWorldToScreen([&app](tb::Vec2 w) { return app.worldToScreen(w); });
    app.setInputSource(&script);
    auto t1 = Clock::now();
    for (int f = 0; f < kFps * kSeconds; ++f) app.tick(1.f / kFps);
    auto t2 = Clock::now();
    r.load = std::chrono::duration<double>(t1 - t0).count();
    r.play = std::chrono::duration<double>(t2 - t1).count();
    std::vector<tb::SceneObject*> kotu;
    app.engine().findAllWithTag("Kotu", kotu);
    r.badGuysLeft = int(kotu.size());
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Run best;
    best.play = 1e30;
    for (int i = 0; i < repeats; ++i) {
        Run r = runOnce();
        if (r.play < best.play) best = r;
    }
    std::printf("level1, %d simulated seconds at %d fps: load %.3f s, play %.3f s of wall time\n", kSeconds, kFps,
                best.load, best.play);
    std::printf("%.0f times faster than real time (%d bad guy%s still in play)\n", kSeconds / best.play,
                best.badGuysLeft, best.badGuysLeft == 1 ? "" : "s");
    return 0;
}
