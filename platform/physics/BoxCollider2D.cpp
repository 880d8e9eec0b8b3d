/*
 * Gives a rectangle to queries and to Box2D: bounds and contains read the live transform, while
 * shapeInto builds from the placement that the base class's sync passes in.
 */
#include "BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include "../core/Transform.h"
#include "PhysicsMath.h"

namespace tb {

Bounds BoxCollider2D::bounds() const {
    Vec2 h = size.get() * 0.5f;
    const Vec2 corners[] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    return boundsOf(corners, 4);
}

bool BoxCollider2D::contains(Vec2 worldPoint) const {
    Vec3 s = transform().lossyScale();
    // A flattened box has no inside, and a zero scale has no inverse to map the point back with.
    if (s.x == 0 || s.y == 0) return false;
    Vec2 l = transform().inverseTransformPoint(Vec3(worldPoint)).xy() - offset;
    return std::fabs(l.x) <= std::fabs(size->x) * 0.5f && std::fabs(l.y) <= std::fabs(size->y) * 0.5f;
}

bool BoxCollider2D::shapeInto(b2Shape& shape, const Placement& p) const {
    // Size and scale may be negative: width 2 at scale -3 gives half-width 3.
    float hx = std::fabs(size->x * p.scale.x) * 0.5f, hy = std::fabs(size->y * p.scale.y) * 0.5f;
    if (hx < kMinExtent || hy < kMinExtent) return false;
    static_cast<b2PolygonShape&>(shape).SetAsBox(hx, hy, physics::toB2(place(p, offset)), p.angle * kDeg2Rad);
    return true;
}

bool BoxCollider2D::takeGeometryChange() {
    if (size == placedSize_) return false;
    placedSize_ = size;
    return true;
}

}  // namespace tb
