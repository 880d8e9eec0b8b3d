// Time to draw one frame of 500 sprites and 20 labels at 1280x720 with SDL's software renderer,
// the renderer of headless runs and the slowest one the game meets; and the drawing of three real
// levels through their recorded wins, every frame: the median, the 99th percentile and the first.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/RecordedWin.h"

namespace {

using namespace tb;
namespace fs = std::filesystem;

// A soft-edged ball, like most of the game's sprites: alpha everywhere but the middle.
SpriteRef ball(const std::string& name, int size, Uint8 r, Uint8 g, Uint8 b) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = s->height = size;
    s->surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->surface->pixels);
    float c = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance is taken from the pixel's centre and divided by the radius, so d is 0 in
            // the middle and 1 at the rim. Alpha stays full up to d = 0.875, then falls in a
            // straight line: d = 0.9375 gives 0.0625 * 8 = 0.5, stored as 127. On the 64-pixel
            // ball the fade takes the outer 4 pixels.
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            Uint8 a = d >= 1 ? 0 : Uint8(255 * std::min(1.f, (1 - d) * 8));
            // SDL gives the pitch in bytes; dividing by 4 makes it a row stride in 32-bit pixels,
            // which may be larger than the width.
            px[y * (s->surface->pitch / 4) + x] = SDL_MapRGBA(s->surface->format, r, g, b, a);
        }
    return s;
}

struct Scene {
    fs::path data = fs::temp_directory_path() / "tombik-bench-render";
    Trace trace;
    Log log{trace};
    Resources resources{{fs::path(TOMBIK_CONTENT_DIR)}};
    Settings settings{data / "settings.json"};
    Input input;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> render;

    explicit Scene(bool turned) {
        // Runs for every Scene built, and the benchmark library may call BM_RenderFrame several
        // times while it picks an iteration count, so registering again must be harmless.
        registerRenderComponents();
        log.setQuiet(true);
        engine = std::make_unique<Engine>(resources, settings, input, log);
        auto cam = engine->create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();
        SpriteRef sprites[] = {ball("big", 128, 230, 240, 250), ball("small", 64, 200, 60, 60)};
        const char* layers[] = {"Background", "Default", "ForeGround"};
        Random& rnd = engine->random();
        for (int i = 0; i < 500; ++i) {
            auto o = engine->create("s" + std::to_string(i));
            o->transform().setPosition({rnd.range(-9.f, 9.f), rnd.range(-5.f, 5.f), 0});
            // The turned case draws one more random number per sprite, so its layout is not the
            // upright one merely rotated.
            if (turned) o->transform().setLocalRotation(rnd.range(0.f, 360.f));
            auto r = o->addComponent<SpriteRenderer>();
            // The remainders mix texture, layer and alpha independently: sprite 5 is small, on
            // ForeGround and at alpha 0.6. One sprite in five, 100 in all, is translucent.
            r->sprite = sprites[i % 2];
            r->sortingLayer = layers[i % 3];
            r->order = rnd.range(0, 10);
            r->color = {1, 1, 1, i % 5 == 0 ? 0.6f : 1.f};
        }
        for (int i = 0; i < 20; ++i) {
            auto o = engine->create("l" + std::to_string(i));
            o->transform().setPosition({rnd.range(-7.f, 7.f), rnd.range(-4.5f, 4.5f), 0});
            auto l = o->addComponent<TextLabel>();
            l->text = "Level: " + std::to_string(i + 1);
            l->sortingLayer = "Menuler";
        }
        render = std::make_unique<RenderSystem>(*engine);
    }
    ~Scene() {
        // The render system was built on the engine, so it goes first. Both are released by hand
        // so that they are gone before the data directory is removed.
        render.reset();
        engine.reset();
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    scene.render->render();  // textures and text images are made once, outside the timing
    for (auto _ : state) scene.render->render();
    state.SetLabel(state.range(0) ? "500 turned sprites + 20 labels" : "500 upright sprites + 20 labels");
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const char* const kLevels[] = {"level1", "level15", "level99"};
constexpr long kLevelFrames = 25L * tbtest::RecordedWin::kFps;  // each win and its menu fall inside

// One iteration loads a level and replays its frames. The library's own time therefore includes
// loading and ticking, while the counters hold the time spent in render() alone.
void BM_LevelFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const char* scene = kLevels[state.range(0)];
    std::vector<double> ms;
    double first = 0;
    for (auto _ : state) {
        tbtest::RecordedWin win(scene);
        if (!win.started()) {
            // Returning here also keeps the code after the loop from indexing an empty ms.
            state.SkipWithError(win.error().c_str());
            return;
        }
        RenderSystem& render = win.app().render();
        ms.clear();
        for (long f = 1; f <= kLevelFrames; ++f) {
            if (f > 1) win.tick();
            auto t0 = Clock::now();
            render.render();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        first = ms.front();
    }
    // Sorting loses the frame order, which is why the first frame's time was saved beforehand. The
    // percentiles are plain indexes without interpolation: 1,500 entries would give 750 for the
    // median and 1485 for the 99th.
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["first_ms"] = first;
    state.SetLabel(std::string(scene) + ", every frame of its recorded win");
}
// The range must match the indexes of kLevels.
BENCHMARK(BM_LevelFrames)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
