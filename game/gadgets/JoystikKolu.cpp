#include "JoystikKolu.h"

#include "platform/physics/Rigidbody2D.h"

namespace tb {

void JoystikKolu::onStart() {
    for (SceneObject* c : transform().children()) {
        if (c->name == "Hedef") Hedef = c->transform().position();
        else if (c->name == "Orta") Orta = c->ref();
    }
}

void JoystikKolu::onStep() {
    if (Tetik || Orta->transform().position().x <= Hedef.x) return;
    // Set first: a holder built without its piece is one logged error, not one every step.
    Tetik = true;
    SceneObject* parent = transform().parentObject();
    Ref<SceneObject> grandparent;
    if (parent && parent->transform().parentObject()) grandparent = parent->transform().parentObject()->ref();
    for (SceneObject* c : grandparent->transform().children())
        if (c->name == "JoystiSag" || c->name == "JoystiSol")
            c->transform().child(0)->getComponent<Rigidbody2D>()->setKinematic(false);
}

}  // namespace tb
