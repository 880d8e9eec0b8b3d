#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The ending gives level 100 its full three stars, on every visit.
class FinalOnce : public Behaviour {
public:
    static void describe(TypeBuilder<FinalOnce>&) {}
    void onStart() override;
};

}  // namespace tb
