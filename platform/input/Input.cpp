#include "Input.h"

namespace tb {

void Input::beginFrame() {
    mouseDown_ = mouseUp_ = back_ = false;
    scroll_ = 0;
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch t = touches_[size_t(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        touches_[size_t(kept++)] = t;
    }
    touchCount_ = kept;
}

void Input::setTouch(int fingerId, TouchPhase phase, Vec2 pos) {
    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[size_t(i)];
        if (t.fingerId != fingerId) continue;
        // A finger that went down and moved in one frame still reads as a new touch this frame.
        bool keepBegan = t.phase == TouchPhase::Began && (phase == TouchPhase::Moved || phase == TouchPhase::Stationary);
        if (!keepBegan) t.phase = phase;
        t.position = pos;
        return;
    }
    if (touchCount_ == kMaxTouches) return;  // more fingers than a phone reports: the extra ones are ignored
    touches_[size_t(touchCount_++)] = Touch{fingerId, phase, pos};
}

void Input::withhold() {
    touchCount_ = 0;
    mouseDown_ = mouseHeld_ = mouseUp_ = back_ = false;
    scroll_ = 0;
}

void Input::setMouseButton(bool down) {
    if (down == mouseHeld_) return;
    mouseHeld_ = down;
    if (down)
        mouseDown_ = true;
    else
        mouseUp_ = true;
}

}  // namespace tb
