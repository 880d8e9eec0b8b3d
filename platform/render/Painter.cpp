#include "Painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "../core/Transform.h"

namespace tb {

namespace {

SDL_Color toSdl(Color c) {
    auto b = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Drops entries whose owner is gone, so the lists stay as long as what is alive.
template <class T>
void dropExpired(std::vector<std::weak_ptr<T>>& list) {
    if (list.size() < 64 || list.size() < list.capacity()) return;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }), list.end());
}

}  // namespace

TextImage::~TextImage() {
    if (texture) SDL_DestroyTexture(texture);
}

Painter::Painter(SDL_Renderer* r) : renderer_(r) {
    verts_.reserve(4096);
    indices_.reserve(6144);
    sprites_.reserve(256);
    texts_.reserve(64);
}

Painter::~Painter() {
    for (auto& w : sprites_)
        if (auto s = w.lock(); s && s->texture) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(s->texture));
            s->texture = nullptr;
        }
    for (auto& w : texts_)
        if (auto t = w.lock(); t && t->texture) {
            SDL_DestroyTexture(t->texture);
            t->texture = nullptr;
            t->painter = nullptr;
        }
}

void Painter::setView(Vec2 center, float pixelsPerUnit, int width, int height) {
    center_ = center;
    ppu_ = pixelsPerUnit;
    width_ = width;
    height_ = height;
    shift_ = {};
}

SDL_FPoint Painter::toPixels(Vec2 w) const {
    return {(w.x + shift_.x - center_.x) * ppu_ + width_ * 0.5f, height_ * 0.5f - (w.y + shift_.y - center_.y) * ppu_};
}

SDL_Texture* Painter::texture(const SpriteRef& s) {
    if (!s) return nullptr;
    if (s->texture) return static_cast<SDL_Texture*>(s->texture);
    if (!s->surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s->surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    s->texture = t;
    dropExpired(sprites_);
    sprites_.push_back(s);
    return t;
}

bool Painter::text(std::shared_ptr<TextImage>& image, const std::string& text, const std::string& fontFile,
                   int pixelSize, int align) {
    if (image && image->texture && image->text == text && image->fontFile == fontFile &&
        image->pixelSize == pixelSize && image->align == align)
        return true;
    if (!image) image = std::make_shared<TextImage>();
    if (image->painter != this) {
        image->painter = this;
        dropExpired(texts_);
        texts_.push_back(image);
    }
    if (image->texture) SDL_DestroyTexture(image->texture);
    image->texture = nullptr;
    image->text.clear();
    if (text.empty()) return false;

    std::vector<uint32_t> cps = FontCache::decodeUtf8(text);
    TTF_Font* font = fonts_.pick(fontFile, cps);
    if (!font || TTF_SetFontSize(font, pixelSize) != 0) return false;
    FontCache::shapeFor(font, cps);
    TTF_SetFontWrappedAlign(font, align);
    // Drawn white and tinted per vertex, so a colour change costs nothing.
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surf) return false;
    image->texture = SDL_CreateTextureFromSurface(renderer_, surf);
    image->width = surf->w;
    image->height = surf->h;
    SDL_FreeSurface(surf);
    if (!image->texture) return false;
    SDL_SetTextureBlendMode(image->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(image->texture, SDL_ScaleModeLinear);
    image->text = text;
    image->fontFile = fontFile;
    image->pixelSize = pixelSize;
    image->align = align;
    return true;
}

void Painter::quad(const Transform& t, float x0, float y0, float x1, float y1, SDL_Texture* tex, Color c) {
    const Vec3 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i) px[i] = toPixels(t.transformPoint(local[i]).xy());
    push(px, tex, c);
}

void Painter::quad(Vec2 center, Vec2 h, SDL_Texture* tex, Color c) {
    const SDL_FPoint px[4] = {toPixels({center.x - h.x, center.y - h.y}), toPixels({center.x + h.x, center.y - h.y}),
                              toPixels({center.x + h.x, center.y + h.y}), toPixels({center.x - h.x, center.y + h.y})};
    push(px, tex, c);
}

// The pixel rectangle of a quad that stands upright and unmirrored, the common case.
bool Painter::upright(const SDL_FPoint px[4], SDL_FRect& dst) {
    constexpr float eps = 1e-3f;
    if (std::fabs(px[0].y - px[1].y) > eps || std::fabs(px[0].x - px[3].x) > eps) return false;
    // Whole-pixel edges: neighbouring pieces (a framed panel) meet without a seam.
    float x0 = std::round(px[0].x), x1 = std::round(px[1].x);
    float y0 = std::round(px[3].y), y1 = std::round(px[0].y);
    dst = {x0, y0, x1 - x0, y1 - y0};
    return dst.w > 0 && dst.h > 0;
}

void Painter::push(const SDL_FPoint px[4], SDL_Texture* tex, Color c) {
    SDL_Color col = toSdl(c);
    SDL_FRect dst;
    // SDL's software blitters copy an upright rectangle several times faster than its triangle
    // filler draws one; turned and mirrored quads go to the geometry batch.
    if (upright(px, dst)) {
        flush();
        if (tex) {
            SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex, col.a);
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &dst);
        }
        return;
    }
    if (tex != batchTexture_) flush();
    if (tex && indices_.empty()) {
        // The vertex colours tint the batch; the texture's own tint must not add to them.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    batchTexture_ = tex;
    // Corners run bottom-left, bottom-right, top-right, top-left of the texture; v grows downwards.
    static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int base = int(verts_.size());
    for (int i = 0; i < 4; ++i) verts_.push_back({px[i], col, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Painter::flush() {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, verts_.data(), int(verts_.size()), indices_.data(),
                           int(indices_.size()));
    verts_.clear();
    indices_.clear();
}

}  // namespace tb
