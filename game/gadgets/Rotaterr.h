#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Turns its object counter-clockwise without end, 5 degrees each physics step.
class Rotaterr : public Behaviour {
public:
    static void describe(TypeBuilder<Rotaterr>&) {}
    void onStep() override;
};

}  // namespace tb
