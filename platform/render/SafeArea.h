#pragma once
#include "../core/Math.h"

namespace tb {

// The edges of the screen the system keeps for itself (a notch, rounded corners, a home bar),
// in screen pixels. The world still fills the whole screen; the buttons and counters pinned to
// its edges stay inside. A desktop window has none.
struct SafeArea {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool none() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const SafeArea& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const SafeArea& o) const { return !(*this == o); }

    // The pixel (origin bottom-left) at viewport point `v` ([0, 0] bottom-left, [1, 1] top-right)
    // of the safe part of a `width` x `height` screen.
    Vec2 pixel(Vec2 v, float width, float height) const {
        return {left + v.x * (width - left - right), bottom + v.y * (height - top - bottom)};
    }

    static const SafeArea& current();
    // Each edge is kept to [0, a third of a large screen]; what is not a number counts as 0.
    static void set(const SafeArea& insets);
};

}  // namespace tb
