// Cold start to the first drawn frame: the median over interleaved runs of
//   tombik-sim --scene SCENE --frames 1 --screenshot FILE
//   tombik --scene SCENE --frames 1           (SDL's dummy video driver)
// each timed from its exec to its exit, and of this program run as the game, which times its own
// phases: exec to main (loading the libraries), the app, the scene, the first frame drawn, its
// picture written, and the way out.
// Usage: bench_cold_start [runs] [scene]     (21 runs of AnaMenu unless told)
#include <SDL.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

constexpr int kPhases = 6;
const std::array<const char*, kPhases> kPhaseNames = {"exec->main", "app", "scene", "frame", "png", "exit"};

// This program as the game: the phases up to the picture, on stdout, in milliseconds.
int runAsGame(double execAt, const std::string& scene, const std::string& shot) {
    const double atMain = nowMs();
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    tb::GameAppConfig cfg;
    cfg.scene = scene;
    auto app = std::make_unique<tb::GameApp>(cfg);
    app->log().setQuiet(true);
    const double appMade = nowMs();
    if (!app->start()) return 2;
    const double loaded = nowMs();
    app->tick(1.f / 60);
    app->render().render();
    const double drawn = nowMs();
    SDL_Surface* s = app->render().capture();
    if (!s || !tb::savePng(s, shot)) return 2;
    SDL_FreeSurface(s);
    const double saved = nowMs();
    std::printf("%f %f %f %f %f %f\n", atMain - execAt, appMade - atMain, loaded - appMade, drawn - loaded,
                saved - drawn, nowMs());
    std::fflush(stdout);
    app.reset();
    return 0;
}

// Runs a program to its end; the milliseconds from its exec to its exit, and what it printed.
double timeRun(std::vector<std::string> args, std::string& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::abort();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, pipeFds[0]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const double start = nowMs();
    setenv("TOMBIK_BENCH_EXEC_AT", std::to_string(start).c_str(), 1);  // for this program as the game
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) std::abort();
    close(pipeFds[1]);
    out.clear();
    char buf[256];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double end = nowMs();
    posix_spawn_file_actions_destroy(&fa);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_cold_start: %s failed\n", args[0].c_str());
        std::exit(1);
    }
    return end - start;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--as-game")
        return runAsGame(std::atof(std::getenv("TOMBIK_BENCH_EXEC_AT")), argv[2], argv[3]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string scene = argc > 2 ? argv[2] : "AnaMenu";
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    const fs::path tmp = fs::temp_directory_path() / ("tombik-cold-start-" + std::to_string(getpid()));
    fs::create_directories(tmp);
    const std::string shot = (tmp / "frame.png").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // the desktop game opens the sound device the machine has

    std::vector<double> sim, desktop;
    std::array<std::vector<double>, kPhases> phases;
    std::string out;
    for (int r = 0; r < runs; ++r) {
        sim.push_back(timeRun({(bin / "tombik-sim").string(), "--scene", scene, "--frames", "1", "--screenshot", shot}, out));
        desktop.push_back(timeRun({(bin / "tombik").string(), "--scene", scene, "--frames", "1", "--data", tmp.string()}, out));
        timeRun({(bin / "bench_cold_start").string(), "--as-game", scene, shot}, out);
        const double exited = nowMs();
        std::array<double, kPhases> p{};
        if (std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %lf", &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]) != kPhases)
            return 1;
        p[5] = exited - p[5];  // from the picture written to the exit seen here
        for (int i = 0; i < kPhases; ++i) phases[size_t(i)].push_back(p[size_t(i)]);
    }
    fs::remove_all(tmp);

    std::printf("cold start of %s, median of %d runs (ms)\n", scene.c_str(), runs);
    std::printf("  tombik-sim --frames 1 --screenshot  %7.1f\n", median(sim));
    std::printf("  tombik --frames 1 (dummy video)     %7.1f\n", median(desktop));
    std::printf("  phases:");
    for (int i = 0; i < kPhases; ++i) std::printf("  %s %.1f", kPhaseNames[size_t(i)], median(phases[size_t(i)]));
    std::printf("\n");
    return 0;
}
