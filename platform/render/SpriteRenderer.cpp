/*
 * Builds one rectangle from the sprite's size, pivot and flips, and uses it both for drawing and
 * for the world box. edges() supplies it to draw(), which hands it to the painter with the
 * transform, and to localBounds(), whose result bounds() passes through worldBounds().
 */
#include "SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "../core/Transform.h"
#include "Painter.h"

namespace tb {

Bounds worldBounds(const Transform& t, const Bounds& local) {
    Vec2 lo = local.min(), hi = local.max();
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    // A rotation can make any corner the outermost, so all four are transformed: a 2 by 2 square
    // turned 45 degrees gets a box about 2.83 wide.
    for (Vec2 c : corners) {
        Vec2 w = t.transformPoint(c).xy();
        mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
        mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
    }
    return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

// The sprite's left, bottom, right and top edges around the pivot; a flip mirrors them
// through the pivot, so the texture's left edge lands on the right.
void SpriteRenderer::edges(float& x0, float& y0, float& x1, float& y1) const {
    Vec2 size = sprite->size();
    x0 = -sprite->pivot.x * size.x;
    y0 = -sprite->pivot.y * size.y;
    x1 = x0 + size.x;
    y1 = y0 + size.y;
    if (flipX) { x0 = -x0; x1 = -x1; }
    if (flipY) { y0 = -y0; y1 = -y1; }
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    float x0, y0, x1, y1;
    edges(x0, y0, x1, y1);
    // A flip leaves x0 above x1, hence the absolute values: edges -1 and 3 become 1 and -3, centre
    // -1, half width 2.
    return {{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {std::fabs(x1 - x0) * 0.5f, std::fabs(y1 - y0) * 0.5f}};
}

Bounds SpriteRenderer::bounds() const { return worldBounds(transform(), localBounds()); }

void SpriteRenderer::draw(Painter& p) {
    SDL_Texture* tex = p.texture(sprite);
    if (!tex || color.a <= 0) return;
    float x0, y0, x1, y1;
    edges(x0, y0, x1, y1);
    p.quad(transform(), x0, y0, x1, y1, tex, color);
}

void SpriteRenderer::dumpExtra(nlohmann::json& out) const {
    out["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json();
    out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace tb
