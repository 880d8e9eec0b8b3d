/*
 * Finds a bad guy's shield, handles contacts and bursts the knock-out stars, keeping no state of
 * its own. The caller holds the shield reference and flag: it fills them from kalkan at start and
 * passes both by reference to carpti, which clears the flag.
 */
#include "KotuCarpma.h"

#include "Efekt.h"
#include "KontrolerSc.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb::KotuCarpma {

namespace {
const Vec2 kShieldLaunch{0, 3};
constexpr float kNakavtPayi = 1.0f;  // how far inside the view the stars burst
constexpr int kNakavtYildiz = 18;
}

Ref<SceneObject> kalkan(const Transform& kotu) {
    for (SceneObject* child : kotu.children())
        if (child->name == "kalkan") {
            if (!child->getComponent<Rigidbody2D>()) child->addComponentOff<Rigidbody2D>();
            return child->ref();
        }
    return {};
}

void nakavt(const SceneObject& kotu) {
    if (kotu.destroyed()) return;
    efektPatlat("Nakavt", gorusIcinde(kotu.transform().position().xy(), kNakavtPayi), kNakavtYildiz);
}

void carpti(SceneObject& kotu, Ref<SceneObject>& KalKan, bool& kalkanvar, const Collision2D& c, float sesHizi, int sesNo) {
    if (kalkanvar) {
        KalKan->transform().setParent(nullptr, true);
        KalKan->switchOn<Rigidbody2D>()->setVelocity(kShieldLaunch);
        kotu.getComponent<Rigidbody2D>()->setKinematic(false);
        // Clearing the flag makes this branch run once; the contact that breaks the shield returns
        // without a hit sound.
        kalkanvar = false;
        return;
    }
    Rigidbody2D* other = c.rigidbody.get();
    if (!other) return;
    Vec2 v = other->velocity();
    // With sesHizi 2, a speed of 1.9 is silent and 2 sounds. The squared test keeps a resting body
    // silent even at a threshold of 0.
    if (v.sqrLength() < 1e-10f || v.length() < sesHizi) return;
    Engine::current().find("Kontroller")->getComponent<KontrolerSc>()->SesVer(sesNo);
}

}  // namespace tb::KotuCarpma
