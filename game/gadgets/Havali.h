#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The air lift: every body inside its trigger falls upwards, `YukselmeHizi` times as hard as
// gravity; leaving it gives the body normal gravity.
class Havali : public Behaviour {
public:
    float YukselmeHizi = 3;

    static void describe(TypeBuilder<Havali>& t) { t.field("YukselmeHizi", &Havali::YukselmeHizi); }
    void onTriggerEnter(Collider2D& c) override;
    void onTriggerExit(Collider2D& c) override;
};

}  // namespace tb
