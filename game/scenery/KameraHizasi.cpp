#include "KameraHizasi.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace tb {

namespace {

// Kept from fit to fit, so that a fit in play (a button) makes nothing on the heap.
struct Scratch {
    std::vector<SceneObject*> markers;
    std::vector<Vec3> points;
    Scratch() {
        markers.reserve(64);
        points.reserve(64);
    }
} gScratch;

}  // namespace

void KameraHizasi::InvisiblePoints(std::vector<Vec3>& out) {
    gScratch.markers.clear();
    engine().findAllWithTag("KameraAyar", gScratch.markers);
    out.clear();
    for (SceneObject* m : gScratch.markers) out.push_back(m->transform().position());
}

bool KameraHizasi::AreVisible(const std::vector<Vec3>& points) {
    const Camera& cam = *Camera::main();
    const float w = float(cam.pixelWidth()), h = float(cam.pixelHeight());
    for (const Vec3& p : points) {
        const Vec3 s = cam.worldToScreen(p);
        if (s.x >= 0 && s.x < w && s.y > 0 && s.y < h) return true;
    }
    return false;
}

bool KameraHizasi::KameraHizala(int iterations, float distanceMultiplier, const std::function<void(int, bool)>& adim) {
    std::vector<Vec3>& points = gScratch.points;
    InvisiblePoints(points);
    if (points.empty()) return false;
    Camera& cam = *Camera::main();
    for (int i = 0; i < iterations; ++i) {
        const bool gorunur = AreVisible(points);
        if (adim) adim(i, gorunur);
        if (!gorunur)
            cam.orthographicSize += distanceMultiplier;
        else if (cam.orthographicSize - distanceMultiplier >= distanceMultiplier * 0.5f)
            // A marker at the very centre never leaves the view; zooming on would shrink the view
            // to nothing and turn it inside out, so the size stays half a step above zero.
            cam.orthographicSize -= distanceMultiplier;
    }
    return true;
}

}  // namespace tb
