// The rubber bouncer, the air lift, the fan and the jumper in the gadget workshop.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/moregadgets/MoreGadgets.h"
#include "game/gadgets/Havali.h"
#include "game/gadgets/Ventilator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

using namespace tb;
using namespace tbtest;

namespace {

// ---------------------------------------------------------------- rubber bouncer

TEST(Lastik, ASnowballStretchesItForAFifthOfASecondAndBouncesBack) {
    // The uneven rest scale in the second case shows that the stretch works on the size the level
    // gave, not on a fixed size of 1.
    struct Case {
        const char* tag;
        Vec3 rest;  // the scale the level gave it
        bool stretches;
    };
    const Case cases[] = {
        {"KartopAktif", {1, 1, 1}, true},
        {"temp", {1.5f, 0.8f, 1}, true},
        {"Kotu", {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Atolye w;
        SceneObject& pad = w.h.place("lastik", {3, -2});
        pad.transform().setLocalScale(c.rest);
        w.h.steps(1);
        // Wrapped in std::string so that the text is compared and not the pointers.
        int layer = w.layer(c.tag == std::string("Kotu") ? "Kotu" : "Kartop");
        // Starts 1.2 above the pad and moves down at 6, so it arrives well within the 40 steps
        // allowed below.
        SceneObject& ball = w.h.body("top", {3, -0.8f}, {0, -6}, c.tag, layer);
        int steps = 0;
        // Stops on the very step that changes the scale, which the timing below counts from.
        // Reaching 40 means the pad never stretched.
        for (; steps < 40 && pad.transform().localScale() == c.rest; ++steps) w.h.steps(1);
        if (!c.stretches) {
            EXPECT_EQ(steps, 40);
            continue;
        }
        // Only y grows: a rest scale of 1.5, 0.8 becomes 1.5, 0.88.
        EXPECT_EQ(pad.transform().localScale(), Vec3(c.rest.x, c.rest.y * 1.1f, c.rest.z));
        EXPECT_GT(Atolye::velocityOf(ball).y, 3.f) << "thrown back up by the rubber";
        // 0.2 s is 10 steps of 0.02 s. The pad is still stretched after 9 and must be back after
        // 11, which leaves one step of slack on either side.
        w.h.steps(9);
        EXPECT_NE(pad.transform().localScale(), c.rest);
        w.h.steps(2);
        EXPECT_EQ(pad.transform().localScale(), c.rest) << "its own size again after 0.2 s";
        EXPECT_EQ(w.h.errors(), 0);
    }
}

// ---------------------------------------------------------------- air lift

TEST(Havali, ABodyInsideFallsUpwardsAndLeavesWithNormalGravity) {
    Atolye w;
    SceneObject& lift = w.h.place("Havali", {3, -2});  // the column from y -1.5 to 2.5
    float strength = lift.getComponent<Havali>()->YukselmeHizi;
    w.h.steps(1);
    // The gravity scale of 0.5 differs from both values the lift writes, so each change can be
    // told apart.
    SceneObject& ball = w.h.body("top", {2, 0}, {4, 0}, "temp", w.layer("Kartop"), 0.5f);
    int steps = 0;
    for (; steps < 50 && Atolye::bodyOf(ball).gravityScale == 0.5f; ++steps) w.h.steps(1);
    // A negative scale turns gravity round, so the ball falls upwards.
    EXPECT_EQ(Atolye::bodyOf(ball).gravityScale, -strength);
    // The counter runs on from the first loop, so 100 is the limit for entering and leaving
    // together.
    for (; steps < 100 && Atolye::bodyOf(ball).gravityScale != 1; ++steps) w.h.steps(1);
    EXPECT_EQ(Atolye::bodyOf(ball).gravityScale, 1) << "not the 0.5 it came with";
    EXPECT_GT(Atolye::at(ball).x, 3.45f) << "left through the far side";
    EXPECT_EQ(w.h.errors(), 0);
}

TEST(Havali, LeavingOneOfTwoOverlappingLiftsGivesNormalGravityAtOnce) {
    Atolye w;
    w.h.place("Havali", {3, -2});
    // Half a unit further right, so the two columns overlap and the ball leaves the first while
    // still in the second.
    w.h.place("Havali", {3.5f, -2});
    w.h.steps(1);
    SceneObject& ball = w.h.body("top", {2, 0}, {3, 0}, "temp", w.layer("Kartop"));
    while (Atolye::at(ball).x < 3.7f) w.h.steps(1);  // clear of the first one's right side, inside the second
    // Leaving writes 1 without asking whether another lift still holds the ball.
    EXPECT_EQ(Atolye::bodyOf(ball).gravityScale, 1);
}

TEST(Havali, ACollideredChildWithoutABodyOfItsOwnIsIgnored) {
    Atolye w;
    w.h.place("Havali", {3, -2});
    w.h.steps(1);
    SceneObject& ball = w.h.body("top", {1.5f, 0}, {3, 0}, "temp", w.layer("Kartop"), 0.5f);
    Ref<SceneObject> arm = w.h.engine->create("kol", &ball);
    arm->transform().setLocalPosition({0.6f, 0, 0});
    // Without a Rigidbody2D of its own, the arm is a collider that moves along with the ball's
    // body.
    arm->addComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    // At speed 3, 8 steps of 0.02 s carry the ball 0.48, to about x 1.98, and the arm 0.6 ahead of
    // it to about 2.58.
    w.h.steps(8);  // the arm is inside, the ball itself not yet
    EXPECT_LT(Atolye::at(ball).x, 2.15f);
    // Had the lift acted through the arm, the scale would now be its negative strength instead of
    // 0.5.
    EXPECT_EQ(Atolye::bodyOf(ball).gravityScale, 0.5f);
    EXPECT_EQ(w.h.errors(), 0);
}

// ---------------------------------------------------------------- fan

TEST(Ventilator, FlakesRiseThroughTheColumnAndStartAgainFromItsBottom) {
    Atolye w;
    SceneObject& fan = w.h.place("Ventilator", {3, -2});
    w.h.steps(1);
    Bounds area = w.child(fan, "Alan").getComponent<SpriteRenderer>()->bounds();
    // The flakes may go 0.1 beyond the area at top and bottom, but stay 0.1 inside it at the
    // sides.
    float top = area.max().y + 0.1f, bottom = area.min().y - 0.1f;
    float left = area.min().x + 0.1f, right = area.max().x - 0.1f;
    std::vector<SceneObject*> flakes;
    for (SceneObject* c : fan.transform().children())
        if (c->name.find("flake") != std::string::npos) flakes.push_back(c);
    ASSERT_EQ(flakes.size(), 7u);
    // Added once per physics step, not per second, as the height check below shows.
    float rise = fan.getComponent<Ventilator>()->FlakeHizi;
    int restarts = 0;
    for (int i = 0; i < 300; ++i) {
        // The old heights decide what each flake must do in the coming step, so they are taken
        // before it runs.
        std::vector<Vec3> before;
        for (SceneObject* f : flakes) before.push_back(Atolye::at(*f));
        float turn = flakes[0]->transform().localRotation();
        w.h.steps(1);
        // The expected angle is not wrapped, so a full turn reads 360 and not 0.
        EXPECT_FLOAT_EQ(flakes[0]->transform().localRotation(), turn + 10);
        for (size_t k = 0; k < flakes.size(); ++k) {
            Vec3 now = Atolye::at(*flakes[k]);
            ASSERT_GE(now.x, left - 1e-4f);
            ASSERT_LE(now.x, right + 1e-4f);
            // A flake whose next rise would pass the top is put at the bottom in that same step
            // and may get a new x. Any other flake rises by the fixed amount and keeps its x.
            if (before[k].y + rise > top) {
                EXPECT_FLOAT_EQ(now.y, bottom) << "moved to the bottom on the same step";
                ++restarts;
            } else {
                EXPECT_FLOAT_EQ(now.x, before[k].x);
                EXPECT_NEAR(now.y, before[k].y + rise, 1e-5);
            }
        }
    }
    EXPECT_GT(restarts, 0);
}

// ---------------------------------------------------------------- jumper

SceneObject& ground(GadgetHarness& h, Vec2 at, int layer) {
    // A slab without a body, so it stays put. It is 0.5 high: placed at y -2, its top is at -1.75.
    Ref<SceneObject> g = h.engine->create("yer");
    g->layer = layer;
    g->transform().setPosition({at.x, at.y, 0});
    g->addComponent<BoxCollider2D>()->size = {4, 0.5f};
    return *g;
}

TEST(Sapsik, HopsStraightUpWheneverItStandsStillOnTheGround) {
    Atolye w;
    ground(w.h, {3, -2}, w.layer("zemin"));
    SceneObject& jumper = w.h.place("Sapsik", {3, -1.35f});
    // Lower than the jumper ever gets, so the first height measured replaces it.
    float top = -10;
    int hops = 0;
    bool wasRising = false;
    for (int i = 0; i < 250; ++i) {
        w.h.steps(1);
        Vec2 v = Atolye::velocityOf(jumper);
        // A hop sets the upward speed to exactly 5. The speed may still read 5 on the next step,
        // so wasRising makes sure one hop is counted once.
        if (v.y == 5 && !wasRising) {
            ++hops;
            // This matters most on the second hop: the jumper was pushed sideways before it, and
            // the hop must clear that speed.
            EXPECT_EQ(v.x, 0) << "straight up";
            EXPECT_EQ(jumper.getComponent<Animator>()->currentState(), "zipla") << "it crouched first";
        }
        wasRising = v.y == 5;
        top = std::max(top, Atolye::at(jumper).y);
        // Pushed sideways while it waits for its second hop.
        if (hops == 1 && v.y == 0 && jumper.getComponent<Animator>()->currentState() == "zipla")
            Atolye::bodyOf(jumper).setVelocity({1, 0});
    }
    EXPECT_GE(hops, 2) << "hops again after each landing";
    // It starts at -1.35, so this asks for a rise of more than 0.75.
    EXPECT_GT(top, -0.6f);
    EXPECT_EQ(w.h.errors(), 0);
}

TEST(Sapsik, GroundOnAnotherLayerIsNoGroundForIt) {
    Atolye w;
    ground(w.h, {3, -2}, w.layer("Kotu"));
    SceneObject& jumper = w.h.place("Sapsik", {3, -1.35f});
    w.h.steps(200);
    // The slab still carries the jumper at its starting height. Only the hop is missing, even
    // after 200 steps.
    EXPECT_NEAR(Atolye::at(jumper).y, -1.35f, 0.05f);
    EXPECT_EQ(jumper.getComponent<Animator>()->currentState(), "dur");
}

}  // namespace
