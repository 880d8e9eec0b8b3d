// tombik-sim: the real game with no window, a simulated clock and a scripted input.
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "app/common/GameApp.h"
#include "app/common/SceneDump.h"
#include "app/common/ScriptedInput.h"
#include "app/common/SimOptions.h"

namespace {

int fail(const std::string& why) {
    std::cerr << "tombik-sim: " << why << '\n';
    return 2;
}

// "-" is stdout; anything else a file opened now, so a bad path fails before the run.
std::ostream* openOutput(const std::string& name, std::unique_ptr<std::ofstream>& file) {
    if (name.empty()) return nullptr;
    if (name == "-") return &std::cout;
    file = std::make_unique<std::ofstream>(name, std::ios::binary | std::ios::trunc);
    return *file ? file.get() : nullptr;
}

int run(const tb::SimOptions& opt) {
    std::error_code ec;
    if (!opt.content.empty() && !std::filesystem::is_directory(opt.content, ec))
        return fail("--content: no such folder " + opt.content.string());

    std::unique_ptr<tb::ScriptedInput> script;
    if (!opt.input.empty()) {
        try {
            script = std::make_unique<tb::ScriptedInput>(tb::ScriptedInput::load(opt.input));
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    std::unique_ptr<std::ofstream> traceFile, dumpFile;
    std::ostream* trace = openOutput(opt.trace, traceFile);
    if (!opt.trace.empty() && !trace) return fail("--trace: cannot write " + opt.trace);
    std::ostream* dump = openOutput(opt.dump, dumpFile);
    if (!opt.dump.empty() && !dump) return fail("--dump: cannot write " + opt.dump);

    tb::GameAppConfig cfg;
    cfg.content = opt.content;
    cfg.data = opt.data;
    cfg.scene = opt.scene;
    cfg.screenWidth = opt.screenWidth;
    cfg.screenHeight = opt.screenHeight;
    cfg.seed = opt.seed;
    cfg.trace = trace;
    cfg.settings = opt.settings;
    cfg.options.language = opt.language;
    cfg.options.safeArea = opt.safeArea;
    cfg.options.ads = opt.ads;

    std::unique_ptr<tb::GameApp> app;
    try {
        app = std::make_unique<tb::GameApp>(cfg);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // The runner reports a broken first scene itself, in one line; later log lines go to stderr.
    app->log().setQuiet(true);
    bool started = app->start();
    app->log().setQuiet(false);
    if (!started) return fail(app->startError());

    if (script) {
        script->setWorldToScreen([&app](tb::Vec2 w) { return app->worldToScreen(w); });
        script->setErrorSink([&app](const std::string& text) { app->log().error(text); });
        app->setInputSource(script.get());
    }
    // A scene loaded later that turns out broken sends the game to the menu and the run on;
    // the runner still ends with exit 2 and that line.
    std::string laterError;
    const float dt = 1.f / float(opt.fps);
    for (long f = 0; f < opt.frames && !app->engine().quitRequested(); ++f) {
        app->tick(dt);
        if (laterError.empty()) laterError = app->engine().contentError();
    }

    if (!opt.screenshot.empty() && !app->screenshot(opt.screenshot))
        return fail("--screenshot: cannot write " + opt.screenshot.string());
    if (dump) {
        *dump << tb::SceneDump::build(app->engine(), app->cameraJson()).dump() << '\n';
        dump->flush();
        if (!*dump) return fail("--dump: cannot write " + opt.dump);
    }
    app.reset();
    if (trace) trace->flush();
    return laterError.empty() ? 0 : fail(laterError);
}

}  // namespace

int main(int argc, char** argv) {
    // Never a window or a sound device, whatever the machine has.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    tb::SimOptions opt;
    try {
        opt = tb::SimOptions::parse(argc, argv);
    } catch (const tb::UsageError& e) {
        return fail(std::string(e.what()) + " (see --help)");
    }
    if (opt.help) {
        std::cout << tb::SimOptions::usage();
        return 0;
    }
    return run(opt);
}
