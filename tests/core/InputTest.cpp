/*
 * Checks the input state that a game reads once per frame, first by setting it directly and then
 * by feeding it SDL events. The first three tests call the setters of Input by hand, with
 * beginFrame() marking the frame borders. The fixture tests push made-up events into SDL's queue,
 * and frame() then clears the per-frame state and polls the queue into Input. Events pushed
 * between two calls of frame() therefore arrive as one frame's worth, and many expectations depend
 * on that grouping.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace {

using namespace tb;

// The ended and the canceled finger go, and the rest close up in their old order as Stationary. Of
// fingers 0 to 4 only 0, 1 and 4 remain, so finger 4 moves from index 4 to index 2 and keeps its
// position.
TEST(InputTest, NewFrameSettlesTouchesAndDropsFinishedOnes) {
    Input in;
    in.setTouch(0, TouchPhase::Began, {1, 1});
    in.setTouch(1, TouchPhase::Moved, {2, 2});
    in.setTouch(2, TouchPhase::Ended, {3, 3});
    in.setTouch(3, TouchPhase::Canceled, {4, 4});
    in.setTouch(4, TouchPhase::Stationary, {5, 5});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(in.touch(i).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(1).fingerId, 1);
    EXPECT_EQ(in.touch(2).fingerId, 4);
    EXPECT_EQ(in.touch(2).position, (Vec2{5, 5}));
}

// A second call for the same finger updates its entry instead of adding one. Began outlasts the
// move, or a game that looks once per frame would miss the start of the touch, while the position
// is already the newer {2, 3}.
TEST(InputTest, TouchesAreKeptByFingerAndABeginningSurvivesAMoveInTheSameFrame) {
    Input in;
    in.setTouch(7, TouchPhase::Began, {1, 1});
    in.setTouch(7, TouchPhase::Moved, {2, 3});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, (Vec2{2, 3}));
    in.beginFrame();
    in.setTouch(7, TouchPhase::Moved, {4, 4});
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    in.setTouch(7, TouchPhase::Ended, {5, 5});
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // Finger 7 has ended but keeps its entry until the next beginFrame(), so only kMaxTouches - 1
    // of these fingers find room and the last three are turned away.
    for (int f = 0; f < Input::kMaxTouches + 2; ++f) in.setTouch(100 + f, TouchPhase::Began, {});
    EXPECT_EQ(in.touchCount(), Input::kMaxTouches);  // the extra fingers are ignored
}

// Down and up are set by a change of the button's state, not by the call itself, so repeating the
// current state reports nothing. beginFrame() clears both edges and the back key but leaves the
// held state alone.
TEST(InputTest, MouseButtonEdgesLastOneFrame) {
    Input in;
    in.setMouseButton(false);  // up while already up: nothing
    EXPECT_FALSE(in.mouseUp());
    in.setMouseButton(true);
    EXPECT_TRUE(in.mouseDown() && in.mouseHeld() && !in.mouseUp());
    in.beginFrame();
    in.setMouseButton(true);  // still held: no second press
    EXPECT_TRUE(!in.mouseDown() && in.mouseHeld());
    in.setMouseButton(false);
    EXPECT_TRUE(in.mouseUp() && !in.mouseHeld());
    in.pressBack();
    in.beginFrame();
    EXPECT_FALSE(in.mouseUp() || in.mouseDown() || in.backPressed());
}

// SDL's dummy video driver gives a real window of a known size without a display.
class SdlInputTest : public ::testing::Test {
protected:
    // Creating the window can queue events of its own. They are pumped and flushed before the
    // poller exists, so the first frame() sees just what the test pushed.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        sdl = std::make_unique<SdlInput>(window);
    }
    // This also runs when SetUp stopped at a failed assertion, hence the check for a null window.
    // The poller was given the window, so it goes first.
    void TearDown() override {
        sdl.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The clearing has to come before the poll. The other way round it would wipe the presses and
    // releases that the poll had just reported.
    void frame() {
        in.beginFrame();
        sdl->poll(in, 0);
    }
    // SDL_Event is a union, so the coordinates must go into the member that belongs to the type. A
    // motion event carries no single button, and the button argument is then ignored.
    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
    // pixels.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // The modifier field stays zero, so a key pressed through this helper never counts as held
    // together with Alt.
    static void key(SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlInput> sdl;
    Input in;
};

// SDL counts rows from the top and Input from the bottom. In a window 100 pixels high, row 20
// becomes 100 - 1 - 20 = 79 and the last row, 99, becomes 0.
TEST_F(SdlInputTest, LeftButtonIsTheMouseInPixelsFromTheBottomLeft) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    frame();
    EXPECT_FALSE(in.mouseDown());
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    frame();
    EXPECT_TRUE(in.mouseDown());
    EXPECT_EQ(in.mousePosition(), (Vec2{10, 79}));
    mouse(SDL_MOUSEMOTION, 0, 99);
    frame();
    EXPECT_EQ(in.mousePosition(), (Vec2{0, 0}));
    EXPECT_TRUE(in.mouseHeld());
}

// SDL can turn touches into mouse events and mouse events into touches, and marks them with these
// two special ids. Taking them in as well would deliver one gesture twice.
TEST_F(SdlInputTest, WhatSdlMakesUpFromTheOtherDeviceIsIgnored) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEMOTION, 50, 50, 0, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_FALSE(in.mouseDown());
    EXPECT_EQ(in.mousePosition(), (Vec2{}));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(SdlInputTest, FingersBecomeSmallNumberedTouchesThroughTheirPhases) {
    finger(SDL_FINGERDOWN, 90210, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 77, 0, 1);
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    // The fractions are scaled to the last pixel, not to the full size: 0.5 * 199 = 99.5 across,
    // and (1 - 0.25) * 99 = 74.25 up from the bottom.
    EXPECT_EQ(in.touch(0).position, (Vec2{99.5f, 74.25f}));
    EXPECT_EQ(in.touch(1).fingerId, 1);
    EXPECT_EQ(in.touch(1).position, (Vec2{0, 0}));
    finger(SDL_FINGERMOTION, 77, 0.1f, 1);
    frame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
    finger(SDL_FINGERUP, 90210, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 5, 1, 0);  // slot 0 is still ending this frame
    frame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    ASSERT_EQ(in.touchCount(), 3);
    EXPECT_EQ(in.touch(2).fingerId, 2);
    frame();
    EXPECT_EQ(in.touchCount(), 2);
    finger(SDL_FINGERDOWN, 6, 1, 0);
    frame();
    // The number and the index are separate things: the new touch is added at the end, at index 2,
    // but takes number 0, which became free when the first finger's entry was dropped.
    EXPECT_EQ(in.touch(2).fingerId, 0);  // a free number is used again
}

// A release that follows its own press in the same poll is held back, and everything queued behind
// it waits too, which keeps the order of events. Frame 1 gets the finger down, frame 2 the finger
// up and the mouse down, frame 3 the mouse up.
TEST_F(SdlInputTest, APressAndReleaseInOneFrameReachTheGameInTwo) {
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    mouse(SDL_MOUSEBUTTONUP, 1, 1);
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(in.mouseDown());  // queued behind the release
    frame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouseDown());
    EXPECT_FALSE(in.mouseUp());
    frame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.mouseUp());
}

TEST_F(SdlInputTest, KeysAndWindowEventsBecomeBackKeyAndFlags) {
    key(SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_TRUE(in.backPressed());
    key(SDL_SCANCODE_AC_BACK);
    frame();
    EXPECT_TRUE(in.backPressed());
    key(SDL_SCANCODE_ESCAPE, true);  // a held key repeating is not another press
    frame();
    EXPECT_FALSE(in.backPressed());

    key(SDL_SCANCODE_F12);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    frame();
    // The take functions hand a request over once and clear it, so the second call returns false.
    EXPECT_TRUE(sdl->takeScreenshotRequest());
    EXPECT_FALSE(sdl->takeScreenshotRequest());
    int w = 0, h = 0;
    // The pushed event carries no size, so the 200 by 100 is that of the window itself.
    EXPECT_TRUE(sdl->takeResize(w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    EXPECT_FALSE(sdl->takeResize(w, h));
    EXPECT_TRUE(sdl->quitRequested());
}

TEST_F(SdlInputTest, WheelArrowsFullscreenKeysFocusAndBackground) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -2;  // two notches toward the player: further along
    SDL_PushEvent(&e);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.y = 1;  // a "natural" wheel reports the same turn the other way
    SDL_PushEvent(&e);
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_LEFT, true);  // a held arrow goes on scrolling
    frame();
    // The wheel gives 2 and then 1, and the arrow takes off 1 for the press and 1 for the repeat:
    // 2 + 1 - 2 = 1.
    EXPECT_EQ(in.scroll(), 1);
    frame();
    EXPECT_EQ(in.scroll(), 0) << "scrolling is per frame";

    key(SDL_SCANCODE_F11);
    frame();
    EXPECT_TRUE(sdl->takeFullscreenRequest());
    EXPECT_FALSE(sdl->takeFullscreenRequest());
    key(SDL_SCANCODE_RETURN);
    frame();
    EXPECT_FALSE(sdl->takeFullscreenRequest()) << "Enter alone is no request";
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    frame();
    EXPECT_TRUE(sdl->takeFullscreenRequest());

    // Each event, then whether the window has the focus and whether the app is in the background.
    struct Step {
        Uint32 type;
        Uint8 window;
        bool focus, background;
    };
    // Each step starts from the state the one before it left. Focus and background are tracked
    // apart: restoring the window ends the background state without giving back the focus, and the
    // app events leave the focus as it was.
    for (Step st : {Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false, false},
                    Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false, true},
                    Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false, false},
                    Step{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true, false},
                    Step{SDL_APP_WILLENTERBACKGROUND, 0, true, true}, Step{SDL_APP_DIDENTERFOREGROUND, 0, true, false}}) {
        e = {};
        e.type = st.type;
        e.window.event = st.window;
        SDL_PushEvent(&e);
        frame();
        EXPECT_EQ(in.hasFocus(), st.focus) << int(st.type) << " " << int(st.window);
        EXPECT_EQ(in.inBackground(), st.background) << int(st.type) << " " << int(st.window);
    }
}

}  // namespace
