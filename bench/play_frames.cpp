// How play frames behave over every recorded win (tests/levels/<scene>.win.jsonl), in-process and
// headless as tombik-sim runs them: per recording the slowest frame after the level's first (wall
// time; its frame number), the mean frame, and the heap allocations of the frames after the first
// (total, and the most in one frame). A settings save hands its file to the writer's thread inside
// its frame; "slowest w/o save" leaves those frames out. Usage: play_frames [repeats]   (the fastest repeat counts)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/AllocationCounter.h"
#include "tests/support/RecordedWin.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double slowest = 0, slowestNoSave = 0, total = 0;  // milliseconds
    long slowestFrame = 0, slowestNoSaveFrame = 0, allocs = 0, mostAllocs = 0;
    bool won = false;
};

Run play(const std::string& scene) {
    Run r;
    tbtest::RecordedWin win(scene);
    if (!win.started()) {
        std::fprintf(stderr, "play_frames: %s: %s\n", scene.c_str(), win.error().c_str());
        std::exit(2);
    }
    for (long f = 2; f <= tbtest::RecordedWin::kFrames; ++f) {
        long saves = win.saves();
        auto t0 = Clock::now();
        tbtest::AllocationCounter::start();
        win.tick();
        long n = tbtest::AllocationCounter::stop();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (win.saves() == saves && ms > r.slowestNoSave) {
            r.slowestNoSave = ms;
            r.slowestNoSaveFrame = f;
        }
        r.total += ms;
        r.allocs += n;
        r.mostAllocs = std::max(r.mostAllocs, n);
        if (ms > r.slowest) {
            r.slowest = ms;
            r.slowestFrame = f;
        }
    }
    r.won = win.won();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("%-10s %12s %7s %17s %7s %10s %8s %12s %4s\n", "scene", "slowest (ms)", "frame", "slowest w/o save",
                "frame", "mean (ms)", "allocs", "most/frame", "won");
    double worst = 0, worstNoSave = 0;
    long allocs = 0;
    for (const std::string& scene : tbtest::RecordedWin::scenes()) {
        Run best;
        best.slowest = 1e30;
        for (int i = 0; i < repeats; ++i) {
            Run r = play(scene);
            if (r.slowest < best.slowest) best = r;
        }
        worst = std::max(worst, best.slowest);
        worstNoSave = std::max(worstNoSave, best.slowestNoSave);
        allocs += best.allocs;
        std::printf("%-10s %12.3f %7ld %17.3f %7ld %10.4f %8ld %12ld %4s\n", scene.c_str(), best.slowest,
                    best.slowestFrame, best.slowestNoSave, best.slowestNoSaveFrame,
                    best.total / double(tbtest::RecordedWin::kFrames - 1), best.allocs, best.mostAllocs,
                    best.won ? "yes" : "NO");
    }
    std::printf("slowest play frame of all: %.3f ms (%.3f ms leaving out the saves); allocations after the first "
                "frames: %ld\n",
                worst, worstNoSave, allocs);
    return 0;
}
