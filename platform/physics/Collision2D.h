#pragma once
#include "../core/Math.h"
#include "../core/Ref.h"
#include "../core/SceneObject.h"

namespace tb {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;   // world position
    Vec2 normal;  // points from the other collider towards the receiving one
};

// What a behaviour learns when its collider starts touching a solid one, as seen from its side.
struct Collision2D {
    Ref<Collider2D> collider;   // the other collider
    Ref<SceneObject> object;    // the other collider's scene object
    Ref<Rigidbody2D> rigidbody; // the other collider's body; null for a static collider
    Vec2 relativeVelocity;      // the other body's velocity minus the receiver's, just before impact
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

}  // namespace tb
