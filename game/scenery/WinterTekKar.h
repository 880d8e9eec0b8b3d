#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// One snowflake's fall: straight down at a steady speed, swaying gently, or drifting with the
// wind; below the bottom edge it goes back to its pool.
class WinterTekKar : public Behaviour {
public:
    Vec2 ilkyeri;     // where this fall started
    float maxY = 0;   // the fall ends below this height
    float sagsol = 0; // sideways drift per step

    static void describe(TypeBuilder<WinterTekKar>& t);
    void onEnable() override;
    void onStep() override;

private:
    float Hizi = 0.02f;
};

}  // namespace tb
