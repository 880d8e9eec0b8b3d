/*
 * Moves the object along x from the game clock, keeping the starting y and z, until the scheduled
 * Bitir removes the behaviour.
 */
#include "FadeTitre.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace tb {

void FadeTitre::describe(TypeBuilder<FadeTitre>& t) {
    t.field("Aralik", &FadeTitre::Aralik)
        .field("Hiz", &FadeTitre::Hiz)
        .field("islemSuresi", &FadeTitre::islemSuresi)
        .method("Bitir", &FadeTitre::Bitir);
}

void FadeTitre::onStart() {
    Vec3 p = transform().position();
    // The starting point is the middle of the swing: x = 2 with Aralik 0.4 runs from 1.8 to 2.2.
    ilkYer = {p.x - 0.5f * Aralik, p.y, p.z};
    invoke("Bitir", islemSuresi);
}

float FadeTitre::salinim(double t) const {
    // A swing of no width stands still (and must not divide by zero).
    if (Aralik <= 0) return 0;
    double span = 2.0 * Aralik;
    double r = std::fmod(t * Hiz, span);
    // fmod keeps the sign of its first argument, so a negative Hiz needs this shift.
    if (r < 0) r += span;
    // With Aralik 0.4, r = 0.2 and r = 0.6 both give 0.2, once going out and once coming back.
    return float(Aralik - std::fabs(r - Aralik));
}

void FadeTitre::onFrame() {
    transform().setPosition({ilkYer.x + salinim(engine().time().time), ilkYer.y, ilkYer.z});
}

void FadeTitre::Bitir() { object().removeComponent(*this); }

}  // namespace tb
