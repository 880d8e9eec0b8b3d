#pragma once
#include <vector>

#include "Collider2D.h"

namespace tb {

// An outline of 3 to 8 points in the object's local space. The physics world fills a concave
// outline out to its convex hull; the point test follows the outline itself.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr size_t kMaxPoints = 8;
    static void describe(TypeBuilder<PolygonCollider2D>& t) {
        describeCommon(t);
        t.field("points", &PolygonCollider2D::points, Range{-kMaxPhysicsLength, kMaxPhysicsLength});
    }
    Watched<std::vector<Vec2>> points{std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

    Bounds bounds() const override;

protected:
    bool contains(Vec2 worldPoint) const override;
    bool shapeInto(b2Shape& shape, const Placement& p) const override;
    bool takeGeometryChange() override;

private:
    std::vector<Vec2> placedPoints_;
};

}  // namespace tb
