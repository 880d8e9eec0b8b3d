/*
 * Arms a bomb with a blinking ring of dots and sets it off on a hard enough touch. onStart finds
 * the parts by child name and builds the ring; the trigger handler then checks layer, body and
 * speed in turn before it shows the explosion, plays the sound, throws the bodies and starts the
 * fade.
 */
#include "Bomba.h"

#include "game/level/KontrolerSc.h"
#include "game/scenery/FadeBuyut.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

void Bomba::describe(TypeBuilder<Bomba>& t) {
    t.field("DaireCapi", &Bomba::DaireCapi)
        .field("HIZ", &Bomba::HIZ)
        .field("PatlamaGO", &Bomba::PatlamaGO)
        .field("TrackGo", &Bomba::TrackGo)
        .field("PatlamaKuvveti", &Bomba::PatlamaKuvveti)
        .method("NoktaSondur", &Bomba::NoktaSondur);
}

void Bomba::onCreate() { FadeBuyut::hazirla(object()); }

void Bomba::onStart() {
    for (SceneObject* c : transform().children()) {
        if (c->name == "pat") PatlamaGO = c->ref();
        else if (c->name == "bombatrack") TrackGo = c->ref();
    }
    PatlamaGO->setActive(false);
    // build() only ever switches dots off, so the template is hidden after the copies are taken,
    // not before.
    TrackgOs.build(object(), *TrackGo, DaireCapi);
    TrackGo->setActive(false);
    invokeRepeating("NoktaSondur", 0.2f, 0.2f);
}

void Bomba::NoktaSondur() { TrackgOs.blink(); }

void Bomba::onTriggerEnter(Collider2D& c) {
    if (!Blast::onLayers(c.object().layer, Blast::kTetik) || patladi) return;
    TrackgOs.hideAll();
    Ref<Rigidbody2D> body = c.object().getComponent<Rigidbody2D>();
    if (!body) return;
    Vec2 v = body->velocity();
    // The first test turns away a body at rest even when PatlamaKuvveti is 0. At the default of 1,
    // a hit at (0.5, 0.5) has speed 0.71 and does nothing.
    if (v.sqrLength() < 1e-10f || v.length() < PatlamaKuvveti) return;

    patladi = true;
    PatlamaGO->setActive(true);
    find("Kontroller")->getComponent<KontrolerSc>()->SesVer(0);
    LMask = Blast::kParcalar;
    blast_.throwAway(transform().position().xy(), DaireCapi, LMask, 0.3f, HIZ, 3 * HIZ);
    FadeBuyut::solar(object(), 8);
}

}  // namespace tb
