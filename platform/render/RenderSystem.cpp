#include "RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "../content/Resources.h"
#include "../core/Transform.h"
#include "../services/Log.h"
#include "Animator.h"
#include "Camera.h"
#include "Painter.h"
#include "PngFile.h"
#include "Renderer.h"
#include "SpriteRenderer.h"

namespace tb {

RenderSystem::RenderSystem(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A machine without a GPU driver (a CI display server) still gets a picture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) engine_.log().error(std::string("cannot draw into the window: ") + SDL_GetError());
    if (renderer_) painter_ = std::make_unique<Painter>(renderer_);
    items_.reserve(1024);
    listenForLoads();
}

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    fitTarget();
    items_.reserve(1024);
    listenForLoads();
}

// What a scene shows later (its menus above all) is made ready when it loads, not in play:
// the animators' controllers and the textures of its sprites, hidden ones too.
void RenderSystem::listenForLoads() {
    loadListener_ = engine_.addSceneLoadListener([this](const std::string&) {
        Animator::preloadScene(engine_);
        if (!painter_) return;
        for (auto& o : engine_.objects())
            for (auto& c : o->components())
                if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) painter_->texture(r->sprite);
    });
}

RenderSystem::~RenderSystem() {
    engine_.removeSceneLoadListener(loadListener_);
    painter_.reset();  // its textures go before the renderer they belong to
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

// Off screen the picture is as large as the engine's screen; a resize makes a new one.
void RenderSystem::fitTarget() {
    int w = engine_.screenWidth(), h = engine_.screenHeight();
    if (target_ && target_->w == w && target_->h == h) return;
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    renderer_ = nullptr;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target_) renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) {
        engine_.log().error(std::string("cannot make the off-screen picture: ") + SDL_GetError());
        return;
    }
    painter_ = std::make_unique<Painter>(renderer_);
}

void RenderSystem::draw() {
    if (window_) {
        render();
        if (renderer_) SDL_RenderPresent(renderer_);
    } else if (drawEveryFrame) {
        render();
    }
}

void RenderSystem::render() {
    if (!window_) fitTarget();
    if (!renderer_) return;
    int w = engine_.screenWidth(), h = engine_.screenHeight();
    if (window_) {
        // The engine thinks in screen pixels; a high-density window may have more of them.
        int ow = w, oh = h;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        SDL_RenderSetScale(renderer_, float(ow) / float(w), float(oh) / float(h));
    }
    Ref<Camera> cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    auto byte = [](float v) { return Uint8(clamp01(v) * 255.f + 0.5f); };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    SDL_RenderClear(renderer_);
    if (!cam) return;

    Vec2 center = cam->transform().position().xy();
    painter_->setView(center, cam->pixelsPerUnit(), w, h);
    items_.clear();
    Resources& res = engine_.resources();
    for (Renderer* r : Renderer::live()) items_.push_back({r->layerOrder(res), r->order, r->creationIndex(), r});
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.creation < b.creation;
    });
    for (const Item& it : items_) {
        Vec2 about;
        const float zoom = it.renderer->canvasZoom(*cam, about);
        painter_->setShift(it.renderer->canvasShift(*cam), about, zoom);
        it.renderer->draw(*painter_);
    }
    painter_->flush();
    SDL_RenderFlush(renderer_);  // SDL queues commands; run them now, inside this frame
}

SDL_Surface* RenderSystem::capture() {
    if (!renderer_) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool RenderSystem::screenshot(const std::string& pngPath) {
    render();
    SDL_Surface* s = capture();
    if (!s) return false;
    bool ok = savePng(s, pngPath);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace tb
