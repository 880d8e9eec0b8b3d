#pragma once
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The cracking ice: a snowball that touches it bursts it into its four pieces, which fly off
// along the diagonal away from the ball, each at its own random speed; the ice vanishes.
class CatlakBuz : public Behaviour {
public:
    static constexpr int kParcaSayisi = 4;
    std::vector<Ref<SceneObject>> Parcalar;
    ClipRef KirilmaSesi;  // the crack; none: it breaks silently

    static void describe(TypeBuilder<CatlakBuz>& t);
    void onStart() override;
    void onTriggerEnter(Collider2D& c) override;

private:
    bool Catladi = false;
};

}  // namespace tb
