#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Animator;

// A bad guy that wakes up after a random few seconds, may wear a shield, and cries out when hit.
class Kotu : public Behaviour {
public:
    float SesHizi = 2;

    static void describe(TypeBuilder<Kotu>& t);
    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(const Collision2D& c) override;
    void onDisable() override;

private:
    Ref<Animator> anim;
    int Animbasla = 0;
    float ilkZaman = 0;
    bool GOZbasladi = false;
    bool kalkanvar = false;
    Ref<SceneObject> KalKan;
};

}  // namespace tb
