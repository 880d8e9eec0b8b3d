#pragma once
#include "Collider2D.h"

namespace tb {

// A circle of `radius` around the offset; a non-uniform scale uses its larger axis.
class CircleCollider2D : public Collider2D {
public:
    static void describe(TypeBuilder<CircleCollider2D>& t) {
        describeCommon(t);
        t.field("radius", &CircleCollider2D::radius, Range{0, kMaxPhysicsLength});
    }
    Watched<float> radius = 0.5f;

    Bounds bounds() const override;

protected:
    bool contains(Vec2 worldPoint) const override;
    bool isCircle() const override { return true; }
    bool shapeInto(b2Shape& shape, const Placement& p) const override;
    bool takeGeometryChange() override;

private:
    float worldRadius() const;
    float placedRadius_ = 0;
};

}  // namespace tb
