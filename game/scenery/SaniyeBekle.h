#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Hides its object `Saniye` seconds after it starts (the stars that tumble out of a star bubble).
class SaniyeBekle : public Behaviour {
public:
    float Saniye = 3;

    static void describe(TypeBuilder<SaniyeBekle>& t);
    void onStart() override;

private:
    void Gizle();
};

}  // namespace tb
