#pragma once
#include <memory>
#include <string>

#include "../core/Math.h"

struct SDL_Surface;

namespace tb {

// A picture with its placement metadata; the renderer makes a texture from it on first use.
struct Sprite {
    std::string name;
    int width = 0, height = 0;  // pixels
    float ppu = 100;            // pixels per world unit
    Vec2 pivot{0.5f, 0.5f};     // normalized, from the bottom-left
    SDL_Surface* surface = nullptr;
    mutable void* texture = nullptr;  // owned by the renderer
    Vec2 size() const { return {width / ppu, height / ppu}; }
    ~Sprite();
};
using SpriteRef = std::shared_ptr<const Sprite>;

// A sound file known by name; the audio backend decodes it on first play.
struct AudioClip {
    std::string name;
    std::string file;
    mutable void* chunk = nullptr;  // owned by the audio backend
};
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace tb
