#include "DeadEnd.h"

#include "TombikMainSc.h"
#include "platform/physics/Collider2D.h"

namespace tb {

void DeadEnd::onStart() {
    if (Ref<SceneObject> main = find("TombikMain")) TombikmainSC = main->getComponent<TombikMainSc>();
}

void DeadEnd::onTriggerEnter(Collider2D& other) {
    SceneObject& entering = other.object();
    // A scene without a level state still loses what falls out of it.
    if (entering.tag == "Kotu")
        if (TombikMainSc* state = TombikmainSC.get()) state->KotuAzalt();
    entering.setActive(false);
}

}  // namespace tb
