/*
 * Freezes or frees the bodies in reach when a fast enough snowball touches the bomb. A body's
 * kinematic flag decides which: a loose one is held and given an ice shell, a held one is let go
 * and loses its shell. The shells come from a stock filled in onStart, and patladi blocks further
 * hits until Gizle clears it 2 s later.
 */
#include "BuzBomba.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

namespace {
constexpr int kKabukYedegi = 8;  // shells of ice made ready at the start; more are made as needed
}  // namespace

void BuzBomba::describe(TypeBuilder<BuzBomba>& t) {
    t.field("DaireCapi", &BuzBomba::DaireCapi)
        .field("HIZ", &BuzBomba::HIZ)
        .field("PatlamaKuvveti", &BuzBomba::PatlamaKuvveti)
        .method("NoktaSondur", &BuzBomba::NoktaSondur)
        .method("Gizle", &BuzBomba::Gizle);
}

void BuzBomba::onStart() {
    for (SceneObject* c : transform().children()) {
        if (c->name == "noktalli") TrackGo = c->ref();
        else if (c->name == "dondurucu") DaireGo = c->ref();
        else if (c->name == "buzz") BuzGo = c->ref();
    }
    DaireGo->setActive(false);
    BuzGo->setActive(false);
    // BuzGo is already hidden when the stock is copied from it; each shell is switched on when it
    // is used.
    kabuklar_.doldur(BuzGo, kKabukYedegi);
    TrackgOs.build(object(), *TrackGo, DaireCapi);
    TrackGo->setActive(false);
    invokeRepeating("NoktaSondur", 0.2f, 0.2f);
}

void BuzBomba::NoktaSondur() { TrackgOs.blink(); }

void BuzBomba::onTriggerEnter(Collider2D& c) {
    const std::string& tag = c.object().tag;
    if ((tag != "KartopAktif" && tag != "temp") || patladi) return;
    TrackgOs.hideAll();
    Ref<Rigidbody2D> ball = c.object().getComponent<Rigidbody2D>();
    if (!ball) return;
    Vec2 v = ball->velocity();
    if (v.sqrLength() < 1e-10f || v.length() < PatlamaKuvveti) return;

    patladi = true;
    LMask = Blast::kParcalar;
    for (const Ref<Rigidbody2D>& b : blast_.bodies(transform().position().xy(), DaireCapi, LMask)) {
        SceneObject& o = b->object();
        // Each shot flips the state: the first freezes a loose piece, the second frees it. The
        // continue below keeps a freed body from being frozen again in the same shot.
        if (b->isKinematic()) {
            b->setKinematic(false);
            // Destruction waits for the end of the frame, so the walk may go on over them.
            for (SceneObject* k : o.transform().children())
                if (k->name == "buzz") engine().destroy(*k);
            continue;
        }
        b->setKinematic(true);
        Ref<SceneObject> kabuk = kabuklar_.al();
        kabuk->transform().setParent(&o, false);
        kabuk->setActive(true);
        // The freeing branch finds the shell by this name among the body's children, so the name
        // and the parent must both be set.
        kabuk->name = "buzz";
        kabuk->transform().setPosition(o.transform().position());
    }
    DaireGo->setActive(true);
    invoke("Gizle", 2);
}

// Hiding the wave and arming the bomb again go together, so a ball that arrives while the wave
// shows cannot undo the freeze.
void BuzBomba::Gizle() {
    DaireGo->setActive(false);
    patladi = false;
}

}  // namespace tb
