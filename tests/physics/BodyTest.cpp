/*
 * Checks how a rigid body moves: free flight, kinematic holding and driving, moves made through
 * the transform, torque, and a body carried over a scene load. Each test builds its own
 * PhysicsScene, places bodies, advances it with steps and compares positions and velocities with
 * values worked out by hand. A step lasts 0.02 s, so 50 steps make one second.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace tb;
using namespace tbtest;

namespace {

// Box2D integrates velocity before position, so after n steps a body is g*dt^2*n/2 lower than
// the exact parabola: 0.098 after one second under normal gravity; the game's trajectory dots
// rely on staying that close.
TEST(Rigidbody2DTest, FreeFlightFollowsTheBallisticPath) {
    struct Case {
        const char* name;
        Vec2 gravity, velocity;
        float gravityScale;
    };
    const Case cases[] = {
        {"thrown ball", {0, -9.81f}, {12, 8}, 1},
        {"negative gravity scale rises", {0, -9.81f}, {0, 0}, -1},
        {"air lift strength", {0, -9.81f}, {1, 0}, -3},
        {"wind tilts gravity", {3, -9.81f}, {0, 0}, 1},
        {"no gravity", {0, -9.81f}, {-2, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.world.setGravity(c.gravity);
        auto rb = s.ball("Ball", {0, 0}, 0.1f);
        rb->gravityScale = c.gravityScale;
        rb->setVelocity(c.velocity);
        s.steps(50);
        Vec2 g = c.gravity * c.gravityScale;
        Vec2 ballistic = c.velocity + g * 0.5f;  // t = 1 s
        // With velocity updated first, step k moves the body by g*k*dt^2, and 1 + 2 + ... + 50 =
        // 50 * 51 / 2 = 1275. Times 0.0004 that is 0.51 g, against 0.5 g on the exact parabola. A
        // run of 49 or 51 steps would miss the tight tolerance below.
        Vec2 stepped = c.velocity + g * (PhysicsScene::kStep * PhysicsScene::kStep * 50 * 51 / 2);
        // At gravity scale -3 the pull is 29.43, so the lag grows to about 0.294 and the slack to
        // 0.45; the max keeps 0.15 for weak or zero gravity.
        float slack = 0.15f * std::max(1.f, g.length() / 9.81f);  // the lag grows with the pull
        EXPECT_LT(distance(posOf(rb), ballistic), slack) << posOf(rb).x << ", " << posOf(rb).y;
        EXPECT_LT(distance(posOf(rb), stepped), 2e-3f) << "exactly 50 steps of 0.02 s";
        EXPECT_LT(distance(rb->velocity(), c.velocity + g), 1e-3f);
    }
}

TEST(Rigidbody2DTest, KinematicHoldsItsPlaceAndFallsFromRestWhenReleased) {
    PhysicsScene s;
    auto rb = s.ball("Ball", {0, 5});
    s.steps(20);
    ASSERT_LT(rb->velocity().y, -3);
    rb->setKinematic(true);
    EXPECT_EQ(rb->velocity(), Vec2{});
    Vec2 held = posOf(rb);
    s.steps(30);
    EXPECT_EQ(posOf(rb), held);
    nlohmann::json dump;
    rb->dumpExtra(dump);
    EXPECT_EQ(dump["kinematic"], true);
    EXPECT_EQ(dump["velocity"], nlohmann::json::array({0.0, 0.0}));

    // If the velocity from the first fall had been kept, one step would show about -4.1 instead of
    // -0.196.
    rb->setKinematic(false);
    s.steps(1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * PhysicsScene::kStep, 1e-4f) << "falls from rest";
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
}

TEST(Rigidbody2DTest, KinematicBodyMovesOnlyByItsVelocity) {
    // Elevators: kinematic, driven by a velocity set after the flag, deaf to gravity and pushes.
    PhysicsScene s;
    auto lift = s.ball("Lift", {0, 0});
    lift->kinematic = true;  // a plain field write counts too
    lift->setVelocity({0, 2});
    auto rock = s.ball("Rock", {0, 2});
    s.steps(50);
    EXPECT_NEAR(posOf(lift).y, 2, 1e-3f);
    EXPECT_NEAR(posOf(lift).x, 0, 1e-4f);
    // The lift at 2 plus two radii of 0.5 puts a riding rock near 3. Without the lift it would
    // have fallen from 2 to about -3.
    EXPECT_GT(posOf(rock).y, 2.5f) << "the rock rides on the lift";
}

TEST(Rigidbody2DTest, MovingTheTransformMovesTheBody) {
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    auto rb = s.ball("Ball", {0, 0});
    s.steps(60);  // at rest on the floor
    rb->transform().setPosition({5, 4, 0});
    rb->transform().setRotation(30);
    // One step of falling from rest costs 9.81 * 0.0004, about 0.004, which is why y gets the
    // wider tolerance.
    s.steps(1);
    EXPECT_NEAR(posOf(rb).x, 5, 1e-4f);
    EXPECT_NEAR(posOf(rb).y, 4, 0.01f);
    EXPECT_NEAR(rb->transform().rotation(), 30, 1e-3f);
    s.steps(60);
    EXPECT_NEAR(posOf(rb).y, 0, 0.02f) << "fell again, onto the floor";
    EXPECT_EQ(rb->transform().rotation(), 30) << "a resting ball's rotation does not drift";
}

TEST(Rigidbody2DTest, TorqueSpinsForOneStepByTheInertia) {
    PhysicsScene s;
    s.world.setGravity({0, 0});
    auto rb = s.ball("Wheel", {0, 0}, 0.5f);
    rb->mass = 2;
    rb->angularDamping = 0;
    s.steps(1);
    rb->addTorque(3);
    s.steps(1);
    float inertia = 0.5f * 2 * 0.5f * 0.5f;  // solid disc of the body's mass
    // 3 * 0.02 / 0.25 = 0.24 rad/s, about 13.75 degrees per second. Gravity and damping are zero,
    // so nothing else alters the spin.
    float expected = 3 * PhysicsScene::kStep / inertia * kRad2Deg;
    EXPECT_NEAR(rb->angularVelocity(), expected, expected * 1e-3f);
    s.steps(5);
    EXPECT_NEAR(rb->angularVelocity(), expected, expected * 1e-3f) << "the torque acted once";
}

TEST(Rigidbody2DTest, SceneFromContentSimulatesAndSurvivorsMoveToTheNextWorld) {
    PhysicsScene s;
    ASSERT_TRUE(s.engine.loadSceneNow("drop"));
    auto ball = s.engine.find("Ball");
    auto rb = ball->getComponent<Rigidbody2D>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(ball->layer, 9);
    s.steps(100);
    EXPECT_NEAR(posOf(ball).y, -1.5f + 0.25f, 0.02f) << "rests on the floor";
    EXPECT_EQ(s.engine.find("Zone")->getComponent<ContactLog>()->events,
              (std::vector<std::string>{"enter Ball", "exit Ball"}));

    // Upward gravity makes the reset visible: had it outlived the load, the ball would rise
    // instead of falling from -1.25.
    s.world.setGravity({0, 5});
    s.engine.surviveLoads(*ball);
    ASSERT_TRUE(s.engine.loadSceneNow("empty"));
    EXPECT_EQ(s.world.gravity(), PhysicsWorld::kDefaultGravity) << "a new scene starts with default gravity";
    s.steps(50);
    EXPECT_LT(posOf(ball).y, -3) << "the floor went with its scene, the ball did not";
    EXPECT_EQ(s.errors(), 0);
}

}  // namespace
