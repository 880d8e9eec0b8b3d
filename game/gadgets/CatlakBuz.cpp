/*
 * Keeps the pieces hidden as children of the ice until a snowball touches it, then lets them loose
 * and hides the ice. The touch alone is enough; the ball's speed is not checked.
 */
#include "CatlakBuz.h"

#include "game/level/SesCal.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tb {

void CatlakBuz::describe(TypeBuilder<CatlakBuz>& t) {
    t.field("Parcalar", &CatlakBuz::Parcalar).field("KirilmaSesi", &CatlakBuz::KirilmaSesi);
}

void CatlakBuz::onStart() {
    // Four slots, whatever the ice holds: extra children stay part of the ice, missing ones are skipped.
    Parcalar.assign(kParcaSayisi, {});
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size() && i < Parcalar.size(); ++i) {
        Parcalar[i] = children[i]->ref();
        children[i]->setActive(false);
    }
}

void CatlakBuz::onTriggerEnter(Collider2D& c) {
    const std::string& tag = c.object().tag;
    if (Catladi || (tag != "KartopAktif" && tag != "temp")) return;
    // One sign serves both axes: a ball to the right gives -1, so b = 3 sends a piece off at (-3,
    // -3); any other ball gives 1 and (3, 3).
    float s = c.transform().position().x > transform().position().x ? -1.f : 1.f;
    for (const Ref<SceneObject>& slot : Parcalar) {
        SceneObject* parca = slot.get();
        if (!parca) continue;
        float b = float(engine().random().range(0, 5));
        parca->setActive(true);
        parca->getComponent<Rigidbody2D>()->setVelocity({s * b, s * b});
        // The piece must leave the ice before the ice is switched off below, or it would be hidden
        // along with it.
        parca->transform().setParent(nullptr, true);
    }
    sesCal(KirilmaSesi, transform().position());
    Catladi = true;
    object().setActive(false);
}

}  // namespace tb
