#pragma once
#include <array>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The fan: seven flakes rise through its air column, the box of its child "Alan", turning as
// they go, and start again from the bottom at a new random place. It moves no bodies.
class Ventilator : public Behaviour {
public:
    float FlakeHizi = 0.01f;

    static void describe(TypeBuilder<Ventilator>& t) { t.field("FlakeHizi", &Ventilator::FlakeHizi); }
    void onStart() override;
    void onStep() override;

private:
    static constexpr size_t kFlakeSayisi = 7;
    float rastgeleX();

    std::array<Ref<SceneObject>, kFlakeSayisi> Flakes;
    Vec2 Xler;
    Vec2 Yler;
};

}  // namespace tb
