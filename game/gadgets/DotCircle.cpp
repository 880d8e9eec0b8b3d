/*
 * Makes a ring of dot copies once, then shows or hides them through their active flags. References
 * whose dot is gone are skipped.
 */
#include "DotCircle.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"

namespace tb {

void DotCircle::build(SceneObject& gadget, const SceneObject& dot, float radius) {
    dots_.clear();
    dots_.reserve(kDots);
    // Stepping the angle in single precision is what gives exactly 32 dots, the last at 6.2.
    for (float a = 0; a < 6.2831855f && int(dots_.size()) < kDots; a += 0.2f) {
        Ref<SceneObject> d = engine().instantiate(dot, &gadget);
        const int i = int(dots_.size());
        d->name = "dairesel_" + std::to_string(i);
        const Vec3 c = gadget.transform().position();
        // Dot 1 at radius 1.5 has the angle 0.2 and sits at about (1.47, 0.30) from the gadget.
        d->transform().setPosition({c.x + radius * std::cos(a), c.y + radius * std::sin(a), 0});
        // Hiding every second dot at the start makes blink() swap the two halves of the ring.
        if (i % 2 == 0) d->setActive(false);
        dots_.push_back(d);
    }
}

void DotCircle::blink() {
    for (auto& d : dots_)
        if (d) d->setActive(!d->activeInHierarchy());
}

void DotCircle::hideAll() {
    for (auto& d : dots_)
        if (d) d->setActive(false);
}

}  // namespace tb
