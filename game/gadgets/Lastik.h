#pragma once
#include "platform/content/Assets.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The rubber bouncer: it stretches a tenth taller for 0.2 s when a snowball hits it. The bounce
// itself is its collider's bounciness.
class Lastik : public Behaviour {
public:
    static void describe(TypeBuilder<Lastik>& t) { t.field("Ses", &Lastik::Ses); }
    ClipRef Ses;  // the boing; none: it stretches silently
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;

private:
    Routine Gerial(float waitTime);

    // The scale the level gave it, so a stretched bouncer comes back to its own size.
    Vec3 dinlenme_{1, 1, 1};
};

}  // namespace tb
