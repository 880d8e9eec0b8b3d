#include "SdlInput.h"

#include <SDL.h>

#include <cmath>

namespace tb {

namespace {

const Touch* findTouch(const Input& in, int fingerId) {
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.touch(i).fingerId == fingerId) return &in.touch(i);
    return nullptr;
}

bool endedThisFrame(const Touch* t) { return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled); }

}  // namespace

void SdlInput::poll(Input& in, long) {
    // A press and its release inside one frame would reach the game as a release only (or as both
    // edges at once); the release is kept back and the rest of the queue read next frame.
    if (hasHeld_) {
        hasHeld_ = false;
        handle(held_, in);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!handle(e, in)) {
            held_ = e;
            hasHeld_ = true;
            return;
        }
    }
}

bool SdlInput::handle(const SDL_Event& e, Input& in) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    cancelTouches(in);
                    in.setFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: in.setFocus(true); break;
                case SDL_WINDOWEVENT_MINIMIZED: in.setBackground(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: in.setBackground(false); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            cancelTouches(in);
            in.setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            in.setBackground(false);
            break;
        case SDL_KEYDOWN:
            handleKey(e.key, in);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Down or to the right looks further along; a "natural" wheel reports the other way.
            const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            in.addScroll(float(flip * (e.wheel.x - e.wheel.y)));
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports every finger as a mouse; the finger events already carry it.
            if (e.motion.which != SDL_TOUCH_MOUSEID) in.setMousePosition(mousePixel(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down ? in.mouseUp() : in.mouseDown()) return false;
            in.setMousePosition(mousePixel(e.button.x, e.button.y));
            in.setMouseButton(down);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches that SDL makes up from the mouse would count the mouse twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            bool wait = false;
            handleTouch(e.tfinger, in, wait);
            if (wait) return false;
            break;
        }
        default:
            break;
    }
    return true;
}

void SdlInput::handleKey(const SDL_KeyboardEvent& k, Input& in) {
    const SDL_Scancode sc = k.keysym.scancode;
    const bool arrow = sc == SDL_SCANCODE_LEFT || sc == SDL_SCANCODE_RIGHT || sc == SDL_SCANCODE_UP || sc == SDL_SCANCODE_DOWN;
    if (k.repeat && !arrow) return;  // a held arrow key goes on scrolling; nothing else repeats
    switch (sc) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: in.pressBack(); break;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_UP: in.addScroll(-1); break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_DOWN: in.addScroll(1); break;
        case SDL_SCANCODE_F11: fullscreen_ = true; break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (k.keysym.mod & KMOD_ALT) fullscreen_ = true;
            break;
        case SDL_SCANCODE_F12: screenshot_ = true; break;
        default: break;
    }
}

void SdlInput::handleTouch(const SDL_TouchFingerEvent& f, Input& in, bool& wait) {
    int w, h;
    pixelSize(w, h);
    // A broken driver may send NaN or values off the screen; those never reach the game.
    if (!std::isfinite(f.x) || !std::isfinite(f.y)) return;
    // Normalized 0..1 spans the first to the last pixel, like the mouse's pixel rows below.
    Vec2 pos{clamp01(f.x) * float(w - 1), (1.f - clamp01(f.y)) * float(h - 1)};
    int slot = slotOf(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
        if (slot < 0) slot = freeSlot(in);
        if (slot < 0) return;  // every slot is taken: the extra finger is ignored
        fingers_[size_t(slot)] = f.fingerId;
        fingerUsed_[size_t(slot)] = true;
        in.setTouch(slot, TouchPhase::Began, pos);
        return;
    }
    if (slot < 0) return;  // a finger that went down before the window had focus, or an ignored one
    if (f.type == SDL_FINGERMOTION) {
        in.setTouch(slot, TouchPhase::Moved, pos);
        return;
    }
    const Touch* t = findTouch(in, slot);
    if (t && t->phase == TouchPhase::Began) {
        wait = true;
        return;
    }
    fingerUsed_[size_t(slot)] = false;
    in.setTouch(slot, TouchPhase::Ended, pos);
}

int SdlInput::slotOf(SDL_FingerID id) const {
    for (int i = 0; i < Input::kMaxTouches; ++i)
        if (fingerUsed_[size_t(i)] && fingers_[size_t(i)] == id) return i;
    return -1;
}

int SdlInput::freeSlot(const Input& in) const {
    // A slot whose touch ended this frame is still visible to the game until the next one.
    for (int i = 0; i < Input::kMaxTouches; ++i)
        if (!fingerUsed_[size_t(i)] && !endedThisFrame(findTouch(in, i))) return i;
    return -1;
}

void SdlInput::cancelTouches(Input& in) {
    for (int i = 0; i < Input::kMaxTouches; ++i) {
        if (!fingerUsed_[size_t(i)]) continue;
        fingerUsed_[size_t(i)] = false;
        const Touch* t = findTouch(in, i);
        in.setTouch(i, TouchPhase::Canceled, t ? t->position : Vec2{});
    }
}

Vec2 SdlInput::mousePixel(int x, int y) const {
    // Mouse coordinates are in window units, which differ from pixels on high-density screens.
    int ww = 1, wh = 1, pw, ph;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    pixelSize(pw, ph);
    float px = float(x) * float(pw) / float(ww > 0 ? ww : 1);
    float py = float(y) * float(ph) / float(wh > 0 ? wh : 1);
    return {px, float(ph - 1) - py};
}

void SdlInput::pixelSize(int& w, int& h) const {
    w = h = 1;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
}

bool SdlInput::takeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
}

bool SdlInput::takeFullscreenRequest() {
    bool r = fullscreen_;
    fullscreen_ = false;
    return r;
}

bool SdlInput::takeResize(int& w, int& h) {
    if (!resized_) return false;
    resized_ = false;
    pixelSize(w, h);
    return true;
}

}  // namespace tb
