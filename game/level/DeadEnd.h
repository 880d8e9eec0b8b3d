#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class TombikMainSc;

// A border around the screen: whatever enters it leaves play, and a bad guy is counted down.
class DeadEnd : public Behaviour {
public:
    static void describe(TypeBuilder<DeadEnd>&) {}
    void onStart() override;
    void onTriggerEnter(Collider2D& other) override;

private:
    Ref<TombikMainSc> TombikmainSC;
};

}  // namespace tb
