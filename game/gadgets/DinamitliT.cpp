/*
 * Sets off a blast once, on the first touch by an object not named as a bouncer. Speed, layer and
 * tag of the touching object play no part.
 */
#include "DinamitliT.h"

#include "game/scenery/FadeBuyut.h"
#include "platform/physics/Collider2D.h"

namespace tb {

void DinamitliT::describe(TypeBuilder<DinamitliT>& t) {
    t.field("DaireCapi", &DinamitliT::DaireCapi).field("HIZ", &DinamitliT::HIZ);
}

void DinamitliT::onCreate() { FadeBuyut::hazirla(object()); }

void DinamitliT::onStart() {
    patlama = transform().find("Patlama");
    patlama->setActive(false);
}

void DinamitliT::onTriggerEnter(Collider2D& c) {
    // The name is searched for the word, not compared whole, so "lastik2" is spared too.
    if (c.object().name.find("lastik") != std::string::npos || patladi) return;
    patladi = true;
    patlama->setActive(true);
    blast_.throwAway(transform().position().xy(), DaireCapi, Blast::kParcalar, 0.2f, HIZ, 5 * HIZ);
    FadeBuyut::solar(object(), 10);
}

}  // namespace tb
