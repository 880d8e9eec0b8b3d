/*
 * Draws a text as an image made for the pixel size it takes on screen, laid as a quad through the
 * transform. draw() works out that size, resolves a changed font name and asks the painter for the
 * image. localRect() then measures image_ for both draw() and bounds(), so the box follows the
 * last image, not a text set since.
 */
#include "TextLabel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "../content/Resources.h"
#include "../core/Engine.h"
#include "../services/Log.h"
#include "Painter.h"
#include "SpriteRenderer.h"

namespace tb {

namespace {
constexpr int kMaxPixelSize = 512;  // beyond this a zoomed-in label would eat memory, not look better
}

TextLabel::TextLabel() = default;
TextLabel::~TextLabel() = default;

// Any other word, a misspelt one included, counts as centre.
int TextLabel::align() const { return alignment == "left" ? 0 : alignment == "right" ? 2 : 1; }

void TextLabel::localRect(float& x0, float& y0, float& x1, float& y1) const {
    float w = 0, h = 0;
    // Dividing by the image's own pixel size keeps the world size the same at any resolution: size
    // 0.5 at 50 pixels gives 0.01 units a pixel, so 200 pixels span 2 units.
    if (image_ && image_->texture && image_->pixelSize > 0) {
        // The image holds `size` local units in pixelSize pixels; the transform scales it from there.
        float unit = size / float(image_->pixelSize);
        w = image_->width * unit;
        h = image_->height * unit;
    }
    int a = align();
    x0 = a == 0 ? 0 : a == 2 ? -w : -w * 0.5f;
    x1 = x0 + w;
    y0 = -h * 0.5f;
    y1 = h * 0.5f;
}

Bounds TextLabel::bounds() const {
    float x0, y0, x1, y1;
    localRect(x0, y0, x1, y1);
    return worldBounds(transform(), {{(x0 + x1) * 0.5f, 0}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}});
}

void TextLabel::draw(Painter& p) {
    if (text.empty() || color.a <= 0 || size <= 0) return;
    float sy = std::fabs(transform().lossyScale().y);
    int px = int(std::lround(size * sy * p.pixelsPerUnit()));
    if (px < 1) return;
    px = std::min(px, kMaxPixelSize);
    // The name is remembered before the lookup, so a missing font is reported once and not on
    // every draw.
    if (font != fontFor_) {
        fontFor_ = font;
        fontFile_.clear();
        if (!font.empty()) {
            auto file = Engine::current().resources().font(font);
            if (file)
                fontFile_ = file->string();
            else
                Engine::current().log().error("font \"" + font + "\" not found; " + object().path() +
                                              " shows its text in a system font");
        }
    }
    if (!p.text(image_, text, fontFile_, px, align())) return;
    float x0, y0, x1, y1;
    localRect(x0, y0, x1, y1);
    if (outlineColor.a > 0 && outlineWidth > 0) {
        // The letters drawn in the rim's colour all round their place, then the letters on top.
        constexpr int kSteps = 12;
        // Size 0.5 and width 0.08 shift the copies by 0.04 units, one every 30 degrees.
        const float w = outlineWidth * size;
        for (int i = 0; i < kSteps; ++i) {
            const float a = 6.2831853f * float(i) / kSteps;
            const float dx = w * std::cos(a), dy = w * std::sin(a);
            p.quad(transform(), x0 + dx, y0 + dy, x1 + dx, y1 + dy, image_->texture, outlineColor);
        }
    }
    p.quad(transform(), x0, y0, x1, y1, image_->texture, color);
}

void TextLabel::dumpExtra(nlohmann::json& out) const { out["text"] = text; }

}  // namespace tb
