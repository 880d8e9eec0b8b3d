/*
 * Adds a signed step to the rotation and flips its sign at either end of the swing. "sag" and
 * "sol" are children that turn with the arm, so their places are stored at start, while "merkez"
 * is read live.
 */
#include "YarimDonme.h"

namespace tb {

void YarimDonme::describe(TypeBuilder<YarimDonme>& t) { t.field("Hiz", &YarimDonme::Hiz); }

void YarimDonme::onStart() {
    for (SceneObject* c : transform().children()) {
        if (c->name == "merkez") MerkezV3 = c->ref();
        else if (c->name == "sag") Sag = c->transform().position();
        else if (c->name == "sol") Sol = c->transform().position();
    }
    AktifHiz = Hiz;
}

void YarimDonme::onStep() {
    Vec3 m = MerkezV3->transform().position();
    // Testing the direction too keeps the arm from flipping back on the next step, when "merkez"
    // may still be beyond the marker.
    if (m.x < Sol.x && m.y > Sol.y && AktifHiz == -Hiz) AktifHiz = Hiz;
    else if (m.x > Sag.x && m.y > Sag.y && AktifHiz == Hiz) AktifHiz = -Hiz;
    transform().setLocalRotation(transform().localRotation() + AktifHiz);
}

}  // namespace tb
