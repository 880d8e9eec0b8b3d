/*
 * Gives a circle to queries and to Box2D, which both scale the radius by the larger axis, one from
 * the live transform and the other from the placement.
 */
#include "CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>

#include "../core/Transform.h"
#include "PhysicsMath.h"

namespace tb {

float CircleCollider2D::worldRadius() const {
    Vec3 s = transform().lossyScale();
    // Radius 0.5 at scale (2, -3) gives 1.5.
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

Bounds CircleCollider2D::bounds() const {
    float r = worldRadius();
    return {transform().transformPoint(Vec3(offset)).xy(), {r, r}};
}

bool CircleCollider2D::contains(Vec2 worldPoint) const {
    float r = worldRadius();
    // Without the r > 0 test, a circle of no size would still contain its own center.
    return r > 0 && distance(worldPoint, transform().transformPoint(Vec3(offset)).xy()) <= r;
}

bool CircleCollider2D::shapeInto(b2Shape& shape, const Placement& p) const {
    float r = std::fabs(radius) * std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
    // Leaves before the shape is written; reshape then drops the fixture.
    if (r < kMinExtent) return false;
    auto& c = static_cast<b2CircleShape&>(shape);
    c.m_p = physics::toB2(place(p, offset));
    c.m_radius = r;
    return true;
}

bool CircleCollider2D::takeGeometryChange() {
    if (radius == placedRadius_) return false;
    placedRadius_ = radius;
    return true;
}

}  // namespace tb
