/*
 * Keeps the child "Patlama" hidden until the first trigger touch, which shows it, throws away what
 * is on the layer "Kotu" and starts the fade.
 */
#include "NukeSc.h"

#include "UcakSc.h"
#include "game/scenery/FadeBuyut.h"
#include "platform/physics/PhysicsWorld.h"

namespace tb {

void NukeSc::describe(TypeBuilder<NukeSc>& t) { t.field("DaireCapi", &NukeSc::DaireCapi).field("HIZ", &NukeSc::HIZ); }

void NukeSc::onCreate() { FadeBuyut::hazirla(object()); }

void NukeSc::onStart() {
    patlama = transform().find("Patlama");
    patlama->setActive(false);
}

void NukeSc::onTriggerEnter(Collider2D&) {
    // `patladi` is never cleared, so further touches during the fade do nothing.
    if (patladi) return;
    // The plane drops nothing while this flag is set; clearing it lets its next trigger release
    // another nuke.
    find("Ucak")->getComponent<UcakSc>()->Bombaladi = false;
    patladi = true;
    patlama->setActive(true);
    const uint32_t kotu = PhysicsWorld::current().layerMask("Kotu");
    blast_.throwAway(transform().position().xy(), DaireCapi, kotu, 0.2f, HIZ, 5 * HIZ, "Kotu");
    FadeBuyut::solar(object(), 10);
}

void NukeSc::onStep() {
    if (transform().position().y < -10) object().setActive(false);
}

}  // namespace tb
