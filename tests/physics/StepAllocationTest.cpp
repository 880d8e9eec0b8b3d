/*
 * Lets a scene of forty bouncing balls run until its buffers have grown, then counts heap
 * allocations over 150 more steps, each followed by an overlap query and a line cast, and expects
 * none.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "support/AllocationCounter.h"

namespace {

using namespace tb;
using namespace tbtest;

// Box2D's own pools take their memory with malloc and are not counted.
TEST(PhysicsAllocationTest, StepsOfAStartedSceneDoNotTouchTheHeap) {
    PhysicsScene s;
    s.box("Floor", {0, -4}, {30, 1});
    auto zone = s.box("Zone", {0, 0}, {30, 1}, true)->object().addComponent<ContactLog>();
    zone->keepNames = false;
    for (int i = 0; i < 40; ++i) {
        auto rb = s.ball("Ball" + std::to_string(i), {float(i % 10) - 5, 2.f + float(i / 10) * 3}, 0.3f);
        rb->object().getComponent<CircleCollider2D>()->bounciness = 0.6f;
        rb->object().addComponent<ContactLog>()->keepNames = false;
    }
    std::vector<Ref<Collider2D>> found;
    // The scene has 42 colliders, the balls, the floor and the zone, so 64 slots hold any result
    // without the vector growing.
    found.reserve(64);
    s.steps(5);  // started; the vectors and pools reach their working size
    AllocationCounter::start();
    for (int i = 0; i < 150; ++i) {
        s.steps(1);
        s.world.overlapCircleAll({0, 0}, 3, ~0u, found);
        s.world.lineCast({-10, 5}, {10, -5}, ~0u);
    }
    EXPECT_EQ(AllocationCounter::stop(), 0);
    EXPECT_GE(zone->enters, 40) << "the balls fell through the zone while counting";
    EXPECT_GE(zone->exits, 40);
}

}  // namespace
