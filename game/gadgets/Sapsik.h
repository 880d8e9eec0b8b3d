#pragma once
#include <cstdint>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Animator;

// The jumper: whenever it stands still on the ground (anything on the layer "zemin" between
// it and its child "floor") it crouches and, 0.2 s later, springs straight up.
class Sapsik : public Behaviour {
public:
    static void describe(TypeBuilder<Sapsik>& t) { t.method("Ziplama", &Sapsik::Ziplama); }
    void onCreate() override;
    void onStart() override;
    void onStep() override;

private:
    void Ziplama();

    bool grounded = false;
    Ref<Animator> anim;
    Ref<SceneObject> groundCheck;
    float ZiplamaGucu = 5;
    uint32_t zemin_ = 0;  // the layer mask of the ground, looked up once
};

}  // namespace tb
