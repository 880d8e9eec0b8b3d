#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// An eye whose pupil (the child "goz") looks at the latest thrown ball, or at the player when no
// ball is in the air.
class Goz : public Behaviour {
public:
    float GozCap = 0.04f;  // how far the pupil may leave the eye's centre

    static void describe(TypeBuilder<Goz>& t);
    void onStart() override;
    void onStep() override;

private:
    Ref<SceneObject> pupil;
};

}  // namespace tb
