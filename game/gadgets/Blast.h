#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tb {

class Collider2D;
class Rigidbody2D;

// The area query that the bomb family shares: the bodies within reach of a point, and the
// push that throws them away from it. Its lists are kept, so a blast makes nothing on the heap
// once they have grown.
class Blast {
public:
    Blast() {
        hits_.reserve(kReach);
        bodies_.reserve(kReach);
    }
    // The layers a blast reaches: 8 and 12.
    static constexpr uint32_t kParcalar = (1u << 8) | (1u << 12);
    // The layers whose touch sets a bomb off: 8, 11 and 12.
    static constexpr uint32_t kTetik = kParcalar | (1u << 11);
    static bool onLayers(int layer, uint32_t mask) { return layer >= 0 && layer < 32 && (mask >> layer & 1u); }

    // The bodies of the colliders overlapping the circle on the mask's layers, in query order.
    // A collider counts only with a body on its own object (and, given onlyTag, with that tag);
    // a body with several colliders is listed once, so one blast acts on it once.
    const std::vector<Ref<Rigidbody2D>>& bodies(Vec2 centre, float radius, uint32_t mask, const char* onlyTag = nullptr);

    // Gives every body in reach the speed `hiz` away from the centre (the direction lifted by
    // `lift`) in place of its own, and the torque `tork` for the coming physics step. A body held
    // kinematic (a shielded or a frozen bad guy) is knocked loose first: kept kinematic it would
    // fly straight on for ever, through the borders that count a bad guy out, and the level
    // could never be won.
    void throwAway(Vec2 centre, float radius, uint32_t mask, float lift, float hiz, float tork, const char* onlyTag = nullptr);

private:
    static constexpr size_t kReach = 64;  // colliders a blast expects to meet at most
    std::vector<Ref<Collider2D>> hits_;
    std::vector<Ref<Rigidbody2D>> bodies_;
};

}  // namespace tb
