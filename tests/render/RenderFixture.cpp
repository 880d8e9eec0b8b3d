/*
 * Builds the cameras, sprites and pixel comparisons that the render tests share. Sprites are
 * painted straight into SDL surfaces, without files, so the colour of each pixel is known; the
 * objects are made in the fixture's engine and handed back as references to the component.
 */
#include "RenderFixture.h"

#include <cstdlib>

namespace tbtest {

using namespace tb;

uint32_t rgbAt(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and may exceed the width, so it is divided by 4 to step in pixels. The
    // surface must have 32-bit pixels and contain the point.
    Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// Channels are compared one by one and the tolerance is inclusive: 0x102030 and 0x162030 differ by
// 6 in red and still match at 6.
bool near(uint32_t a, uint32_t b, int tol) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tol) return false;
    return true;
}

RenderFixture::RenderFixture() { registerRenderComponents(); }

SpriteRef RenderFixture::solid(const std::string& name, int w, int h, SDL_Color c, float ppu, Vec2 pivot) {
    return halves(name, w, h, c, c, ppu, pivot);
}

SpriteRef RenderFixture::halves(const std::string& name, int w, int h, SDL_Color left, SDL_Color right, float ppu,
                                 Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->ppu = ppu;
    s->pivot = pivot;
    s->width = w;
    s->height = h;
    s->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The right half takes the remainder, so an odd width leaves no unpainted column: 77 pixels
    // split into 38 and 39.
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s->surface, &l, SDL_MapRGBA(s->surface->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s->surface, &r, SDL_MapRGBA(s->surface->format, right.r, right.g, right.b, right.a));
    return s;
}

// The object's name is the same for all cameras; the tag is what sets one apart as the main one.
Ref<Camera> RenderFixture::camera(Vec3 position, float size, const std::string& tag) {
    auto o = h.engine->create("Main Camera");
    o->tag = tag;
    o->transform().setPosition(position);
    auto c = o->addComponent<Camera>();
    c->orthographicSize = size;
    return c;
}

Ref<SpriteRenderer> RenderFixture::sprite(const std::string& name, SpriteRef s, Vec3 position,
                                          const std::string& layer, int order) {
    auto o = h.engine->create(name);
    o->transform().setPosition(position);
    auto r = o->addComponent<SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingLayer = layer;
    r->order = order;
    return r;
}

}  // namespace tbtest
