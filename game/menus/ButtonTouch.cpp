/*
 * Turns one touch into a press step and updates the caller's bound finger to match; the caller
 * supplies the result of its own collider test.
 */
#include "ButtonTouch.h"

#include "platform/render/Camera.h"

namespace tb {

Vec3 ButtonTouch::toWorld(Vec2 screen) { return Camera::main()->screenToWorld({screen.x, screen.y, 0}); }

PressStep ButtonTouch::step(const Touch& t, bool inside, int& bound) {
    const bool mine = t.fingerId == bound;
    switch (t.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
            // Which finger holds the button is not asked here: a second finger inside takes the
            // binding over, and the first one's lift then returns None.
            if (inside) {
                bound = t.fingerId;
                return PressStep::Press;
            }
            if (t.phase == TouchPhase::Moved && mine) {
                bound = -1;
                return PressStep::DragOff;
            }
            return PressStep::None;
        case TouchPhase::Ended:
            if (!mine) return PressStep::None;
            bound = -1;
            return PressStep::Release;
        case TouchPhase::Canceled:
            if (!mine) return PressStep::None;
            bound = -1;
            return PressStep::DragOff;
        case TouchPhase::Stationary:
            return PressStep::None;
    }
    return PressStep::None;
}

}  // namespace tb
