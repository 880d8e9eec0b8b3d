#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "../content/Assets.h"
#include "../core/Math.h"
#include "FontCache.h"

namespace tb {

class Transform;

// A line or block of text rasterised once, kept until its text, font or pixel size changes.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    std::string text, fontFile;
    int pixelSize = 0, align = 0;
    const void* painter = nullptr;  // the painter that frees the texture
    TextImage() = default;
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;
    ~TextImage();
};

// Drawing primitives over one SDL renderer, in world units through the view of one camera.
// It owns every texture it makes (sprite textures sit in Sprite::texture, label textures in
// TextImage) and frees them when it goes, so nothing outlives the renderer they belong to.
// Turned quads that share a texture are batched into one geometry call.
class Painter {
public:
    explicit Painter(SDL_Renderer* r);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }

    // The view for this frame: the camera's centre and scale, and the screen's size in pixels.
    void setView(Vec2 center, float pixelsPerUnit, int width, int height);
    // Extra shift of what is drawn next (the camera-space interface), then a growth by `zoom`
    // about the world point `about`.
    void setShift(Vec2 s, Vec2 about = {}, float zoom = 1) {
        shift_ = s;
        about_ = about;
        zoom_ = zoom;
    }
    float pixelsPerUnit() const { return ppu_ * zoom_; }
    // Pixel of a world point, top-left origin as SDL draws.
    SDL_FPoint toPixels(Vec2 world) const;

    // The sprite's texture, made from its surface on first use; null without a surface.
    SDL_Texture* texture(const SpriteRef& s);
    // Fills the image with the text at the pixel size unless it already shows exactly that.
    // align: 0 left, 1 centre, 2 right (for the lines of a multi-line text).
    bool text(std::shared_ptr<TextImage>& image, const std::string& text, const std::string& fontFile, int pixelSize,
              int align);

    // A textured quad: the texture's left edge at local x0, right at x1, bottom at y0, top at
    // y1, through the transform (x0 > x1 mirrors it). A null texture fills it with the colour.
    void quad(const Transform& t, float x0, float y0, float x1, float y1, SDL_Texture* tex, Color c);
    // An upright quad centred on a world point (particles).
    void quad(Vec2 center, Vec2 halfSize, SDL_Texture* tex, Color c);
    void flush();

private:
    void push(const SDL_FPoint corners[4], SDL_Texture* tex, Color c);
    static bool upright(const SDL_FPoint corners[4], SDL_FRect& dst);
    bool quarterTurned(const SDL_FPoint corners[4], SDL_Texture* tex, SDL_Color c);
    // A turned textured rectangle drawn as an upright copy of the picture turned once (per
    // degree) and kept; false where that cannot stand in for it.
    bool turned(const SDL_FPoint corners[4], SDL_Texture* tex, SDL_Color c);
    // The texture to blit upright into dst: a sprite's kept copy at that size, or the texture.
    SDL_Texture* fitted(SDL_Texture* tex, const SDL_FRect& dst);
    // Blits the texture (or its part) upright, tinted; an opaque one at full alpha is copied.
    void blit(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color c, const SDL_Rect* part = nullptr);
    // Sprite textures carry this painter's mark (one past it for an opaque picture, two past it
    // for a plain white one).
    void* opaqueMark() { return reinterpret_cast<char*>(this) + 1; }
    void* whiteMark() { return reinterpret_cast<char*>(this) + 2; }
    bool isSprite(SDL_Texture* t) {
        void* m = SDL_GetTextureUserData(t);
        return m == this || m == opaqueMark() || m == whiteMark();
    }

    SDL_Renderer* renderer_;
    FontCache fonts_;
    Vec2 center_, shift_, about_;
    float zoom_ = 1;
    float ppu_ = 1;
    int width_ = 0, height_ = 0;

    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;

    // Sprites resampled or turned once and kept, by picture, turn and drawn size, in a fixed
    // open-addressed table so drawing never allocates; a full table or pixel budget starts over.
    struct Key {
        SDL_Texture* source = nullptr;
        int degrees = 0;        // clockwise on screen
        bool exact = false;     // a whole quarter turn (or none) filling its box; else turned with a margin
        bool mirrored = false;  // flipped top to bottom before the turn
        float drawnWidth = 0, drawnHeight = 0;  // the picture's size as drawn, before the turn
        bool operator==(const Key&) const = default;
    };
    struct Kept {
        Key key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SDL_Rect part{};  // what of it holds the picture
    };
    // The kept copy for key (bw x bh pixels), or null: not made yet (an exact copy is made when
    // asked for a second time) or not to be kept.
    const Kept* kept(const Key& key, int bw, int bh);
    const Kept* make(Kept& slot, const Key& key, int bw, int bh);
    void clearKept();
    SDL_Rect inked(int w, int h);
    std::vector<Kept> kept_;
    std::vector<Uint32> scratch_;  // a kept copy's pixels, read back once to find its ink
    long keptPixels_ = 0;
    bool software_ = false;  // a GPU turns and scales pictures for free: there the triangles are the way
    bool keep_ = false;      // copies are kept: the software renderer, blitting pixel for pixel

    std::vector<std::weak_ptr<const Sprite>> sprites_;  // sprites whose texture slot this painter filled
    std::vector<std::weak_ptr<TextImage>> texts_;
};

}  // namespace tb
