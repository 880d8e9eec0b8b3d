// tombik in the browser: the same game as the desktop one, one GameApp::tick per animation
// frame of the page. The page (shell/index.html) sizes the canvas, turns the browser's back
// button and page hiding into calls below, and reads the event trace.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BrowserStore.h"
#include "PageTrace.h"
#include "app/common/GameApp.h"
#include "app/common/SceneDump.h"
#include "app/common/TurnCardTexts.h"
#include "platform/ads/SystemLanguage.h"
#include "platform/render/SafeArea.h"
#include "platform/input/SdlInput.h"

namespace {

struct WebGame {
    SDL_Window* window = nullptr;
    tb::PageTrace trace;
    std::unique_ptr<tb::GameApp> app;
    std::unique_ptr<tb::SdlInput> input;
    double lastMs = 0;
    std::string reply;  // text handed back to the page; valid until the next call
};

WebGame* gGame = nullptr;

// The game cannot run: the page says why instead of loading forever.
void fail(const std::string& why) {
    emscripten_log(EM_LOG_ERROR, "tombik: %s", why.c_str());
    EM_ASM({ if (Module.onAbort) Module.onAbort(UTF8ToString($0)); }, why.c_str());
}

void frame() {
    WebGame& g = *gGame;
    double now = emscripten_get_now();
    // A long stall (a busy tab, a debugger) must not fling the bodies.
    float dt = float(std::min((now - g.lastMs) / 1000, 0.1));
    g.lastMs = now;
    g.app->tick(dt);
    int w, h;
    if (g.input->takeResize(w, h)) g.app->resize(w, h);
    if (g.input->quitRequested() || g.app->engine().quitRequested()) {
        if (g.app->settings().dirty()) g.app->settings().save();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.tombikEnded) Module.tombikEnded(); });
    }
}

void start(const std::string& storeError) {
    WebGame& g = *gGame;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(g.window, &w, &h);
    tb::GameAppConfig cfg;
    cfg.data = tb::BrowserStore::kFolder;
    cfg.window = g.window;
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    cfg.seed = SDL_GetPerformanceCounter();
    cfg.trace = &g.trace.stream();
    g.app = std::make_unique<tb::GameApp>(cfg);
    if (!storeError.empty()) g.app->log().error("progress will not be kept in this browser: " + storeError);
    tb::BrowserStore::setFailureHandler([](const std::string& why) {
        gGame->app->log().error("cannot keep progress in this browser: " + why);
    });
    // Every save reaches the browser's store, so a closed tab loses nothing.
    auto traced = g.app->settings().onSave;
    g.app->settings().onSave = [traced] {
        if (traced) traced();
        tb::BrowserStore::sync();
    };
    // A broken scene already sent the player to the main menu; only no scene at all is fatal.
    if (!g.app->start() && g.app->engine().sceneName().empty()) return fail(g.app->startError());
    g.input = std::make_unique<tb::SdlInput>(g.window);
    g.app->setInputSource(g.input.get());
    g.lastMs = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 0);
    EM_ASM({ if (Module.tombikStarted) Module.tombikStarted(); });
}

}  // namespace

// Calls from the page.
extern "C" {

// The page was hidden or shown again: the game is in the background, its clock and sound hold
// and a level in play opens its pause menu, as on a phone.
EMSCRIPTEN_KEEPALIVE void tombik_set_paused(int paused) {
    if (!gGame || !gGame->app) return;
    gGame->app->setBackground(paused);
    // The frames missed while away are not time that passed.
    if (!paused) gGame->lastMs = emscripten_get_now();
}

// The browser's back button is the game's back key, as Escape is.
EMSCRIPTEN_KEEPALIVE void tombik_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

// [x, y, width, height]: the screen pixel (origin bottom-left) of a world point under the
// main camera, and the screen's size; null without a camera.
EMSCRIPTEN_KEEPALIVE const char* tombik_world_to_screen(float x, float y) {
    if (!gGame || !gGame->app) return "null";
    auto p = gGame->app->worldToScreen({x, y});
    tb::Engine& e = gGame->app->engine();
    gGame->reply = p ? nlohmann::json::array({p->x, p->y, e.screenWidth(), e.screenHeight()}).dump() : "null";
    return gGame->reply.c_str();
}

// [frame, seconds]: the game's frame count and its unscaled clock.
EMSCRIPTEN_KEEPALIVE const char* tombik_clock() {
    if (!gGame || !gGame->app) return "null";
    const tb::Time& t = gGame->app->engine().time();
    gGame->reply = nlohmann::json::array({t.frameCount, t.unscaledTime}).dump();
    return gGame->reply.c_str();
}

// The screen's edges a notch, rounded corners or a home bar keep, as far as they reach over the
// canvas, in its pixels: the buttons and counters pinned to the edges stay inside.
EMSCRIPTEN_KEEPALIVE void tombik_set_safe_area(float left, float top, float right, float bottom) {
    tb::SafeArea::set({left, top, right, bottom});
}

// ["title", "hint"]: the turn card's words in the player's language, for the page's own hint
// under a game held upright.
EMSCRIPTEN_KEEPALIVE const char* tombik_turn_words() {
    static std::string reply;
    const tb::TurnCardTexts w = tb::TurnCardTexts::forLanguage(tb::SystemLanguage::name());
    reply = nlohmann::json::array({w.title, w.hint}).dump();
    return reply.c_str();
}

// The running game as the headless runner's --dump writes it.
EMSCRIPTEN_KEEPALIVE const char* tombik_dump() {
    if (!gGame || !gGame->app) return "null";
    gGame->reply = tb::SceneDump::build(gGame->app->engine(), gGame->app->cameraJson()).dump();
    return gGame->reply.c_str();
}
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(std::string("cannot start the display: ") + SDL_GetError());
        return 1;
    }
    gGame = new WebGame();  // lives as long as the page
    // The page's stylesheet sizes the canvas; SDL follows it at the screen's pixel density.
    gGame->window = SDL_CreateWindow("Tombik", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!gGame->window) {
        fail(std::string("cannot open the canvas: ") + SDL_GetError());
        return 1;
    }
    tb::BrowserStore::open([](const std::string& error) {
        try {
            start(error);
        } catch (const std::exception& e) {
            fail(e.what());
        }
    });
    return 0;
}
