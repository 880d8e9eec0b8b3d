#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A snowball bursting into a puff of snow where it strikes a bad guy or a loose piece hard. The
// puff is only a picture; the ball's flight and the blow are the physics world's.
class KartopPufu : public Behaviour {
public:
    float EsikHiz = 4;  // least speed of the blow, world units per second
    int Parca = 14;     // particles of one puff

    static void describe(TypeBuilder<KartopPufu>& t) {
        t.field("EsikHiz", &KartopPufu::EsikHiz).field("Parca", &KartopPufu::Parca);
    }
    void onCollisionEnter(const Collision2D& c) override;
};

}  // namespace tb
