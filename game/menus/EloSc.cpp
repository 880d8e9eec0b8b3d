#include "EloSc.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"

namespace tb {

void EloSc::describe(TypeBuilder<EloSc>& t) { t.method("Degistir", &EloSc::Degistir); }

void EloSc::onStart() {
    Sprit = object().getComponent<SpriteRenderer>()->sprite;
    Chl = transform().find("Elo2");
    if (!Chl) {
        engine().log().error("\"" + object().path() + "\" has no child \"Elo2\" to take turns with");
        return;
    }
    Sprit2 = Chl->getComponent<SpriteRenderer>()->sprite;
    Chl->setActive(false);
    invokeRepeating("Degistir", 0.3f, 0.3f);
}

// The first turn shows the own sprite again, so the first visible change comes at 0.6 s.
void EloSc::Degistir() {
    Ustte = !Ustte;
    object().getComponent<SpriteRenderer>()->sprite = Ustte ? Sprit : Sprit2;
}

}  // namespace tb
