/*
 * Centres its object on the main camera and scales it to the larger of two views, the present one
 * and the one that reaches the outermost markers, plus a margin on each side.
 */
#include "KarAlaniOranla.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace tb {

void KarAlaniOranla::onCreate() {
    Ref<Camera> cam = Camera::main();
    if (!cam) return;
    Vec2 half = cam->halfExtents();
    std::vector<SceneObject*> markers;
    engine().findAllWithTag("KameraAyar", markers);
    if (!markers.empty()) {
        const Vec2 c = cam->transform().position().xy();
        Vec2 box{0, 0};
        for (const SceneObject* m : markers) {
            const Vec2 p = m->transform().position().xy();
            box = {std::max(box.x, std::abs(p.x - c.x)), std::max(box.y, std::abs(p.y - c.y))};
        }
        // The fit ends the view at the markers: the tighter of the two sides decides, the other
        // shows more.
        const float aspect = cam->aspect();
        // Markers 3 across and 4 up from the camera at aspect 0.5 need max(4, 3 / 0.5) = 6 as half
        // height, and so 3 as half width.
        const float fitHalfHeight = std::max(box.y, box.x / aspect);
        half = {std::max(half.x, fitHalfHeight * aspect), std::max(half.y, fitHalfHeight)};
    }
    const Vec3 c = cam->transform().position();
    // Only x and y follow the camera; the object keeps its own depth.
    transform().setPosition({c.x, c.y, transform().position().z});
    transform().setLocalScale({2 * (half.x + Pay), 2 * (half.y + Pay), 1});
}

}  // namespace tb
