#pragma once
#include <string_view>

#include "platform/core/Math.h"

namespace tb {

// A burst of one of the level's shared particle effects (children of "Kontroller": "VurusPufu"
// the puff of a hard hit, "Nakavt" the stars of a knock-out) at a world point. The particles
// live in the world, so one effect serves every hit. A scene without the effect shows nothing.
void efektPatlat(std::string_view efekt, Vec2 at, int count);

// The point kept `margin` inside the main camera's view, so an effect at a border is seen.
Vec2 gorusIcinde(Vec2 at, float margin);

}  // namespace tb
