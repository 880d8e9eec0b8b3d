#include "ScreenAnchor.h"

#include "../core/SceneObject.h"
#include "Camera.h"
#include "Canvas.h"
#include "SafeArea.h"

namespace tb {

Vec2 ScreenAnchor::point(const Camera& cam) const {
    const SafeArea& safe = SafeArea::current();
    if (safe.none()) return wholePoint(cam);
    const Vec2 p = safe.pixel(anchor, float(cam.pixelWidth()), float(cam.pixelHeight()));
    return cam.screenToWorld({p.x, p.y, 0}).xy();
}

Vec2 ScreenAnchor::wholePoint(const Camera& cam) const {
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

// After the frame's hooks, so whatever placed the object on its first frame has done so. A
// camera that zooms (its view grows on an unchanged screen) takes the object along at the same
// place and size on screen: its distance from the anchor's point and its scale grow with the
// view. A resized window keeps the world sizes, so the interface keeps its share of the height.
void ScreenAnchor::onAfterFrame() {
    Ref<Camera> cam = Camera::main();
    if (!cam) return;
    const Vec2 p = point(*cam);
    const float size = cam->viewSize();
    const int w = cam->pixelWidth(), h = cam->pixelHeight();
    const float k = lastSize_ > 0 && w == lastWidth_ && h == lastHeight_ ? size / lastSize_ : 1.f;
    zoom_ *= k;
    lastSize_ = size;
    lastWidth_ = w;
    lastHeight_ = h;
    if (Canvas::enclosing(object())) return;  // the canvas draws it from the anchor
    Transform& t = transform();
    const Vec3 pos = t.position();
    if (!pinned_) {
        // Laid out against the whole view; on a screen with a notch it moves in with its point.
        pinned_ = true;
        offset_ = pos.xy() - wholePoint(*cam);
        if (const Vec2 to = p + offset_; to.x != pos.x || to.y != pos.y) t.setPosition({to.x, to.y, pos.z});
    } else if (p.x != lastPoint_.x || p.y != lastPoint_.y || k != 1) {
        offset_ = offset_ * k;
        const Vec2 to = p + offset_;
        t.setPosition({to.x, to.y, pos.z});
        if (k != 1) {
            const Vec3 s = t.localScale();
            t.setLocalScale({s.x * k, s.y * k, s.z});
        }
    }
    lastPoint_ = p;
}

}  // namespace tb
