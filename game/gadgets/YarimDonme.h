#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The half-turn arm: swings to and fro, `Hiz` degrees each physics step. It turns back when
// its marker "merkez" has passed beyond the marker "sag" (to its right and above it) while
// turning counter-clockwise, and beyond "sol" (to its left and above it) while turning clockwise.
class YarimDonme : public Behaviour {
public:
    float Hiz = 1;

    static void describe(TypeBuilder<YarimDonme>& t);
    void onStart() override;
    void onStep() override;

private:
    Vec3 Sol;
    Vec3 Sag;
    Ref<SceneObject> MerkezV3;
    float AktifHiz = 0;
};

}  // namespace tb
