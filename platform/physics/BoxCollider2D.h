#pragma once
#include "Collider2D.h"

namespace tb {

// A rectangle of `size` around the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    static void describe(TypeBuilder<BoxCollider2D>& t) {
        describeCommon(t);
        t.field("size", &BoxCollider2D::size, Range{-kMaxPhysicsLength, kMaxPhysicsLength});
    }
    Watched<Vec2> size{Vec2{1, 1}};

    Bounds bounds() const override;

protected:
    bool contains(Vec2 worldPoint) const override;
    bool shapeInto(b2Shape& shape, const Placement& p) const override;
    bool takeGeometryChange() override;

private:
    Vec2 placedSize_;
};

}  // namespace tb
