// tombik: the game in a resizable window, driven by real time.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/InputRecorder.h"
#include "app/common/SceneDump.h"
#include "platform/content/Resources.h"
#include "platform/input/SdlInput.h"

namespace {

constexpr double kMinFrameSeconds = 1.0 / 240;
// Away from the front nothing moves; a few frames a second still notice the way back.
constexpr double kPausedFrameSeconds = 1.0 / 20;
// Smaller than this the buttons of the menus no longer fit side by side.
constexpr int kMinWidth = 640, kMinHeight = 360;

const char* kUsage =
    "usage: tombik [--scene NAME] [--frames N] [--content DIR] [--data DIR] [--trace FILE] [--dump FILE]\n"
    "  --scene NAME   start in this scene instead of the main menu\n"
    "  --frames N     quit after N frames\n"
    "  --content DIR  the game's content from DIR\n"
    "  --data DIR     the saved settings (and screenshots) in DIR instead of the player's data folder\n"
    "  --trace FILE   write the game's events to FILE, one JSON line each\n"
    "  --dump FILE    write the scene as it stands to FILE on the way out\n"
    "keys: Escape back, F11 or Alt+Enter fullscreen, F12 screenshot, wheel or arrows scroll the level select\n";

struct DesktopOptions {
    bool help = false;
    long frames = -1;  // run until the window closes
    std::string scene;
    std::filesystem::path content, data, trace, dump;
};

bool parseOptions(int argc, char** argv, DesktopOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            o.help = true;
            continue;
        }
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
        } else if (opt == "--trace") {
            o.trace = v;
        } else if (opt == "--dump") {
            o.dump = v;
        } else {
            std::cerr << "tombik: unknown option \"" << opt << "\" (see --help)\n";
            return false;
        }
    }
    return true;
}

// tombik-1.png, tombik-2.png, ... in the screenshots folder beside the saved settings, never
// over an earlier one.
std::filesystem::path nextScreenshotName(const std::filesystem::path& folder) {
    for (int n = 1;; ++n) {
        std::filesystem::path p = folder / ("tombik-" + std::to_string(n) + ".png");
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

void takeScreenshot(tb::GameApp& app) {
    const std::filesystem::path folder = app.settings().file().parent_path() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path p = nextScreenshotName(folder);
    if (app.screenshot(p))
        app.log().info("screenshot " + p.string());
    else
        app.log().error("cannot write screenshot " + p.string());
}

void toggleFullscreen(tb::GameApp& app, SDL_Window* window) {
    const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        app.log().error(std::string("cannot change to fullscreen: ") + SDL_GetError());
}

// What the window asked of the program rather than of the game, after each frame.
void handleWindowRequests(tb::GameApp& app, tb::SdlInput& input, SDL_Window* window) {
    int w = 0, h = 0;
    if (input.takeResize(w, h)) app.resize(w, h);
    if (input.takeFullscreenRequest()) toggleFullscreen(app, window);
    if (input.takeScreenshotRequest()) takeScreenshot(app);
}

// The hero's face from the generated art; a window without it keeps the system's icon.
void setWindowIcon(tb::GameApp& app, SDL_Window* window) {
    try {
        tb::SpriteRef icon = app.engine().resources().sprite("tombik");
        if (icon->surface) SDL_SetWindowIcon(window, icon->surface);
    } catch (const std::exception& e) {
        app.log().error(std::string("no window icon: ") + e.what());
    }
}

std::ostream* openOutput(const std::filesystem::path& name, std::unique_ptr<std::ofstream>& file) {
    if (name.empty()) return nullptr;
    file = std::make_unique<std::ofstream>(name, std::ios::binary | std::ios::trunc);
    if (!*file) throw std::runtime_error("cannot write " + name.string());
    return file.get();
}

int run(const DesktopOptions& opt, SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);  // the game's screen is in pixels, as its input is
    std::unique_ptr<std::ofstream> traceFile, dumpFile;
    tb::GameAppConfig cfg;
    cfg.content = opt.content;
    cfg.data = opt.data;
    cfg.scene = opt.scene;
    cfg.window = window;
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    cfg.seed = SDL_GetPerformanceCounter();
    cfg.trace = openOutput(opt.trace, traceFile);
    std::ostream* dump = openOutput(opt.dump, dumpFile);
    tb::GameApp app(cfg);
    if (!app.start()) {
        // A broken scene already sent the player to the main menu; only no scene at all is fatal.
        if (app.engine().sceneName().empty()) {
            std::cerr << "tombik: " << app.startError() << '\n';
            return 2;
        }
    }
    setWindowIcon(app, window);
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
        const double least = app.paused() ? kPausedFrameSeconds : kMinFrameSeconds;
        double spent = (SDL_GetPerformanceCounter() - now) / freq;
        if (spent < least) SDL_Delay(Uint32((least - spent) * 1000));
        handleWindowRequests(app, input, window);
    }
    if (dump) *dump << tb::SceneDump::build(app.engine(), app.cameraJson()).dump() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions opt;
    if (!parseOptions(argc, argv, opt)) return 2;
    if (opt.help) {
        std::cout << kUsage;
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "tombik: cannot start the display: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tombik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "tombik: cannot open a window: " << SDL_GetError() << '\n';
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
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
