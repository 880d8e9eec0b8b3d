#pragma once
#include "game/level/Pooler.h"
#include "platform/content/Registry.h"

namespace tb {

class Animator;

// The boss: once started it swings every `Atmasuresi` seconds, and its throw animation lets a
// pooled snowball go up and to the left from its hand. Knocked below `OlmeYuksekligi` it dies
// for good.
class BigBossSc : public Pooler {
public:
    float Atmasuresi = 4;
    float OlmeYuksekligi = 0.4232783f;
    bool Aktif = false;
    ClipRef AtisSesi;  // the swing that lets a ball go; none: the boss throws silently

    static void describe(TypeBuilder<BigBossSc>& t);
    void onStart() override;
    void onStep() override;
    void onCollisionEnter(const Collision2D& c) override;
    void onDisable() override;

private:
    // Where the hand lets go in the boss level, and how the ball leaves it.
    static constexpr Vec3 kAtisNoktasi{4.366938f, 2.413097f, 0};
    static constexpr Vec2 kAtisHizi{-5.5f, 5.5f};

    void KartopAnim();
    void KartopAt();

    bool Yasiyor = true;
    Ref<Animator> anim;
};

}  // namespace tb
