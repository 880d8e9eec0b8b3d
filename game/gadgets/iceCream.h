#pragma once
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The ice scatter: its hidden pieces (children named "icer...") show at their places the first
// time its object collides with a bad guy, and hide again each time the object is enabled anew.
// It needs three pieces at least; with fewer it does nothing.
class iceCream : public Behaviour {
public:
    ClipRef KirilmaSesi;  // the scatter; none: it shows its pieces silently

    static void describe(TypeBuilder<iceCream>& t);
    void onCreate() override;
    void onEnable() override;
    void onCollisionEnter(const Collision2D& c) override;

    void ICEreset();
    void ICEaktif();

private:
    static constexpr size_t kEnAz = 3;
    std::vector<Ref<SceneObject>> iceDizisi;
    std::vector<Vec3> icePos;
    bool sacti = false;
};

}  // namespace tb
