/*
 * Reveals a set of hidden pieces on the first hit by an object tagged "Kotu". onCreate gathers the
 * pieces and their starting places, a hit shows them there and plays the sound, and sacti blocks
 * further hits until ICEreset, run by onEnable, hides them again.
 */
#include "iceCream.h"

#include "game/level/SesCal.h"
#include "platform/physics/Collision2D.h"

namespace tb {

void iceCream::describe(TypeBuilder<iceCream>& t) {
    t.field("KirilmaSesi", &iceCream::KirilmaSesi)
        .method("ICEreset", &iceCream::ICEreset).method("ICEaktif", &iceCream::ICEaktif);
}

void iceCream::onCreate() {
    iceDizisi.clear();
    icePos.clear();
    for (SceneObject* c : transform().children())
        if (c->name.find("icer") != std::string::npos) {
            iceDizisi.push_back(c->ref());
            // Pushed together with the reference, so index i means the same piece in both lists;
            // the loops in ICEreset and ICEaktif count on that.
            icePos.push_back(c->transform().localPosition());
        }
    for (const Ref<SceneObject>& parca : iceDizisi) parca->setActive(false);
}

void iceCream::onEnable() { ICEreset(); }

void iceCream::ICEreset() {
    if (iceDizisi.size() < kEnAz) return;
    for (size_t i = 0; i < iceDizisi.size(); ++i) {
        iceDizisi[i]->setActive(false);
        iceDizisi[i]->transform().setLocalPosition(icePos[i]);
        sacti = false;
    }
}

void iceCream::ICEaktif() {
    if (iceDizisi.size() < kEnAz) return;
    for (size_t i = 0; i < iceDizisi.size(); ++i) {
        iceDizisi[i]->setActive(true);
        iceDizisi[i]->transform().setLocalPosition(icePos[i]);
    }
}

void iceCream::onCollisionEnter(const Collision2D& c) {
    if (sacti || !c.object || c.object->tag != "Kotu") return;
    ICEaktif();
    sesCal(KirilmaSesi, transform().position());
    sacti = true;
}

}  // namespace tb
