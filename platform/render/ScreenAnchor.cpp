#include "ScreenAnchor.h"

#include "../core/SceneObject.h"
#include "Camera.h"
#include "Canvas.h"

namespace tb {

Vec2 ScreenAnchor::point(const Camera& cam) const {
    const Vec2 half = cam.halfExtents();
    return cam.transform().position().xy() + Vec2{(2 * anchor.x - 1) * half.x, (2 * anchor.y - 1) * half.y};
}

const ScreenAnchor* ScreenAnchor::enclosing(const SceneObject& o, const SceneObject* top) {
    if (live_ == 0) return nullptr;
    for (const SceneObject* p = &o; p; p = p->transform().parentObject()) {
        for (auto& c : p->components())
            if (auto* a = dynamic_cast<const ScreenAnchor*>(c.get()))
                if (a->isActiveAndEnabled()) return a;
        if (p == top) break;
    }
    return nullptr;
}

// After the frame's hooks, so whatever placed the object on its first frame has done so.
void ScreenAnchor::onAfterFrame() {
    if (Canvas::enclosing(object())) return;  // the canvas draws it from the anchor
    Ref<Camera> cam = Camera::main();
    if (!cam) return;
    const Vec2 p = point(*cam);
    const Vec3 pos = transform().position();
    if (!pinned_) {
        pinned_ = true;
        offset_ = pos.xy() - p;
    } else if (p.x != lastPoint_.x || p.y != lastPoint_.y) {
        const Vec2 to = p + offset_;
        transform().setPosition({to.x, to.y, pos.z});
    }
    lastPoint_ = p;
}

}  // namespace tb
