/*
 * Frees the pixel surface together with the sprite holding it.
 */
#include "Assets.h"

#include <SDL.h>

namespace tb {

Sprite::~Sprite() {
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace tb
