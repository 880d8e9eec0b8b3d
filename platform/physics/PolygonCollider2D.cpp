/*
 * Turns an outline of points into a Box2D polygon and answers point tests on the outline itself.
 * takeGeometryChange notices new points, and shapeInto refuses outlines too small or too flat to
 * build.
 */
#include "PolygonCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>

#include "../core/Transform.h"
#include "PhysicsMath.h"

namespace tb {

namespace {
// Box2D welds points closer than half its slop and gives up on a flat outline.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;
}  // namespace

Bounds PolygonCollider2D::bounds() const { return boundsOf(points->data(), points->size()); }

bool PolygonCollider2D::contains(Vec2 worldPoint) const {
    Vec3 s = transform().lossyScale();
    // A zero scale flattens the outline and has no inverse.
    if (s.x == 0 || s.y == 0 || points->size() < 3) return false;
    Vec2 l = transform().inverseTransformPoint(Vec3(worldPoint)).xy() - offset;
    bool inside = false;
    for (size_t i = 0, j = points->size() - 1; i < points->size(); j = i++) {
        Vec2 a = points.get()[i], b = points.get()[j];
        // Each edge crossed by a ray towards +x flips the answer. In the default square the point
        // (0, 0) crosses just the right edge, at 0.5, so it is inside. The first test also rules
        // out level edges, which would divide by zero.
        if ((a.y > l.y) != (b.y > l.y) && l.x < (b.x - a.x) * (l.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool PolygonCollider2D::shapeInto(b2Shape& shape, const Placement& p) const {
    size_t n = points->size();
    if (n < 3 || n > kMaxPoints) return false;
    b2Vec2 v[kMaxPoints];
    for (size_t i = 0; i < n; ++i) v[i] = physics::toB2(place(p, points.get()[i] + offset));
    int unique = 0;
    float twiceArea = 0;
    for (size_t i = 0; i < n; ++i) {
        bool welded = false;
        for (size_t j = 0; j < i && !welded; ++j) welded = b2DistanceSquared(v[i], v[j]) < kWeld * kWeld;
        unique += welded ? 0 : 1;
        for (size_t j = 1; j < i; ++j) twiceArea = std::max(twiceArea, std::fabs(b2Cross(v[j] - v[0], v[i] - v[0])));
    }
    // The cross products are doubled areas of triangles from the first point, hence the factor 2.
    // Points on one line give 0 and are refused.
    if (unique < 3 || twiceArea < 2 * kMinArea) return false;
    static_cast<b2PolygonShape&>(shape).Set(v, int(n));
    return true;
}

bool PolygonCollider2D::takeGeometryChange() {
    if (points.get() == placedPoints_) return false;
    // Stored before the count check, so a bad outline is reported once per change.
    placedPoints_ = points;
    if (points->size() < 3 || points->size() > kMaxPoints)
        contentError("needs 3 to " + std::to_string(kMaxPoints) + " points, has " + std::to_string(points->size()));
    return true;
}

}  // namespace tb
