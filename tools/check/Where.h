#pragma once
#include <cstdio>
#include <string>

#include "platform/core/Math.h"

namespace tb {

// A world point as the checker's lines give it: "(x, y)" to the hundredth of a unit.
inline std::string at(Vec3 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", double(p.x), double(p.y));
    return buf;
}

}  // namespace tb
