/*
 * Runs a ball's melt as a wait followed by shrinking. Enabling starts the KartopErit timer, which
 * sets Basladi; onStep then shrinks the ball until it is small enough to switch off, and Yoket
 * ends the melt at any stage.
 */
#include "KartopEriyor.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace tb {

void KartopEriyor::describe(TypeBuilder<KartopEriyor>& t) { t.method("Yoket", &KartopEriyor::Yoket); }

void KartopEriyor::Ekle(SceneObject& ball) {
    if (Ref<KartopEriyor> k = ball.getComponent<KartopEriyor>()) {
        // Switching off first makes the next line a real change of state, so onEnable runs and the
        // full wait starts again.
        k->Yoket();
        k->setEnabled(true);
    } else {
        ball.addComponent<KartopEriyor>();
    }
}

KartopEriyor* KartopEriyor::Tasiyan(const SceneObject& ball) {
    KartopEriyor* k = ball.getComponent<KartopEriyor>().get();
    return k && k->enabled() ? k : nullptr;
}

void KartopEriyor::onEnable() {
    hedefScale = {0.1f, 0.1f, 0.1f};
    Basladi = false;
    startRoutine(KartopErit(BeklemeSuresi));
}

Routine KartopEriyor::KartopErit(float sure) {
    co_await wait(sure);
    Basladi = true;
}

void KartopEriyor::onStep() {
    if (!Basladi) return;
    float t = clamp01(ErimeHIZI * engine().time().deltaTime);
    Transform& tr = transform();
    // Each step covers a share of the remaining distance to 0.1, so that size is approached but
    // not met; the cut at 0.2 ends the melt, roughly 2.2 seconds after shrinking begins.
    tr.setLocalScale(lerp(tr.localScale(), hedefScale, t));
    if (tr.localScale().x < 0.2f) {
        object().setActive(false);
        tr.setLocalScale({1, 1, 1});
        Yoket();
    }
}

void KartopEriyor::dumpExtra(nlohmann::json& j) const {
    j["enabled"] = enabled();
    j["melting"] = Basladi;
}

void KartopEriyor::Yoket() {
    stopRoutines();
    Basladi = false;
    setEnabled(false);
}

}  // namespace tb
