#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// An eye whose pupil (the child "goz") spins, counter-clockwise when `Ters` is set.
class Goz2 : public Behaviour {
public:
    bool Ters = false;

    static void describe(TypeBuilder<Goz2>& t);
    void onStart() override;
    void onStep() override;

private:
    static constexpr float kAci = 5;  // degrees per step

    Ref<SceneObject> pupil;
};

}  // namespace tb
