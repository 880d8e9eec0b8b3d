#pragma once
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"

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

    // Every touch of the frame through `step` for a button that shows the press with
    // Basladi(), drops it with UzakSurtundu() and acts in DokunmaBitti().
    template <class Button>
    static void eachTouch(const Input& in, const Collider2D& coll, int& bound, Button& b) {
        for (int i = 0; i < in.touchCount(); ++i) {
            const Touch& t = in.touch(i);
            switch (step(t, coll.overlapPoint(toWorld(t.position).xy()), bound)) {
                case PressStep::Press: b.Basladi(); break;
                case PressStep::DragOff: b.UzakSurtundu(); break;
                case PressStep::Release: b.DokunmaBitti(); break;
                case PressStep::None: break;
            }
        }
    }
};

}  // namespace tb
