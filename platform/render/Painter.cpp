#include "Painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../core/Transform.h"

namespace tb {

namespace {

SDL_Color toSdl(Color c) {
    auto b = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// What a picture is made of: 0 some see-through pixels, 1 all opaque, 2 opaque white only.
int pictureKind(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return 0;
    bool opaque = true, white = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w && opaque; ++x) {
            Uint32 px = 0;
            std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
            opaque = a == 255;
            white = white && r == 255 && g == 255 && b == 255;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque ? (white ? 2 : 1) : 0;
}

constexpr size_t kTurnedSlots = 4096;           // a power of two
constexpr long kTurnedPixelBudget = 16L << 20;  // 64 MB of turned pictures at most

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
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) turned_.resize(kTurnedSlots);
    verts_.reserve(4096);
    indices_.reserve(6144);
    sprites_.reserve(256);
    texts_.reserve(64);
}

Painter::~Painter() {
    clearTurned();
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
    setShift({});
}

SDL_FPoint Painter::toPixels(Vec2 w) const {
    const Vec2 p = about_ + (w + shift_ - about_) * zoom_;
    return {(p.x - center_.x) * ppu_ + width_ * 0.5f, height_ * 0.5f - (p.y - center_.y) * ppu_};
}

SDL_Texture* Painter::texture(const SpriteRef& s) {
    if (!s) return nullptr;
    if (s->texture) return static_cast<SDL_Texture*>(s->texture);
    if (!s->surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s->surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A sprite's: it lives as long as this painter, so turned copies may be kept; an opaque one
    // is marked so that drawing it at full alpha copies instead of blending, and a plain white
    // one (a dimmer stretched over the screen) is drawn as a filled rectangle of its tint.
    SDL_SetTextureUserData(t, reinterpret_cast<char*>(this) + pictureKind(s->surface));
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

// A textured quad whose edges run along the pixel rows and columns but is turned or mirrored
// (an upright slab): SDL's software renderer takes any such quad of triangles for an unturned
// rectangle and squeezes the picture into it unturned, so it is drawn as a turned copy, which
// that renderer does exactly.
bool Painter::quarterTurned(const SDL_FPoint px[4], SDL_Texture* tex, SDL_Color col) {
    constexpr float eps = 1e-3f;
    const float ex = px[1].x - px[0].x, ey = px[1].y - px[0].y;  // along the picture's bottom edge
    const float fx = px[3].x - px[0].x, fy = px[3].y - px[0].y;  // up its left edge
    const bool lying = std::fabs(ey) <= eps && std::fabs(fx) <= eps;
    const bool standing = std::fabs(ex) <= eps && std::fabs(fy) <= eps;
    if (!software_ || !(lying || standing)) return false;
    const float w = std::fabs(ex) + std::fabs(ey), h = std::fabs(fx) + std::fabs(fy);
    if (w <= 0 || h <= 0) return false;
    flush();
    const float cx = (px[0].x + px[2].x) * 0.5f, cy = (px[0].y + px[2].y) * 0.5f;
    const SDL_FRect dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    // Clockwise on screen, the way SDL turns; a mirrored picture is flipped top to bottom first.
    const double angle = 90.0 * std::round(std::atan2(ey, ex) * double(kRad2Deg) / 90.0);
    const bool mirrored = ex * fy - ey * fx > 0;
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

// SDL's software renderer blits an upright picture several times faster than its triangle
// filler draws a turned one, so a turned sprite is its picture turned to the nearest degree once,
// then blitted. Sheared quads (a turned child of an unevenly scaled parent) and mirrored ones
// stay with the triangles.
bool Painter::turned(const SDL_FPoint px[4], SDL_Texture* tex, SDL_Color col) {
    if (!software_ || !isSprite(tex)) return false;
    const float ex = px[1].x - px[0].x, ey = px[1].y - px[0].y;  // along the picture's bottom edge
    const float fx = px[3].x - px[0].x, fy = px[3].y - px[0].y;  // up its left edge
    const float w = std::sqrt(ex * ex + ey * ey), h = std::sqrt(fx * fx + fy * fy);
    if (w <= 0 || h <= 0 || std::fabs(ex * fx + ey * fy) > 1e-3f * w * h) return false;
    if (ex * fy - ey * fx > 0) return false;  // mirrored (screen y runs down)
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
    const float k = w / float(tw);
    if (std::fabs(h / float(th) - k) > 0.01f * k) return false;  // stretched unevenly
    int degrees = int(std::lround(std::atan2(ey, ex) * kRad2Deg)) % 360;
    if (degrees < 0) degrees += 360;
    // Turned at the size it is drawn, so the copy is a plain blit; whole pixels of width.
    const int dw = int(std::lround(w)), dh = int(std::lround(h));
    if (dw <= 0 || dh <= 0) return false;
    int bw = 0, bh = 0;
    SDL_Texture* t = turnedTexture(tex, degrees, dw, dh, bw, bh);
    if (!t) return false;
    flush();
    const float cx = (px[0].x + px[2].x) * 0.5f, cy = (px[0].y + px[2].y) * 0.5f;
    const SDL_FRect dst = {std::round(cx - float(bw) * 0.5f), std::round(cy - float(bh) * 0.5f), float(bw), float(bh)};
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return true;
}

// A full table starts over: sprites that keep turning or growing then cost a burst of turning
// again, never unbounded memory.
void Painter::clearTurned() {
    for (auto& t : turned_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t = {};
    }
    turnedPixels_ = 0;
}

SDL_Texture* Painter::turnedTexture(SDL_Texture* tex, int degrees, int tw, int th, int& bw, int& bh) {
    const float a = float(degrees) * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const int needW = int(std::ceil(float(tw) * std::fabs(c) + float(th) * std::fabs(s))) + 2;
    const int needH = int(std::ceil(float(tw) * std::fabs(s) + float(th) * std::fabs(c))) + 2;
    if (long(needW) * needH > kTurnedPixelBudget / 4) return nullptr;  // a huge one is drawn directly
    const size_t start =
        ((reinterpret_cast<uintptr_t>(tex) >> 4) * 361 + size_t(degrees) * 7 + size_t(tw) * 3 + size_t(th)) &
        (kTurnedSlots - 1);
    size_t i = start;
    for (size_t probe = 0; probe < 16; ++probe, i = (i + 1) & (kTurnedSlots - 1)) {
        Turned& slot = turned_[i];
        if (slot.source == tex && slot.degrees == degrees && slot.drawnWidth == tw && slot.drawnHeight == th) {
            bw = slot.width;
            bh = slot.height;
            return slot.texture;
        }
        if (slot.source) {
            if (probe + 1 < 16) continue;
        } else if (turnedPixels_ + long(needW) * needH <= kTurnedPixelBudget) {
            return makeTurned(slot, tex, degrees, tw, th, needW, needH, bw, bh);
        }
        clearTurned();
        return makeTurned(turned_[start], tex, degrees, tw, th, needW, needH, bw, bh);
    }
    return nullptr;
}

SDL_Texture* Painter::makeTurned(Turned& slot, SDL_Texture* tex, int degrees, int tw, int th, int bw, int bh,
                                 int& outW, int& outH) {
    const float a = float(degrees) * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    SDL_Texture* out = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!out) return nullptr;
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
    // The picture's own pixels, alpha and all, turned about the middle of a clear canvas.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, out);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float hx = float(tw) * 0.5f, hy = float(th) * 0.5f;
    const SDL_FPoint corner[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
    static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = {{float(bw) * 0.5f + corner[k].x * c - corner[k].y * s, float(bh) * 0.5f + corner[k].x * s + corner[k].y * c},
                {255, 255, 255, 255},
                uv[k]};
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, order, 6);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    slot = {tex, degrees, out, bw, bh, tw, th};
    turnedPixels_ += long(bw) * bh;
    outW = bw;
    outH = bh;
    return out;
}

void Painter::push(const SDL_FPoint px[4], SDL_Texture* tex, Color c) {
    SDL_Color col = toSdl(c);
    SDL_FRect dst;
    // SDL's software blitters copy an upright rectangle several times faster than its triangle
    // filler draws one; turned and mirrored quads go to the geometry batch.
    if (upright(px, dst)) {
        flush();
        if (tex && SDL_GetTextureUserData(tex) == whiteMark()) tex = nullptr;
        if (tex) {
            SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex, col.a);
            // Blending an opaque picture at full alpha gives its own pixels: copy them, far faster.
            const bool copy = col.a == 255 && SDL_GetTextureUserData(tex) == opaqueMark();
            if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &dst);
        }
        return;
    }
    if (tex && (quarterTurned(px, tex, col) || turned(px, tex, col))) return;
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
