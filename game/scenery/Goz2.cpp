/*
 * Turns the child by a fixed angle each step, with Ters choosing the sign.
 */
#include "Goz2.h"

namespace tb {

void Goz2::describe(TypeBuilder<Goz2>& t) { t.field("Ters", &Goz2::Ters); }

void Goz2::onStart() { pupil = transform().find("goz"); }

void Goz2::onStep() {
    Transform& t = pupil->transform();
    t.setLocalRotation(t.localRotation() + (Ters ? kAci : -kAci));
}

}  // namespace tb
