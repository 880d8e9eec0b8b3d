#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The joystick arm: once its marker "Orta" is pushed to the right of where its marker "Hedef"
// stood, it lets the held pieces of its grandparent's "JoystiSag" and "JoystiSol" fall. Once.
class JoystikKolu : public Behaviour {
public:
    static void describe(TypeBuilder<JoystikKolu>&) {}
    void onStart() override;
    void onStep() override;

private:
    Ref<SceneObject> Orta;
    Vec3 Hedef;
    bool Tetik = false;
};

}  // namespace tb
