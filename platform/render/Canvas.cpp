/*
 * Climbs from an object through its parents to the first active, enabled camera-space canvas,
 * passing over any that are disabled or not camera-space.
 */
#include "Canvas.h"

#include "../core/SceneObject.h"

namespace tb {

const Canvas* Canvas::enclosing(const SceneObject& o) {
    if (live_ == 0) return nullptr;
    for (const SceneObject* p = &o; p; p = p->transform().parentObject())
        for (auto& c : p->components())
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get()))
                if (canvas->cameraSpace && canvas->isActiveAndEnabled()) return canvas;
    return nullptr;
}

}  // namespace tb
