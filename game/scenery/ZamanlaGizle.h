#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Hides its object `Zaman` seconds after it starts and takes itself off, so a pooled object
// handed out again starts without it.
class ZamanlaGizle : public Behaviour {
public:
    float Zaman = 10;

    static void describe(TypeBuilder<ZamanlaGizle>& t);
    void onStart() override;

private:
    void Gizle();
};

}  // namespace tb
