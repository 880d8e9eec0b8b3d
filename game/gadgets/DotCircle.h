#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace tb {

class SceneObject;

// The blinking ring of dots that shows how far a bomb or an ice bomb reaches. The dots are made
// once and afterwards only switched on and off.
class DotCircle {
public:
    static constexpr int kDots = 32;

    // Copies `dot` round the gadget at `radius`, one copy every 0.2 rad, as children of the
    // gadget named "dairesel_0" to "dairesel_31"; the even ones start hidden.
    void build(SceneObject& gadget, const SceneObject& dot, float radius);
    // Every dot flips between shown and hidden.
    void blink();
    void hideAll();
    const std::vector<Ref<SceneObject>>& dots() const { return dots_; }

private:
    std::vector<Ref<SceneObject>> dots_;
};

}  // namespace tb
