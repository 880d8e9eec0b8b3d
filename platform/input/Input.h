#pragma once
#include <array>

#include "../core/Math.h"

namespace tb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels, origin bottom-left
};

// The pointer state of the current frame, filled by an input source before the frame's hooks.
class Input {
public:
    static constexpr int kMaxTouches = 10;

    int touchCount() const { return touchCount_; }
    const Touch& touch(int i) const { return touches_[size_t(i)]; }

    bool mouseDown() const { return mouseDown_; }  // went down this frame
    bool mouseHeld() const { return mouseHeld_; }
    bool mouseUp() const { return mouseUp_; }      // went up this frame
    Vec2 mousePosition() const { return mousePos_; }
    bool backPressed() const { return back_; }     // went down this frame
    // Scroll steps of this frame (a mouse wheel, the arrow keys): positive looks further right.
    float scroll() const { return scroll_; }
    // Whether the window has the focus, and whether the app has gone to the background.
    bool hasFocus() const { return focus_; }
    bool inBackground() const { return background_; }

    // --- used by input sources
    // Clears the per-frame edges; ended and canceled touches leave the list, others become stationary.
    void beginFrame();
    void setTouch(int fingerId, TouchPhase phase, Vec2 pos);
    void setMouseButton(bool down);
    // The button counts as up from now on, without a release this frame: a press taken away.
    void liftMouse() { mouseHeld_ = false; }
    void setMousePosition(Vec2 pos) { mousePos_ = pos; }
    void pressBack() { back_ = true; }
    void addScroll(float steps) { scroll_ += steps; }
    void setFocus(bool on) { focus_ = on; }
    void setBackground(bool on) { background_ = on; }
    // Takes every touch, the mouse button and this frame's presses away from the game (a paused
    // app). A finger held through it comes back moving, never as a new press.
    void withhold();

private:
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false, back_ = false;
    bool focus_ = true, background_ = false;
    float scroll_ = 0;
    Vec2 mousePos_;
};

// Something that feeds the Input each frame (SDL events, a script).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(Input& in, long frame) = 0;
};

}  // namespace tb
