#include "InputGate.h"

namespace tb {

namespace {

bool ends(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

bool gameHolds(const Input& game, int finger) {
    for (int i = 0; i < game.touchCount(); ++i)
        if (game.touch(i).fingerId == finger && !ends(game.touch(i).phase)) return true;
    return false;
}

}  // namespace

void InputGate::poll(Input& game, long frame) {
    player_.beginFrame();
    if (source_) source_->poll(player_, frame);
    game.setMousePosition(player_.mousePosition());
    for (int i = 0; i < player_.touchCount(); ++i) {
        const Touch& t = player_.touch(i);
        if (hidden(t.fingerId)) {
            if (ends(t.phase)) unhide(t.fingerId);
            continue;
        }
        if (closed_) {
            // The layer took the screen from under the finger, as a phone does.
            if (gameHolds(game, t.fingerId)) game.setTouch(t.fingerId, TouchPhase::Canceled, t.position);
            if (!ends(t.phase)) hide(t.fingerId);
            continue;
        }
        game.setTouch(t.fingerId, t.phase, t.position);
    }
    passMouse(game);
    if (player_.backPressed() && !closed_) game.pressBack();
    if (!closed_) game.addScroll(player_.scroll());
    // Only what the source reports changing: the app may also be told of the front another way.
    if (player_.hasFocus() != focus_) game.setFocus(focus_ = player_.hasFocus());
    if (player_.inBackground() != background_) game.setBackground(background_ = player_.inBackground());
}

void InputGate::passMouse(Input& game) {
    const Input& p = player_;
    if (mouseHidden_) {
        if (!p.mouseHeld()) mouseHidden_ = false;
        return;
    }
    if (closed_) {
        if (p.mouseHeld()) mouseHidden_ = true;
        game.liftMouse();
        return;
    }
    // Both edges in one frame: a release then a new press keeps the button held.
    if (p.mouseUp() && p.mouseHeld()) game.setMouseButton(false);
    if (p.mouseDown()) game.setMouseButton(true);
    if (p.mouseUp() && !p.mouseHeld()) game.setMouseButton(false);
}

bool InputGate::hidden(int finger) const {
    for (int i = 0; i < hiddenCount_; ++i)
        if (hidden_[size_t(i)] == finger) return true;
    return false;
}

void InputGate::hide(int finger) {
    if (hiddenCount_ < Input::kMaxTouches) hidden_[size_t(hiddenCount_++)] = finger;
}

void InputGate::unhide(int finger) {
    for (int i = 0; i < hiddenCount_; ++i)
        if (hidden_[size_t(i)] == finger) hidden_[size_t(i)] = hidden_[size_t(--hiddenCount_)];
}

}  // namespace tb
