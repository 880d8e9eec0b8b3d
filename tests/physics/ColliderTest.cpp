/*
 * Checks which body a collider belongs to and what shape it has while scales, parents, components
 * and layers change between steps. The tests make a change, run further steps, and read the
 * outcome from rest heights, contact events or the error count. Where a floor of height 1 sits at
 * y = -1, its top lies at -0.5, so a ball of radius 0.5 rests with its centre at 0.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace tb;
using namespace tbtest;

namespace {

TEST(Collider2DTest, MeltingBallShrinksItsColliderAndStaysInItsTrigger) {
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    auto zone = s.box("Zone", {0, 0}, {3, 3}, true)->object().addComponent<ContactLog>();
    auto rb = s.ball("Ball", {0, 0});
    auto circle = rb->object().getComponent<CircleCollider2D>();
    s.steps(30);
    // The scale goes from 0.95 down to 0.5 in small moves, so the radius ends at 0.25 and the
    // centre rests at -0.5 + 0.25 = -0.25. No rescale may look to the zone like a new body: one
    // enter, no exit.
    for (int k = 1; k <= 10; ++k) {
        float sc = 1 - 0.05f * k;
        rb->transform().setLocalScale({sc, sc, 1});
        s.steps(2);
    }
    s.steps(30);
    EXPECT_NEAR(posOf(rb).y, -0.25f, 0.02f) << "sits lower, on its smaller circle";
    EXPECT_NEAR(circle->bounds().extents.x, 0.25f, 1e-5f);
    EXPECT_EQ(zone->events, std::vector<std::string>{"enter Ball"}) << "shrinking is no leaving";

    // At scale zero the circle has no extent, so the ball loses the floor and the zone hears an
    // exit; 30 steps then drop it by about 1.8, from -0.25 past -2.
    rb->transform().setLocalScale({0, 0, 1});
    s.steps(30);
    EXPECT_LT(posOf(rb).y, -2) << "melted away, nothing holds it";
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST(Collider2DTest, ChildCollidersBelongToTheNearestBodyAbove) {
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    auto cart = s.object("Cart", {0, 3});
    auto body = cart->addComponent<Rigidbody2D>();
    auto axle = s.object("Axle", {0, 3});
    // The axle has no body, so the wheels must look past it to the cart. The heights expected
    // below rest on setParent keeping world positions: wheels made at 2 stay one below the cart at
    // 3.
    axle->transform().setParent(cart.get());
    for (float x : {-1.f, 1.f}) {
        auto wheel = s.object(x < 0 ? "Left" : "Right", {x, 2});
        wheel->transform().setParent(axle.get());
        wheel->addComponent<CircleCollider2D>();
    }
    s.steps(100);
    EXPECT_NEAR(posOf(cart).y, 1, 0.02f) << "both wheels carry the cart on the floor";
    auto left = axle->transform().find("Left");
    EXPECT_NEAR(posOf(left).y, 0, 0.02f);
    EXPECT_EQ(left->getComponent<CircleCollider2D>()->attachedRigidbody().get(), body.get());
}

TEST(Collider2DTest, BodyAddedOrRemovedAtRunTimeTakesItsColliders) {
    PhysicsScene s;
    auto crate = s.box("Crate", {0, 3}, {1, 1});
    s.steps(10);
    EXPECT_EQ(posOf(crate), (Vec2{0, 3})) << "a collider alone is static";
    auto rb = crate->object().addComponent<Rigidbody2D>();
    s.steps(10);
    float fallen = posOf(crate).y;
    EXPECT_LT(fallen, 2.9f);
    crate->object().removeComponent(*rb);
    s.steps(10);
    EXPECT_EQ(posOf(crate).y, fallen) << "static again where it was";
    auto ball = s.ball("Ball", {0, fallen + 2});
    s.steps(60);
    EXPECT_NEAR(posOf(ball).y, fallen + 1, 0.02f) << "and still solid";
}

TEST(Collider2DTest, DetachedChildGetsABodyOfItsOwn) {
    // A shielded guy: a kinematic body whose shield is a child collider; the knock detaches it.
    PhysicsScene s;
    auto guy = s.ball("Guy", {0, 0});
    guy->setKinematic(true);
    auto shield = s.box("Shield", {0, 1}, {1, 0.2f});
    shield->object().transform().setParent(&guy->object());
    s.steps(10);
    EXPECT_EQ(posOf(shield), (Vec2{0, 1}));
    shield->object().transform().setParent(nullptr);
    // In 0.2 s the shield rises 0.6 and loses about 0.22 to gravity, ending near 1.38, while the
    // released guy drops about 0.22.
    shield->object().addComponent<Rigidbody2D>()->setVelocity({0, 3});
    guy->setKinematic(false);
    s.steps(10);
    EXPECT_GT(posOf(shield).y, 1.3f) << "flies up on its own body";
    EXPECT_LT(posOf(guy).y, -0.1f) << "the guy falls";
    EXPECT_EQ(shield->attachedRigidbody().get(), shield->object().getComponent<Rigidbody2D>().get());
}

TEST(Collider2DTest, PolygonRestsOnItsOutlineAndABrokenOneIsReported) {
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    auto tri = s.object("Wedge", {0, 2});
    tri->addComponent<Rigidbody2D>();
    tri->addComponent<PolygonCollider2D>()->points = {{-1, -0.5f}, {1, -0.5f}, {0, 1}};
    s.steps(100);
    EXPECT_NEAR(posOf(tri).y, 0, 0.02f);
    EXPECT_EQ(s.errors(), 0);

    auto broken = s.object("Broken", {5, 2});
    broken->addComponent<Rigidbody2D>();
    // Two points enclose no area, so there is no shape to rest on. The bad outline stays for 100
    // steps, yet may be logged just once.
    broken->addComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
    s.steps(100);
    EXPECT_EQ(s.errors(), 1) << "one line, not one per step";
    EXPECT_LT(posOf(broken).y, -2) << "no shape: it falls through";
}

TEST(Collider2DTest, LayerMatrixFromTheProjectDecidesWhoTouches) {
    // The fixture project ignores Kotu-Kotu and Gadget-zemin pairs.
    struct Case {
        int ballLayer, floorLayer;
        bool fallsThrough;
    };
    // Layers 10 and 12 are tried both ways round, since the order of a pair must not matter; 12 on
    // 12 shows that a layer with an ignored partner still meets its own kind.
    const Case cases[] = {{9, 9, true}, {9, 0, false}, {12, 10, true}, {10, 12, true}, {12, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ballLayer) + " on " + std::to_string(c.floorLayer));
        PhysicsScene s;
        s.box("Floor", {0, -1}, {20, 1}, false, c.floorLayer);
        auto rb = s.ball("Ball", {0, 1}, 0.5f, c.ballLayer);
        s.steps(50);
        // 50 steps take an unsupported ball from 1 to about -4, while a supported one rests at 0,
        // so -1 separates them.
        EXPECT_EQ(posOf(rb).y < -1, c.fallsThrough);
    }
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    auto rb = s.ball("Ball", {0, 1});
    s.steps(50);
    rb->object().layer = 9;
    s.box("Floor", {0, -1}, {20, 1}, false, 9);  // a second, Kotu floor under the ball
    s.steps(20);
    EXPECT_NEAR(posOf(rb).y, 0, 0.02f) << "on Default's floor still";
    s.engine.find("Floor")->layer = 9;  // the first floor joins Kotu: the ball drops through both
    s.steps(50);
    EXPECT_LT(posOf(rb).y, -1);
}

}  // namespace
