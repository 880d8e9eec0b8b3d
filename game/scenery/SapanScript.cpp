/*
 * Builds the walls, hides the model ball and puts one copy in play, all on start; after that each
 * frame only looks for the back key.
 */
#include "SapanScript.h"

#include "KenarDuvarlari.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"

namespace tb {

void SapanScript::describe(TypeBuilder<SapanScript>& t) {
    t.field("top", &SapanScript::top).method("Uretec", &SapanScript::Uretec);
}

void SapanScript::onStart() {
    engine().log().info("duvar yapp");
    KenarDuvarlar();
    top->setActive(false);
    Uretec();
}

void SapanScript::KenarDuvarlar() { kenarDuvarlariKur(); }

// The model is inactive by the time it is copied, so the copy is switched on here, once it is in
// place.
void SapanScript::Uretec() {
    Ref<SceneObject> kopya = engine().instantiate(*top, &object());
    kopya->transform().setPosition(transform().position());
    kopya->setActive(true);
}

void SapanScript::onFrame() {
    if (engine().input().backPressed()) engine().quit();
}

}  // namespace tb
