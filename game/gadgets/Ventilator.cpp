/*
 * Measures the box of "Alan" once at start, scatters the flakes in it, then moves them by position
 * each step. The limits are world coordinates and are not measured again.
 */
#include "Ventilator.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace tb {

void Ventilator::onStart() {
    Flakes = {};
    for (SceneObject* c : transform().children())
        if (c->name == "Alan") {
            Bounds b = c->getComponent<Renderer>()->bounds();
            // Both pairs hold the larger limit first: a box centred on 0 with extents of 1 gives
            // `Xler` {0.9, -0.9} and `Yler` {1.1, -1.1}. Flakes thus stay inside the sides but
            // wrap just beyond top and bottom.
            Xler = {b.center.x + b.extents.x - 0.1f, b.center.x - b.extents.x + 0.1f};
            Yler = {b.center.y + b.extents.y + 0.1f, b.center.y - b.extents.y - 0.1f};
        }
    // Seven slots: a fan drawn with more flakes shows the first seven.
    size_t slot = 0;
    // A second pass, because a flake may be listed before "Alan" and needs the limits to be
    // placed.
    for (SceneObject* c : transform().children()) {
        if (c->name.find("flake") == std::string::npos || slot == Flakes.size()) continue;
        Flakes[slot++] = c->ref();
        c->transform().setPosition({rastgeleX(), engine().random().range(Yler.x, Yler.y), 0});
    }
}

float Ventilator::rastgeleX() { return engine().random().range(Xler.x, Xler.y); }

void Ventilator::onStep() {
    for (const Ref<SceneObject>& slot : Flakes) {
        SceneObject* flake = slot.get();
        // With fewer than seven flakes the remaining slots are empty.
        if (!flake) continue;
        Transform& t = flake->transform();
        Vec3 p = t.position();
        float x = p.x, y = p.y + FlakeHizi;
        if (y > Yler.x) {
            x = rastgeleX();
            y = Yler.y;
        }
        t.setPosition({x, y, p.z});
        t.setLocalRotation(t.localRotation() + 10);
    }
}

}  // namespace tb
