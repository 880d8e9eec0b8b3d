#include "WinterTekKar.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace tb {

void WinterTekKar::describe(TypeBuilder<WinterTekKar>& t) {
    t.field("ilkyeri", &WinterTekKar::ilkyeri).field("maxY", &WinterTekKar::maxY).field("sagsol", &WinterTekKar::sagsol);
}

void WinterTekKar::onEnable() { ilkyeri = transform().position().xy(); }

void WinterTekKar::onStep() {
    const Vec3 p = transform().position();
    // Without wind every flake sways with the same clock, so the snow moves as one.
    const float x = sagsol == 0 ? ilkyeri.x - 0.1f * std::sin(float(engine().time().time)) : p.x + sagsol;
    const float y = p.y - Hizi;
    transform().setPosition({x, y, 0});
    if (y < maxY) object().setActive(false);
}

}  // namespace tb
