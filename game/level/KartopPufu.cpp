#include "KartopPufu.h"

#include "Efekt.h"
#include "platform/physics/Collision2D.h"

namespace tb {

void KartopPufu::onCollisionEnter(const Collision2D& c) {
    // The ground and the walls have no body of their own: a ball landing there is no blow.
    if (!c.rigidbody || c.contactCount < 1 || c.relativeVelocity.length() < EsikHiz) return;
    efektPatlat("VurusPufu", c.contacts[0].point, Parca);
}

}  // namespace tb
