#pragma once
#include <box2d/b2_math.h>

#include "../core/Math.h"
#include "../core/Transform.h"

// Conversions between the engine's vectors and Box2D's, and cheap world placement reads for the
// per-step sync (most bodies sit on root objects, whose world placement is their local one).
namespace tb::physics {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Vec3 worldPosition(const Transform& t) { return t.parentObject() ? t.position() : t.localPosition(); }
inline Vec2 worldXY(const Transform& t) { return worldPosition(t).xy(); }

}  // namespace tb::physics
