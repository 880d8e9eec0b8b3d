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
// Read a whole row of words at a time: content pictures are ARGB8888, and a scene's loading
// looks at every pixel of every one of them.
int pictureKind(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4) return 0;  // blended: right for any picture, only slower
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return 0;
    const Uint32 amask = s->format->Amask, rgb = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    Uint32 all = 0xFFFFFFFFu;  // the bits every pixel so far has set
    for (int y = 0; y < s->h && (all & amask) == amask; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 px;
            std::memcpy(&px, row + x * 4, 4);
            all &= px;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if ((all & amask) != amask) return 0;
    return (all & rgb) == rgb ? 2 : 1;
}

constexpr size_t kKeptSlots = 4096;           // a power of two
constexpr long kKeptPixelBudget = 16L << 20;  // 64 MB of kept copies at most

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
    if (software_) kept_.resize(kKeptSlots);
    verts_.reserve(4096);
    indices_.reserve(6144);
    sprites_.reserve(256);
    texts_.reserve(64);
}

Painter::~Painter() {
    clearKept();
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
    // A high-density window scales every blit again; a kept copy would be resampled twice there.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    keep_ = software_ && sx == 1 && sy == 1;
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
// that renderer does exactly. A sprite's copy is made once and kept.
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
    // Clockwise on screen, the way SDL turns; a mirrored picture is flipped top to bottom first.
    const double angle = 90.0 * std::round(std::atan2(ey, ex) * double(kRad2Deg) / 90.0);
    const int degrees = (int(angle) % 360 + 360) % 360;
    const bool mirrored = ex * fy - ey * fx > 0;
    const SDL_FRect dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    // SDL turns the picture at whole pixels from the corner it is given; the kept copy is turned
    // the same way in a square canvas, then blitted so the corners meet again.
    const int iw = int(w), ih = int(h), side = std::max(iw, ih) + 2;
    if (keep_ && isSprite(tex) && iw > 0 && ih > 0) {
        if (const Kept* k = kept({tex, degrees, true, mirrored, w, h}, side, side)) {
            const int ox = (side - iw) / 2, oy = (side - ih) / 2;
            const SDL_Rect part = k->part;
            const SDL_FRect at = {float(int(dst.x) - ox + part.x), float(int(dst.y) - oy + part.y), float(part.w),
                                  float(part.h)};
            blit(k->texture, at, col, &part);
            return true;
        }
    }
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
    if (!keep_ || !isSprite(tex)) return false;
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
    const float a = float(degrees) * kDeg2Rad, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const int bw = int(std::ceil(float(dw) * c + float(dh) * s)) + 2;
    const int bh = int(std::ceil(float(dw) * s + float(dh) * c)) + 2;
    const Kept* kc = kept({tex, degrees, false, false, float(dw), float(dh)}, bw, bh);
    if (!kc) return false;
    flush();
    const float cx = (px[0].x + px[2].x) * 0.5f, cy = (px[0].y + px[2].y) * 0.5f;
    const SDL_Rect& part = kc->part;
    if (part.w <= 0 || part.h <= 0) return true;  // nothing shows
    blit(kc->texture,
         {std::round(cx - float(bw) * 0.5f) + float(part.x), std::round(cy - float(bh) * 0.5f) + float(part.y),
          float(part.w), float(part.h)},
         col, &part);
    return true;
}

// An upright picture drawn at a size other than its own: SDL's software renderer resamples it
// on every draw, several times slower than a plain blit, so a sprite is resampled once per size.
SDL_Texture* Painter::fitted(SDL_Texture* tex, const SDL_FRect& dst) {
    if (!keep_ || !isSprite(tex)) return tex;
    int tw = 0, th = 0;
    const int dw = int(dst.w), dh = int(dst.h);
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || (tw == dw && th == dh)) return tex;
    const Kept* k = kept({tex, 0, true, false, float(dw), float(dh)}, dw, dh);
    return k ? k->texture : tex;
}

void Painter::blit(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color col, const SDL_Rect* part) {
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    // Blending an opaque picture at full alpha gives its own pixels: copy them, far faster.
    const bool copy = col.a == 255 && SDL_GetTextureUserData(tex) == opaqueMark();
    if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, tex, part, &dst);
    if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

// A full table starts over: sprites that keep turning or growing then cost a burst of turning
// again, never unbounded memory.
void Painter::clearKept() {
    for (auto& k : kept_) {
        if (k.texture) SDL_DestroyTexture(k.texture);
        k = {};
    }
    keptPixels_ = 0;
}

const Painter::Kept* Painter::kept(const Key& key, int bw, int bh) {
    if (long(bw) * bh > kKeptPixelBudget / 4) return nullptr;  // a huge one is drawn directly
    const size_t start = ((reinterpret_cast<uintptr_t>(key.source) >> 4) * 361 + size_t(key.degrees) * 7 +
                          size_t(key.drawnWidth * 3) + size_t(key.drawnHeight) + (key.exact ? 5 : 0) +
                          (key.mirrored ? 11 : 0)) &
                         (kKeptSlots - 1);
    // A resampled or quarter-turned copy is made the second time it is asked for: the first frame
    // of a scene, or a sprite growing on every frame, costs no more than drawing it directly,
    // and looks the same. A picture turned otherwise is turned at once, as the triangles that
    // would draw it meanwhile look slightly different.
    size_t i = start;
    for (size_t probe = 0; probe < 16; ++probe, i = (i + 1) & (kKeptSlots - 1)) {
        Kept& slot = kept_[i];
        if (slot.key.source && !(slot.key == key)) continue;
        if (slot.texture) return &slot;
        if (keptPixels_ + long(bw) * bh > kKeptPixelBudget) break;
        if (!slot.key.source && key.exact) {
            slot.key = key;
            return nullptr;
        }
        return make(slot, key, bw, bh);
    }
    clearKept();
    if (!key.exact) return make(kept_[start], key, bw, bh);
    kept_[start].key = key;
    return nullptr;
}

// The box of the pixels that show in the w x h picture of the current target: a turned picture
// leaves its corners clear, and blitting them costs as much as blitting ink.
SDL_Rect Painter::inked(int w, int h) {
    scratch_.resize(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, scratch_.data(), w * 4) != 0) return {0, 0, w, h};
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = scratch_.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The picture's own pixels, alpha and all, turned about the middle of a clear canvas: by SDL's
// own copy for whole quarter turns, which it does exactly, by two triangles for any other.
const Painter::Kept* Painter::make(Kept& slot, const Key& key, int bw, int bh) {
    SDL_Texture* tex = key.source;
    SDL_Texture* out = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!out) return nullptr;
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, out);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float hx = key.drawnWidth * 0.5f, hy = key.drawnHeight * 0.5f;
    SDL_Rect part = {0, 0, bw, bh};
    if (key.exact && key.degrees == 0 && !key.mirrored) {
        SDL_RenderCopy(renderer_, tex, nullptr, nullptr);
        if (SDL_GetTextureUserData(tex) == opaqueMark()) SDL_SetTextureUserData(out, opaqueMark());
    } else if (key.exact) {
        // As SDL draws it on screen: from a whole-pixel corner, turned about the float middle.
        const int iw = int(key.drawnWidth), ih = int(key.drawnHeight);
        const SDL_FRect dst = {float((bw - iw) / 2), float((bh - ih) / 2), key.drawnWidth, key.drawnHeight};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, key.degrees, nullptr,
                          key.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        // Only the turned box and a pixel round it hold anything.
        const bool across = key.degrees % 180 != 0;
        const int pw = across ? ih : iw, ph = across ? iw : ih;
        part = {int(dst.x + hx) - pw / 2 - 1, int(dst.y + hy) - ph / 2 - 1, pw + 2, ph + 2};
        SDL_Rect whole = {0, 0, bw, bh};
        SDL_IntersectRect(&part, &whole, &part);
    } else {
        const float a = float(key.degrees) * kDeg2Rad, c = std::cos(a), s = std::sin(a);
        const SDL_FPoint corner[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
        static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {{float(bw) * 0.5f + corner[k].x * c - corner[k].y * s,
                     float(bh) * 0.5f + corner[k].x * s + corner[k].y * c},
                    {255, 255, 255, 255},
                    uv[k]};
        static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, tex, v, 4, order, 6);
        part = inked(bw, bh);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    slot = {key, out, bw, bh, part};
    keptPixels_ += long(bw) * bh;
    return &slot;
}

void Painter::push(const SDL_FPoint px[4], SDL_Texture* tex, Color c) {
    // Wholly outside the view: nothing to draw, and no copy to make for it.
    const auto [left, right] = std::minmax({px[0].x, px[1].x, px[2].x, px[3].x});
    const auto [top, bottom] = std::minmax({px[0].y, px[1].y, px[2].y, px[3].y});
    if (right < 0 || bottom < 0 || left > float(width_) || top > float(height_)) return;
    SDL_Color col = toSdl(c);
    SDL_FRect dst;
    // SDL's software blitters copy an upright rectangle several times faster than its triangle
    // filler draws one; turned and mirrored quads go to the geometry batch.
    if (upright(px, dst)) {
        flush();
        if (tex && SDL_GetTextureUserData(tex) == whiteMark()) tex = nullptr;
        if (tex) {
            blit(fitted(tex, dst), dst, col);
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
