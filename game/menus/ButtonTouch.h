#pragma once
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace tb {

// What one touch does to a menu button that holds at most one finger.
enum class PressStep { None, Press, DragOff, Release };

// The press rules every menu button shares; each button reads the pointer itself and tests its
// own collider, so these only decide the step and keep the bound finger up to date.
struct ButtonTouch {
    // A screen point (pixels) as a world point through the main camera.
    static Vec3 toWorld(Vec2 screen);
    // `bound` is the finger the button holds (-1: none). A finger that begins on the button or
    // slides onto it takes it; the bound finger moving while off the button lets go without
    // action; the bound finger lifting acts wherever it is. A cancelled bound finger lets go
    // without action, so the next touch with the same id cannot fire the button from elsewhere.
    static PressStep step(const Touch& t, bool inside, int& bound);
};

}  // namespace tb
