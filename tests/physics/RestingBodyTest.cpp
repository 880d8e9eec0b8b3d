// A body that Box2D has put to sleep, on an object nobody touched, costs the engine nothing per
// step; each kind of change must still reach it: its transform, its parent's, its scale, its
// settings, its collider's size, material and layer, and a static shape hanging under its parent.
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include "PhysicsScene.h"

namespace {

using namespace tb;
using namespace tbtest;

// Static bodies are skipped, since the floor and the ledge say nothing about rest. One awake
// dynamic body gives false; a world holding no dynamic body gives true.
bool asleep(PhysicsWorld& w) {
    for (b2Body* b = w.box2d().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsAwake()) return false;
    return true;
}

// Matches on the component's address, which this lookup expects in the Box2D body's user data.
// Null means no body carries it. The cases look the body up after their steps instead of holding
// on to a pointer from before the change.
b2Body* box2dBodyOf(PhysicsWorld& w, const Rigidbody2D& rb) {
    for (b2Body* b = w.box2d().GetBodyList(); b; b = b->GetNext())
        if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(&rb)) return b;
    return nullptr;
}

// One case of the parameterised test: make runs once on the sleeping scene, and expect judges what
// the steps made of it.
struct Change {
    const char* name;
    std::function<void(SceneObject& holder, Rigidbody2D& ball, PhysicsWorld& w)> make;
    std::function<void(SceneObject& holder, Rigidbody2D& ball, PhysicsWorld& w)> expect;  // ten steps later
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
    // A ledge with a static body of its own hangs on the holder too, away from the ball.
    s.box("Ledge", {6, 2}, {2, 0.5f})->transform().setParent(holder.get(), true);
    // The limit of 600 steps makes a ball that never settles fail the assertion below instead of
    // looping for ever.
    for (int i = 0; i < 600 && !asleep(s.world); ++i) s.steps(1);
    ASSERT_TRUE(asleep(s.world)) << "the ball came to rest and sleeps";
    Vec2 before = posOf(rb);
    s.steps(5);
    // Compared exactly, without a tolerance, because Box2D does not integrate a sleeping body.
    EXPECT_EQ(posOf(rb), before) << "a sleeping ball stays put";
    GetParam().make(*holder, *rb, s.world);
    s.steps(10);
    GetParam().expect(*holder, *rb, s.world);
}

// The lambda at the end makes each name the suffix of its test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBody,
    ::testing::Values(
        Change{"OwnTransform",
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) { b.transform().setPosition({3, 4, 0}); },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) {
                   EXPECT_NEAR(b.transform().position().x, 3, 1e-4f);
                   // A ball moved but left asleep would still stand at y 4; the bound asks for a
                   // drop of more than 0.1 within ten steps.
                   EXPECT_LT(b.transform().position().y, 3.9f) << "it falls from its new place";
               }},
        Change{"ParentTransform",
               [](SceneObject& h, Rigidbody2D&, PhysicsWorld&) { h.transform().setPosition({-2, 3, 0}); },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) {
                   EXPECT_NEAR(b.transform().position().x, -2, 1e-4f);
                   EXPECT_LT(b.transform().position().y, 2.9f) << "it falls from where its parent took it";
               }},
        Change{"SettingWrittenIntoItsField",
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) { b.gravityScale = -1; },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) { EXPECT_GT(b.velocity().y, 0.1f) << "it falls upwards"; }},
        Change{"ColliderSize",
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) { b.object().getComponent<CircleCollider2D>()->radius = 1; },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) {
                   EXPECT_GT(b.transform().position().y, 0.2f) << "the grown ball is pushed up out of the floor";
               }},
        Change{"OwnScale",
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) { b.transform().setLocalScale({2, 2, 1}); },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld& w) {
                   // The collider's radius of 0.5 times the new scale of 2 gives 1. Reading the
                   // shape shows that the scale reached Box2D, not just the transform.
                   EXPECT_FLOAT_EQ(box2dBodyOf(w, b)->GetFixtureList()->GetShape()->m_radius, 1);
                   EXPECT_GT(b.transform().position().y, 0.2f) << "the grown ball is pushed up out of the floor";
               }},
        Change{"ParentScale",
               [](SceneObject& h, Rigidbody2D&, PhysicsWorld&) { h.transform().setLocalScale({0.5f, 0.5f, 1}); },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld& w) {
                   EXPECT_FLOAT_EQ(box2dBodyOf(w, b)->GetFixtureList()->GetShape()->m_radius, 0.25f);
               }},
        Change{"Friction",
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) { b.object().getComponent<CircleCollider2D>()->friction = 0.9f; },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld& w) {
                   b2Body* body = box2dBodyOf(w, b);
                   EXPECT_FLOAT_EQ(body->GetFixtureList()->GetFriction(), 0.9f);
                   ASSERT_NE(body->GetContactList(), nullptr);
                   // Box2D mixes friction when a contact is created and keeps the result in the
                   // contact, so a new value on the fixture alone leaves a lasting touch
                   // unchanged. Here the floor's 0.4 gives sqrt(0.9 * 0.4) = 0.6.
                   EXPECT_FLOAT_EQ(body->GetContactList()->contact->GetFriction(), std::sqrt(0.9f * 0.4f))
                       << "the touch it rests on mixes the new friction";
               }},
        Change{"Layer",
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld&) {
                   b.object().layer = 9;
                   Engine::current().find("Floor")->layer = 9;  // the fixture project ignores Kotu-Kotu
               },
               [](SceneObject&, Rigidbody2D& b, PhysicsWorld& w) {
                   // Box2D keeps a contact while the bounding boxes overlap, even if the shapes
                   // part. Ten steps of falling do not clear the floor, so an empty list means the
                   // layers filtered the pair out.
                   EXPECT_EQ(box2dBodyOf(w, b)->GetContactList(), nullptr) << "the ball no longer touches the floor";
               }},
        Change{"StaticShapeUnderTheParent",
               [](SceneObject& h, Rigidbody2D&, PhysicsWorld&) { h.transform().setPosition({-20, 0, 0}); },
               [](SceneObject&, Rigidbody2D&, PhysicsWorld& w) {
                   // Read from Box2D itself: a query would bring the world up to date first.
                   b2Body* ledge = nullptr;
                   // The ledge stood at x 6, so the holder's move to -20 should bring it to -14.
                   // The open range from -15 to 0 takes that place in and leaves out the floor,
                   // which is static too but stands at x 0.
                   for (b2Body* body = w.box2d().GetBodyList(); body; body = body->GetNext())
                       if (body->GetType() == b2_staticBody && body->GetPosition().x > -15 && body->GetPosition().x < 0)
                           ledge = body;
                   ASSERT_NE(ledge, nullptr) << "the ledge went with its parent";
                   EXPECT_NEAR(ledge->GetPosition().x, -14, 1e-4f);
                   EXPECT_NEAR(ledge->GetPosition().y, 2, 1e-4f);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
