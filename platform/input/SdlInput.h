#pragma once
#include <SDL_events.h>

#include <array>
#include <cstdint>

#include "Input.h"

struct SDL_Window;

namespace tb {

// Feeds the Input from SDL's event queue: the left mouse button as the mouse, touchscreen
// fingers as touches, Escape and the Android back key as the back key, the wheel and the arrow
// keys as scrolling, window focus and minimizing and the app's trips to the background as the
// Input's focus and background. Events that belong to the program rather than the game (close,
// resize, F11 or Alt+Enter, F12) become flags the app reads.
class SdlInput : public InputSource {
public:
    explicit SdlInput(SDL_Window* window) : window_(window) {}

    void poll(Input& in, long frame) override;

    bool quitRequested() const { return quit_; }
    // True once per press of F12.
    bool takeScreenshotRequest();
    // True once per press of F11 or Alt+Enter.
    bool takeFullscreenRequest();
    // True once per change of the window size; the new size in pixels is written to w and h.
    bool takeResize(int& w, int& h);

private:
    // Returns false when the event has to wait for the next frame (see poll).
    bool handle(const SDL_Event& e, Input& in);
    void handleKey(const SDL_KeyboardEvent& k, Input& in);
    void handleTouch(const SDL_TouchFingerEvent& f, Input& in, bool& wait);
    int slotOf(SDL_FingerID id) const;
    int freeSlot(const Input& in) const;
    void cancelTouches(Input& in);
    Vec2 mousePixel(int x, int y) const;
    void pixelSize(int& w, int& h) const;

    SDL_Window* window_;
    // Input finger ids are small numbers reused like a phone's; SDL's ids are device-wide.
    std::array<SDL_FingerID, Input::kMaxTouches> fingers_{};
    std::array<bool, Input::kMaxTouches> fingerUsed_{};
    SDL_Event held_{};
    bool hasHeld_ = false;
    bool quit_ = false;
    bool screenshot_ = false;
    bool fullscreen_ = false;
    bool resized_ = false;
};

}  // namespace tb
