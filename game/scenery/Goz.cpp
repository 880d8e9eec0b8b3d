#include "Goz.h"

#include "platform/core/Engine.h"

namespace tb {

void Goz::describe(TypeBuilder<Goz>& t) { t.field("GozCap", &Goz::GozCap); }

void Goz::onStart() { pupil = transform().find("goz"); }

void Goz::onStep() {
    Ref<SceneObject> hedef = findWithTag("KartopAktif");
    if (!hedef) hedef = findWithTag("Player");
    // Nothing to look at: the pupil rests where it is.
    if (!hedef) return;
    Vec3 d = hedef->transform().position() - pupil->transform().position();
    const float boy = d.length();
    if (boy > GozCap) d = d * (GozCap / boy);
    pupil->transform().setPosition(transform().position() + d);
}

}  // namespace tb
