#pragma once
#include "Blast.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The bomber plane's charge: it goes off at the first touch, throws the bad guys within
// `DaireCapi` away and lets the plane drop the next one. One that falls out of the level
// below y = -10 is put away without going off.
class NukeSc : public Behaviour {
public:
    float DaireCapi = 1.5f;
    float HIZ = 20;

    static void describe(TypeBuilder<NukeSc>& t);
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;
    void onStep() override;

private:
    bool patladi = false;
    Ref<SceneObject> patlama;
    Blast blast_;
};

}  // namespace tb
