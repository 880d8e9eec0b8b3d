/*
 * A hit stretches the object, plays the sound and starts a routine that restores the resting scale
 * taken at start.
 */
#include "Lastik.h"

#include "game/level/SesCal.h"
#include "platform/physics/Collider2D.h"

namespace tb {

void Lastik::onStart() { dinlenme_ = transform().localScale(); }

void Lastik::onTriggerEnter(Collider2D& c) {
    const std::string& tag = c.object().tag;
    if (tag != "KartopAktif" && tag != "temp") return;
    // Measured from the resting scale, so a second hit during the stretch stays at 1.1 times, not
    // 1.21.
    transform().setLocalScale({dinlenme_.x, dinlenme_.y * 1.1f, dinlenme_.z});
    sesCal(Ses, transform().position());
    startRoutine(Gerial(0.2f));
}

Routine Lastik::Gerial(float waitTime) {
    co_await wait(waitTime);
    transform().setLocalScale(dinlenme_);
}

}  // namespace tb
