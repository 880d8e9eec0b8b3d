// tombik: the game in a resizable window, driven by real time.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/InputRecorder.h"
#include "platform/input/SdlInput.h"

namespace {

constexpr double kMinFrameSeconds = 1.0 / 240;

struct DesktopOptions {
    long frames = -1;  // run until the window closes
    std::string scene;
    std::filesystem::path content, data;
};

bool parseOptions(int argc, char** argv, DesktopOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "tombik: " << (opt.rfind("--", 0) == 0 ? opt + ": missing value" : "unexpected argument " + opt) << '\n';
            return false;
        }
        const char* v = argv[++i];
        if (opt == "--frames") {
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), o.frames);
            if (ec != std::errc() || *end || o.frames < 0) {
                std::cerr << "tombik: --frames: expected a frame count, got \"" << v << "\"\n";
                return false;
            }
        } else if (opt == "--scene") {
            o.scene = v;
        } else if (opt == "--content") {
            o.content = v;
        } else if (opt == "--data") {
            o.data = v;
        } else {
            std::cerr << "tombik: unknown option \"" << opt << "\" (options: --frames N, --scene NAME, --content DIR, --data DIR)\n";
            return false;
        }
    }
    return true;
}

// tombik-1.png, tombik-2.png, ... in the current folder, never over an earlier one.
std::filesystem::path nextScreenshotName() {
    for (int n = 1;; ++n) {
        std::filesystem::path p = "tombik-" + std::to_string(n) + ".png";
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

int run(const DesktopOptions& opt, SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);  // the game's screen is in pixels, as its input is
    tb::GameAppConfig cfg;
    cfg.content = opt.content;
    cfg.data = opt.data;
    cfg.scene = opt.scene;
    cfg.window = window;
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    cfg.seed = SDL_GetPerformanceCounter();
    tb::GameApp app(cfg);
    if (!app.start()) {
        // A broken scene already sent the player to the main menu; only no scene at all is fatal.
        if (app.engine().sceneName().empty()) {
            std::cerr << "tombik: " << app.startError() << '\n';
            return 2;
        }
    }
    tb::SdlInput input(window);
    tb::InputRecorder recorder(app, input);  // F5 records the player's input for the level tests
    app.setInputSource(&recorder);

    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (long f = 0; opt.frames < 0 || f < opt.frames; ++f) {
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) must not fling the bodies.
        float dt = float(std::min((now - last) / freq, 0.1));
        last = now;
        app.tick(dt);
        if (input.quitRequested() || app.engine().quitRequested()) break;
        // Without vsync (a software renderer) the loop would spin a core for nothing.
        double spent = (SDL_GetPerformanceCounter() - now) / freq;
        if (spent < kMinFrameSeconds) SDL_Delay(Uint32((kMinFrameSeconds - spent) * 1000));
        if (input.takeResize(w, h)) app.resize(w, h);
        if (input.takeScreenshotRequest()) {
            std::filesystem::path p = nextScreenshotName();
            if (app.screenshot(p))
                app.log().info("screenshot " + p.string());
            else
                app.log().error("cannot write screenshot " + p.string());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions opt;
    if (!parseOptions(argc, argv, opt)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "tombik: cannot start the display: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tombik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::cerr << "tombik: cannot open a window: " << SDL_GetError() << '\n';
        SDL_Quit();
        return 1;
    }
    int rc = 1;
    try {
        rc = run(opt, window);
    } catch (const std::exception& e) {
        std::cerr << "tombik: " << e.what() << '\n';
        rc = 2;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc;
}
