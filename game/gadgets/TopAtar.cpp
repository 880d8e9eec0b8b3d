/*
 * Hides its ball child, hands it to the pool and remembers where it stood, then fires from the
 * pool on a repeating timer. The target point is fixed at start but the cannon's own position is
 * read at each shot, so a cannon that moves changes its line of fire.
 */
#include "TopAtar.h"

#include "game/level/SesCal.h"
#include "game/scenery/ZamanlaGizle.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

namespace {
constexpr int kToplar = 7;  // balls in the pool
}  // namespace

void TopAtar::describe(TypeBuilder<TopAtar>& t) {
    describePool(t);
    t.field("Aktif", &TopAtar::Aktif)
        .field("Zaman", &TopAtar::Zaman)
        .field("HIZ", &TopAtar::HIZ)
        .field("SilmeZamani", &TopAtar::SilmeZamani)
        .field("AtisSesi", &TopAtar::AtisSesi);
}

void TopAtar::onStart() {
    for (SceneObject* c : transform().children()) {
        if (c->name == "topatar2") continue;
        c->setActive(false);
        // With several candidates the last one is kept; the others stay hidden.
        Kardevi = c->ref();
    }
    ilkPos = Kardevi->transform().position();
    Kardevi->setActive(false);
    DepoNesnesi = Kardevi;
    startRoutine(Zamanla(Zaman));
    DepoDoldur("devtop", kToplar, true);
    // Every ball fired gets a hide timer of its own; their room is made now, not in play.
    Registry::instance().reserve<ZamanlaGizle>(2 * kToplar);
}

Routine TopAtar::Zamanla(float waitTime) {
    co_await wait(waitTime);
    // Starts the next wait before looking at `Aktif`, so the timer runs on while the cannon is off
    // and firing can resume.
    startRoutine(Zamanla(Zaman));
    if (Aktif) Firlat();
}

void TopAtar::Firlat() {
    Ref<SceneObject> top = DepodanAl();
    if (!top) return;
    Vec3 p = transform().position();
    top->setActive(true);
    top->transform().setPosition(p);
    // A reused ball may still carry the timer of its last flight; it gets a new one below.
    if (Ref<ZamanlaGizle> eski = top->getComponent<ZamanlaGizle>()) top->removeComponent(*eski);
    Rigidbody2D& body = *top->getComponent<Rigidbody2D>();
    body.gravityScale = 1;
    // Normalized, so the distance to the target does not affect speed: an offset of (3, 4) gives
    // (0.6, 0.8), and `HIZ` 3 makes it (1.8, 2.4).
    Vec2 d = Vec2{ilkPos.x - p.x, ilkPos.y - p.y}.normalized();
    body.setVelocity(d * HIZ);
    top->addComponent<ZamanlaGizle>()->Zaman = SilmeZamani;
    sesCal(AtisSesi, p);
}

}  // namespace tb
