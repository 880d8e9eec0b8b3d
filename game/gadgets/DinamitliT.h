#pragma once
#include "Blast.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A stick of dynamite: anything but a rubber bouncer ("lastik") that touches it sets it off,
// and it throws the pieces and platforms within `DaireCapi` away, then swells and fades.
class DinamitliT : public Behaviour {
public:
    float DaireCapi = 1.5f;
    float HIZ = 20;

    static void describe(TypeBuilder<DinamitliT>& t);
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;

private:
    bool patladi = false;
    Ref<SceneObject> patlama;
    Blast blast_;
};

}  // namespace tb
