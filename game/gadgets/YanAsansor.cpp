/*
 * Records the end markers at start, then each step steers the body by comparing its position and
 * velocity with them. The markers are children and ride along, so only their starting positions
 * can serve as fixed ends. Arrows light ahead of a turn and go back to the resting colour at it.
 */
#include "YanAsansor.h"

#include "AsansorOku.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace tb {

void YanAsansor::describe(TypeBuilder<YanAsansor>& t) {
    t.field("Hiz", &YanAsansor::Hiz).field("Aktif", &YanAsansor::Aktif);
}

void YanAsansor::onStart() {
    for (SceneObject* c : transform().children()) {
        if (c->name == "sol") ilkSol = c->transform().position();
        else if (c->name == "sag") ilkSag = c->transform().position();
        else if (c->name == "oksag") {
            SrSag = c->getComponent<SpriteRenderer>();
            // The resting colour comes from this arrow and is used for both.
            Defcol = SrSag->color;
        } else if (c->name == "oksol") {
            SrSol = c->getComponent<SpriteRenderer>();
            OklarVar = true;
        } else if (c->name == "disli") Disli = c->ref();
    }
    if (Aktif) object().getComponent<Rigidbody2D>()->setVelocity({-Hiz, 0});
}

void YanAsansor::onStep() {
    Rigidbody2D& body = *object().getComponent<Rigidbody2D>();
    auto x = [this] { return transform().position().x; };
    auto vx = [&body] { return body.velocity().x; };

    // A lift found standing while active, as after being switched back on, sets off to the right;
    // the end checks below can still reverse it.
    if (!Aktif) body.setVelocity({0, 0});
    else if (vx() == 0) body.setVelocity({Hiz, 0});

    // With "sol" at x = 2 the arrow lights below 2.5 and the turn comes below 2. Once the speed is
    // `Hiz` neither test passes, so the lift is not turned again while still beyond the marker.
    if (OklarVar && x() < ilkSol.x + 0.5f && vx() != Hiz) AsansorOku::yak(SrSag);
    if (Aktif && x() < ilkSol.x && vx() != Hiz) {
        body.setVelocity({Hiz, 0});
        if (OklarVar) AsansorOku::sondur(SrSag, Defcol);
    }
    if (OklarVar && x() > ilkSag.x - 0.5f && vx() != -Hiz) AsansorOku::yak(SrSol);
    if (Aktif && x() > ilkSag.x && vx() != -Hiz) {
        body.setVelocity({-Hiz, 0});
        if (OklarVar) AsansorOku::sondur(SrSol, Defcol);
    }
    // The gear is turned only while the lift is active.
    if (Aktif) AsansorOku::cevir(Disli);
}

}  // namespace tb
