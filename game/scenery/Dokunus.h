#pragma once
#include "platform/core/Math.h"

namespace tb {

class Input;

// Whether the pointer went down in this frame, and where on screen: the first touch when any
// finger is down (only in the frame it touched), otherwise the primary mouse button.
bool basildi(const Input& in, Vec2& ekranda);
// A screen point at depth 0 in the world, through the main camera.
Vec2 dunyaNoktasi(Vec2 ekranda);

}  // namespace tb
