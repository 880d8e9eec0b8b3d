/*
 * Fires shared particle effects at a point and keeps such points within the camera's view.
 */
#include "Efekt.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace tb {

void efektPatlat(std::string_view efekt, Vec2 at, int count) {
    Ref<SceneObject> kontroller = Engine::current().find("Kontroller");
    if (!kontroller) return;
    Ref<SceneObject> o = kontroller->transform().find(efekt);
    Ref<ParticleSystem> p = o ? o->getComponent<ParticleSystem>() : Ref<ParticleSystem>{};
    if (!p) return;
    o->transform().setPosition({at.x, at.y, 0});
    p->emit(count);
}

Vec2 gorusIcinde(Vec2 at, float margin) {
    Ref<Camera> cam = Camera::main();
    if (!cam) return at;
    const Vec3 c = cam->transform().position();
    // The margin must not exceed either half extent, since std::clamp needs its low bound at or
    // below its high one. With the centre at 0, half width 8 and margin 1, x = 10 becomes 7.
    const Vec2 half = cam->halfExtents();
    return {std::clamp(at.x, c.x - half.x + margin, c.x + half.x - margin),
            std::clamp(at.y, c.y - half.y + margin, c.y + half.y - margin)};
}

}  // namespace tb
