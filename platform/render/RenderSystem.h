#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../core/Engine.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace tb {

class Painter;
class Renderer;

// Draws the scene through the main camera once per frame: every live renderer, by sorting
// layer, then order in the layer, then creation. On a window it presents each frame; headless
// it draws into a surface of the engine's screen size with SDL's software renderer.
class RenderSystem : public EngineSystem {
public:
    // Draws into the window, which must outlive this system.
    RenderSystem(Engine& engine, SDL_Window* window);
    // Draws off screen (the runner, tests, benchmarks).
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Off screen nobody sees a frame until a picture is asked for; clearing this skips the
    // work until then. A window always draws.
    bool drawEveryFrame = true;

    void draw() override;
    // Draws the scene as it is now, without presenting it.
    void render();
    // A copy of the picture just rendered, in ARGB8888 (the caller frees it).
    SDL_Surface* capture();
    // Renders the scene as it is now and writes it as a PNG.
    bool screenshot(const std::string& pngPath);

    bool ok() const { return renderer_ != nullptr; }

private:
    struct Item {
        int layer, order;
        uint64_t creation;
        Renderer* renderer;
    };
    void fitTarget();
    void listenForLoads();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless only
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::vector<Item> items_;
    int loadListener_ = 0;
};

}  // namespace tb
