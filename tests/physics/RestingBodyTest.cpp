// A body that Box2D has put to sleep, on an object nobody touched, costs the engine nothing per
// step; each kind of change must still reach it: its transform, its parent's, its settings and
// its collider's size.
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <functional>

#include "PhysicsScene.h"

namespace {

using namespace tb;
using namespace tbtest;

bool asleep(PhysicsWorld& w) {
    for (b2Body* b = w.box2d().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) return false;
    return true;
}

struct Change {
    const char* name;
    std::function<void(SceneObject& holder, Rigidbody2D& ball)> make;
    std::function<void(SceneObject& holder, Rigidbody2D& ball)> expect;  // ten steps later
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class RestingBody : public ::testing::TestWithParam<Change> {};

TEST_P(RestingBody, TakesTheChangeAtTheNextStep) {
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    // The ball hangs under a holder without a body, as pieces of a level's rig do.
    auto holder = s.object("Holder", {0, 0});
    auto rb = s.ball("Ball", {0, 0});
    rb->transform().setParent(holder.get(), true);
    for (int i = 0; i < 600 && !asleep(s.world); ++i) s.steps(1);
    ASSERT_TRUE(asleep(s.world)) << "the ball came to rest and sleeps";
    Vec2 before = posOf(rb);
    s.steps(5);
    EXPECT_EQ(posOf(rb), before) << "a sleeping ball stays put";
    GetParam().make(*holder, *rb);
    s.steps(10);
    GetParam().expect(*holder, *rb);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBody,
    ::testing::Values(
        Change{"OwnTransform",
               [](SceneObject&, Rigidbody2D& b) { b.transform().setPosition({3, 4, 0}); },
               [](SceneObject&, Rigidbody2D& b) {
                   EXPECT_NEAR(b.transform().position().x, 3, 1e-4f);
                   EXPECT_LT(b.transform().position().y, 3.9f) << "it falls from its new place";
               }},
        Change{"ParentTransform",
               [](SceneObject& h, Rigidbody2D&) { h.transform().setPosition({-2, 3, 0}); },
               [](SceneObject&, Rigidbody2D& b) {
                   EXPECT_NEAR(b.transform().position().x, -2, 1e-4f);
                   EXPECT_LT(b.transform().position().y, 2.9f) << "it falls from where its parent took it";
               }},
        Change{"SettingWrittenIntoItsField",
               [](SceneObject&, Rigidbody2D& b) { b.gravityScale = -1; },
               [](SceneObject&, Rigidbody2D& b) { EXPECT_GT(b.velocity().y, 0.1f) << "it falls upwards"; }},
        Change{"ColliderSize",
               [](SceneObject&, Rigidbody2D& b) { b.object().getComponent<CircleCollider2D>()->radius = 1; },
               [](SceneObject&, Rigidbody2D& b) {
                   EXPECT_GT(b.transform().position().y, 0.2f) << "the grown ball is pushed up out of the floor";
               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
