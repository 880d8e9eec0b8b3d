// The gate a full-screen ad closes between the player's input and the game.
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/InputGate.h"

namespace {

using tb::Input;
using tb::TouchPhase;

// One frame of input at a time, as a source gives it.
struct Frame : tb::InputSource {
    std::function<void(Input&)> next;
    void poll(Input& in, long) override {
        if (next) next(in);
        // Dropped after one poll, so a script feeds exactly one frame.
        next = nullptr;
    }
};

// Wires source to gate to game. The gate is given the address of the member source, so use a Gated
// in place rather than copying or moving it.
struct Gated {
    Frame source;
    tb::InputGate gate;
    Input game;
    Gated() { gate.setSource(&source); }
    // Returns the one game Input, not a snapshot: read the result before the next call changes it.
    const Input& frame(std::function<void(Input&)> f = nullptr) {
        source.next = std::move(f);
        game.beginFrame();
        gate.poll(game, 0);
        return game;
    }
};

TEST(InputGate, APressTheAdTookNeverReachesTheGame) {
    Gated g;
    g.frame([](Input& in) { in.setTouch(0, TouchPhase::Began, {10, 10}); });
    g.gate.close();
    const Input& taken = g.frame([](Input& in) { in.setTouch(1, TouchPhase::Began, {20, 20}); });
    // Finger 0 went down before the gate closed and finger 1 after. The game is left with one
    // touch, finger 0 as Canceled, while player() still counts both.
    ASSERT_EQ(taken.touchCount(), 1) << "the finger the game held, and no new one";
    EXPECT_EQ(taken.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(g.gate.player().touchCount(), 2) << "the ad sees both";

    g.gate.open();
    EXPECT_EQ(g.frame([](Input& in) { in.setTouch(1, TouchPhase::Ended, {20, 20}); }).touchCount(), 0)
        << "the release of a press made under the ad";
    // Finger 0 already ended for the game with the cancel, so lifting it must not bring a second
    // end.
    EXPECT_EQ(g.frame([](Input& in) { in.setTouch(0, TouchPhase::Ended, {10, 10}); }).touchCount(), 0);
    EXPECT_EQ(g.frame([](Input& in) { in.setTouch(2, TouchPhase::Began, {5, 5}); }).touchCount(), 1) << "open again";
}

TEST(InputGate, TheMouseAndTheBackKeyWaitForTheAdToGo) {
    Gated g;
    g.frame([](Input& in) { in.setMouseButton(true); });
    ASSERT_TRUE(g.game.mouseHeld());
    g.gate.close();
    const Input& taken = g.frame([](Input& in) { in.pressBack(); });
    EXPECT_FALSE(taken.mouseHeld());
    EXPECT_FALSE(taken.mouseUp()) << "a release would press whatever lies under the pointer";
    EXPECT_FALSE(taken.backPressed());
    EXPECT_TRUE(g.gate.player().backPressed());

    g.gate.open();
    // The game lost this hold without a release when the gate closed. The real release now has no
    // press to match, and only the next press counts.
    const Input& after = g.frame([](Input& in) { in.setMouseButton(false); });
    EXPECT_FALSE(after.mouseUp()) << "the button went down before the ad and comes up after it";
    EXPECT_TRUE(g.frame([](Input& in) { in.setMouseButton(true); }).mouseDown());
    EXPECT_TRUE(g.frame([](Input& in) { in.pressBack(); }).backPressed());
}

}  // namespace
