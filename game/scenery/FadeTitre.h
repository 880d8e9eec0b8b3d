#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// A short sideways shake: the object swings across `Aralik` world units and, after
// `islemSuresi` seconds, the behaviour takes itself off and leaves the object where it is.
class FadeTitre : public Behaviour {
public:
    float Aralik = 0.4f;
    float Hiz = 1;
    float islemSuresi = 0.5f;

    static void describe(TypeBuilder<FadeTitre>& t);
    void onStart() override;
    void onFrame() override;

private:
    // The offset from the left end of the swing at game time t: back and forth across `Aralik`.
    float salinim(double t) const;
    void Bitir();

    Vec3 ilkYer;
};

}  // namespace tb
