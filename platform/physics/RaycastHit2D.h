#pragma once
#include "../core/Math.h"
#include "../core/Ref.h"

namespace tb {

class Collider2D;

// The first collider a line cast meets; empty (false) when it met none.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;         // surface normal at the hit, facing the start of the line
    float fraction = 0;  // 0 at the start of the line, 1 at its end
    explicit operator bool() const { return bool(collider); }
};

}  // namespace tb
