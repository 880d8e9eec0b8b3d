#pragma once
#include <vector>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Clouds drifting slowly to the left; one that leaves past the left marker comes back in at the
// right, at a random height between the two right markers.
class Bulutlar : public Behaviour {
public:
    std::vector<Ref<SceneObject>> Buluts;

    static void describe(TypeBuilder<Bulutlar>& t);
    void onStart() override;
    void onStep() override;

private:
    static constexpr float kHiz = 0.005f;  // world units per step

    Vec3 SolKenar;
    Vec3 SagUst;
    Vec3 SagAlt;
};

}  // namespace tb
