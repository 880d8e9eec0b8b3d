#pragma once
#include "../content/Assets.h"
#include "../content/Registry.h"
#include "../core/Component.h"
#include "Renderer.h"

namespace tb {

// Draws one sprite through the object's transform: rotated, scaled, mirrored by a negative
// scale or by the flips, tinted by the colour (its alpha fades the sprite).
class SpriteRenderer : public Component, public Renderer {
public:
    static const char* kindName() { return "sprite renderer"; }
    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
        describeSorting(t);
        t.field("flipX", &SpriteRenderer::flipX).field("flipY", &SpriteRenderer::flipY);
    }

    SpriteRef sprite;
    Color color;
    bool flipX = false, flipY = false;

    // The sprite's rectangle in the object's own units, around its pivot.
    Bounds localBounds() const;
    // World box of the sprite's rectangle through the transform (zero size without a sprite).
    Bounds bounds() const override;
    void draw(Painter& p) override;

    void onEnable() override { show(*this); }
    void onDisable() override { hide(); }
    void dumpExtra(nlohmann::json& out) const override;

private:
    void edges(float& x0, float& y0, float& x1, float& y1) const;
};

// World box of a local rectangle through a transform.
Bounds worldBounds(const Transform& t, const Bounds& local);

}  // namespace tb
