#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A star field: each child "yildiz" gets its own size and turn, so one pattern of stars looks
// different every visit.
class SamanYolu : public Behaviour {
public:
    static void describe(TypeBuilder<SamanYolu>&) {}
    void onCreate() override;
};

}  // namespace tb
