/*
 * Checks the queries that read the world between steps: circle overlaps, line casts, and point
 * tests on a single collider. Each test lays out a few shapes, asks directly, and compares the
 * answers with the known layout. Results depend on layer masks, on whether objects are active and
 * on where their transforms stand at the moment of the call.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace tb;
using namespace tbtest;

namespace {

// Keeps the order of the results, so a comparison checks the order as well as the set.
std::vector<std::string> names(const std::vector<Ref<Collider2D>>& found) {
    std::vector<std::string> n;
    for (auto& c : found) n.push_back(c->object().name);
    return n;
}

TEST(PhysicsQueryTest, OverlapCircleKeepsToItsLayersInCreationOrder) {
    PhysicsScene s;
    s.box("FarGadget", {1.5f, 0}, {1, 1}, false, 12);
    s.ball("Platform", {-1, 0}, 0.5f, 8);
    s.box("Guy", {0, 0.5f}, {1, 1}, true, 9);
    // Lies at the centre on a wanted layer, so being inactive is what keeps it out of the results.
    s.box("Hidden", {0, 0}, {1, 1}, false, 8)->object().setActive(false);
    s.box("Ground", {0, -1}, {10, 1}, false, 10);
    const uint32_t bombLayers = (1u << 8) | (1u << 12);  // 4352
    ASSERT_EQ(bombLayers, 4352u);
    struct Case {
        Vec2 center;
        float radius;
        uint32_t mask;
        std::vector<std::string> expected;
    };
    // With radius 0.7 the circle reaches Platform, whose edge is 0.5 away, but not FarGadget,
    // which starts at x = 1. Guy is a trigger and is found all the same. FarGadget is listed
    // before the nearer Platform because it was made first.
    const Case cases[] = {
        {{0, 0}, 3, bombLayers, {"FarGadget", "Platform"}},
        {{0, 0}, 0.7f, bombLayers, {"Platform"}},
        {{0, 0}, 3, s.world.layerMask("Kotu"), {"Guy"}},
        {{0, 0}, 3, ~0u, {"FarGadget", "Platform", "Guy", "Ground"}},
        {{0, 0}, 3, 0, {}},
        {{5, 5}, 1, ~0u, {}},
    };
    // One vector serves all cases, so the empty results expected at the end also show that a query
    // clears what the previous one left.
    std::vector<Ref<Collider2D>> found;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y << " r " << c.radius << " mask " << c.mask);
        s.world.overlapCircleAll(c.center, c.radius, c.mask, found);
        EXPECT_EQ(names(found), c.expected);
    }
    EXPECT_EQ(s.world.layerMask("nope"), 0u);
}

TEST(PhysicsQueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    PhysicsScene s;
    auto crate = s.box("Crate", {0, 0}, {1, 1});
    s.steps(1);
    crate->object().transform().setPosition({10, 0, 0});
    std::vector<Ref<Collider2D>> found;
    // No step runs after the move, so the query itself has to pick up the new transform.
    s.world.overlapCircleAll({10, 0}, 0.1f, ~0u, found);
    EXPECT_EQ(names(found), std::vector<std::string>{"Crate"});
    EXPECT_TRUE(s.world.lineCast({10, 5}, {10, -5}, ~0u));
}

TEST(PhysicsQueryTest, LineCastFindsTheFirstColliderOnItsLayers) {
    PhysicsScene s;
    s.box("Near", {-2, 0}, {1, 1}, false, 9);
    s.box("Ground", {2, 0}, {1, 2}, false, 10);
    s.box("FarGround", {4, 0}, {1, 1}, false, 10);
    const uint32_t zemin = s.world.layerMask("zemin");

    RaycastHit2D hit = s.world.lineCast({-5, 0}, {5, 0}, zemin);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name, "Ground");
    EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // The ground's near face is at 2 - 0.5 = 1.5, which is 6.5 along a line of length 10.
    EXPECT_NEAR(hit.fraction, 0.65f, 0.01f);

    EXPECT_EQ(s.world.lineCast({-5, 0}, {5, 0}, ~0u).collider->object().name, "Near");
    EXPECT_FALSE(s.world.lineCast({-5, 0}, {1, 0}, zemin)) << "ends short of the ground";
    EXPECT_FALSE(s.world.lineCast({-5, 0}, {5, 0}, s.world.layerMask("Platform")));
    EXPECT_EQ(s.world.lineCast({2, 0}, {5, 0}, zemin).collider->object().name, "FarGround")
        << "the collider it starts in does not count";
    EXPECT_FALSE(s.world.lineCast({3, 0}, {3, 0}, ~0u)) << "an empty line meets nothing";
}

TEST(PhysicsQueryTest, OverlapPointFollowsTheTransform) {
    PhysicsScene s;
    auto bar = s.box("Bar", {1, 1}, {4, 1});
    bar->object().transform().setRotation(90);  // now 1 wide and 4 tall around (1, 1)
    auto coin = s.object("Coin", {0, 0}, {2, 2});
    auto circle = coin->addComponent<CircleCollider2D>();
    circle->offset = {1, 0};  // a circle of radius 1 around (2, 0)
    auto wedge = s.object("Wedge", {-3, 0})->addComponent<PolygonCollider2D>();
    wedge->points = {{0, 0}, {2, 0}, {0, 2}};
    struct Case {
        Collider2D* collider;
        Vec2 point;
        bool inside;
    };
    // (2.6, 1) would lie in the bar before its turn, and (0.5, 0) in the coin if its offset were
    // ignored. The last point is (1.5, 1.5) from the wedge's origin, inside its bounding box but
    // beyond the slanted side where x + y = 2.
    const Case cases[] = {
        {bar.get(), {1, 2.9f}, true},       {bar.get(), {2.6f, 1}, false}, {bar.get(), {1.4f, -0.9f}, true},
        {circle.get(), {2.9f, 0}, true},    {circle.get(), {0.5f, 0}, false},
        {wedge.get(), {-2.5f, 0.5f}, true}, {wedge.get(), {-1.5f, 1.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collider->object().name << " " << c.point.x << "," << c.point.y);
        EXPECT_EQ(c.collider->overlapPoint(c.point), c.inside);
    }
    Bounds b = bar->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
    bar->object().setActive(false);
    EXPECT_FALSE(bar->overlapPoint({1, 1})) << "an inactive collider contains nothing";
}

}  // namespace
