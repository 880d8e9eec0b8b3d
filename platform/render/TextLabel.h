#pragma once
#include <memory>
#include <string>

#include "../content/Registry.h"
#include "../core/Component.h"
#include "Renderer.h"

namespace tb {

struct TextImage;

// A text in the world, or on the interface when `canvas` is set (or a camera-space Canvas is
// above it): then its position counts from the centre of the main camera's view, so it stays
// on screen. UTF-8, shaped for Arabic and other scripts; lines split at "\n".
class TextLabel : public Component, public Renderer {
public:
    static const char* kindName() { return "text label"; }
    static void describe(TypeBuilder<TextLabel>& t) {
        t.field("text", &TextLabel::text).field("font", &TextLabel::font).field("size", &TextLabel::size)
            .field("color", &TextLabel::color).field("alignment", &TextLabel::alignment)
            .field("canvas", &TextLabel::canvas).field("outlineColor", &TextLabel::outlineColor)
            .field("outlineWidth", &TextLabel::outlineWidth);
        describeSorting(t);
    }
    TextLabel();
    ~TextLabel() override;

    std::string text;
    std::string font;       // a font of the content by name; empty: a system font
    float size = 0.5f;      // font size in world units (about the height of a capital and a descender)
    Color color;
    std::string alignment = "center";  // "left", "center" or "right" of the position
    bool canvas = false;
    // A rim around every letter, so the text reads on any picture behind it; none while the
    // colour is fully clear. The width is a share of `size`.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.08f;

    // World box of the text as last drawn (a point at the position before the first draw).
    Bounds bounds() const override;
    void draw(Painter& p) override;

    void onEnable() override { show(*this); }
    void onDisable() override { hide(); }
    void dumpExtra(nlohmann::json& out) const override;

protected:
    bool onCanvas() const override { return canvas; }

private:
    int align() const;
    void localRect(float& x0, float& y0, float& x1, float& y1) const;
    std::shared_ptr<TextImage> image_;
    std::string fontFile_, fontFor_;  // the file of `font`, resolved when the name changes
};

}  // namespace tb
