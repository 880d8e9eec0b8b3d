/*
 * Checks which enter, exit and hit calls reach components as bodies meet triggers and solids, and
 * that the world stays consistent when a handler changes it while being told. ContactLog, or a
 * subclass that logs first and then acts, sits on one or both parties; a test runs steps and
 * compares the ordered event lists. Triggers yield enter and exit, solid contacts yield hits. The
 * subclasses are registered by each test that uses them, before it builds its scene.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace tb;
using namespace tbtest;

namespace {

using Events = std::vector<std::string>;

TEST(ContactEventsTest, TriggerBorderCatchesAFallingBody) {
    PhysicsScene s;
    auto border = s.box("DuvarAlt", {0, -5}, {25, 1}, true)->object().addComponent<ContactLog>();
    auto rb = s.ball("Ball", {0, 0}, 0.25f);
    auto ballLog = rb->object().addComponent<ContactLog>();
    // After one second the ball is near y = -5, in the middle of the border, which spans -5.5 to
    // -4.5. Another 30 steps take it out below.
    s.steps(50);
    EXPECT_EQ(border->events, (Events{"enter Ball"}));
    EXPECT_EQ(ballLog->events, (Events{"enter DuvarAlt"}));
    s.steps(30);
    EXPECT_LT(posOf(rb).y, -6) << "a trigger holds nothing back";
    EXPECT_EQ(border->events, (Events{"enter Ball", "exit Ball"}));
    EXPECT_EQ(border->hits + ballLog->hits, 0);
}

TEST(ContactEventsTest, SolidCeilingSendsTheBodyBack) {
    PhysicsScene s;
    auto ceiling = s.box("DuvarUst", {0, 3}, {25, 1})->object().addComponent<ContactLog>();
    auto rb = s.ball("Ball", {0, 0}, 0.25f);
    rb->object().getComponent<CircleCollider2D>()->bounciness = 1;
    auto ballLog = rb->object().addComponent<ContactLog>();
    rb->setVelocity({0, 12});
    float highest = 0;
    // Stepping one at a time samples the height after every step, so the peak is not missed; the
    // ball's centre may reach 2.5 - 0.25 = 2.25.
    for (int i = 0; i < 40; ++i) {
        s.steps(1);
        highest = std::max(highest, posOf(rb).y);
    }
    EXPECT_LT(highest, 2.5f - 0.25f + 0.02f) << "never into the ceiling";
    EXPECT_LT(rb->velocity().y, -8) << "bounced back down";
    EXPECT_EQ(ceiling->events, (Events{"hit Ball"}));
    EXPECT_EQ(ballLog->events, (Events{"hit DuvarUst"}));
    EXPECT_EQ(ceiling->enters + ceiling->exits, 0);

    const Collision2D& seenByCeiling = ceiling->lastHit;
    EXPECT_EQ(seenByCeiling.rigidbody.get(), rb.get());
    EXPECT_GT(seenByCeiling.relativeVelocity.y, 8) << "the ball came up at it";
    ASSERT_GE(seenByCeiling.contactCount, 1);
    EXPECT_NEAR(seenByCeiling.contacts[0].point.y, 2.5f, 0.05f);
    EXPECT_NEAR(seenByCeiling.contacts[0].normal.y, 1, 1e-4f) << "pointing from the ball to the ceiling";
    const Collision2D& seenByBall = ballLog->lastHit;
    EXPECT_FALSE(seenByBall.rigidbody) << "the ceiling is static";
    EXPECT_EQ(seenByBall.object->name, "DuvarUst");
    // Each side gets the normal pointing from the other object towards itself, so the ball sees
    // the same contact with the sign turned.
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, -1, 1e-4f);
}

TEST(ContactEventsTest, NothingHappensWhileTimeStands) {
    PhysicsScene s;
    auto zone = s.box("Zone", {0, -1}, {4, 1}, true)->object().addComponent<ContactLog>();
    auto rb = s.ball("Ball", {0, 0}, 0.25f);
    // Ten steps lower the ball by about 0.216, so its bottom edge is at -0.466, just above the
    // zone's top at -0.5. One step more would bring an enter, so even a small leak of time during
    // the pause would show.
    s.steps(10);
    Vec2 at = posOf(rb);
    s.engine.time().timeScale = 0;
    s.steps(100);
    EXPECT_EQ(posOf(rb), at);
    EXPECT_TRUE(zone->events.empty());
    s.engine.time().timeScale = 1;
    s.steps(30);
    EXPECT_EQ(zone->events, (Events{"enter Ball", "exit Ball"}));
}

// Does to the other object what a game's handler might, on the first enter it hears of.
class Catcher : public ContactLog {
public:
    static void describe(TypeBuilder<Catcher>& t) { t.field("mode", &Catcher::mode); }
    std::string mode;
    void onTriggerEnter(Collider2D& other) override {
        // The base class logs first, because some modes below end the other object, and its name
        // with it.
        ContactLog::onTriggerEnter(other);
        // Acting once is enough; without this, lift would put the ball back up after each fall and
        // the events would not end.
        if (enters > 1) return;
        // A mode matches at most one branch, so o and other are not touched again after a branch
        // that destroys them.
        SceneObject& o = other.object();
        if (mode == "deactivate") o.setActive(false);
        if (mode == "destroy") engine().destroy(o);
        if (mode == "freeze") o.getComponent<Rigidbody2D>()->setKinematic(true);
        if (mode == "lift") o.transform().setPosition({0, 2, 0});
        if (mode == "shrink") o.transform().setLocalScale({0.5f, 0.5f, 1});
        // The twin falls from 0.5, one unit beside the ball. It is made around step 20 and needs
        // about 20 steps to reach the border, while the ball leaves near step 34, hence exit Ball
        // before enter Twin in the table.
        if (mode == "spawn") {
            auto twin = engine().create("Twin");
            twin->transform().setPosition({1, 0.5f, 0});
            twin->addComponent<Rigidbody2D>();
            twin->addComponent<CircleCollider2D>()->radius = 0.25f;
        }
        if (mode == "remove collider") o.removeComponent(other);
        if (mode == "load scene") engine().loadSceneNow("empty");
    }
};

TEST(ContactEventsTest, HandlersMayChangeTheWorldTheyHearAbout) {
    Registry::instance().add<Catcher>("Catcher");
    struct Case {
        const char* mode;
        Events border, ball;
        bool ballActive;
    };
    const Events through{"enter Border", "exit Border"};
    const Case cases[] = {
        // The border hears first and takes the ball out before it hears anything.
        {"deactivate", {"enter Ball", "exit Ball"}, {}, false},
        {"destroy", {"enter Ball"}, {"enter Border"}, false},
        // Box2D lets kinematic bodies touch only dynamic ones, so a frozen ball leaves the trigger.
        {"freeze", {"enter Ball", "exit Ball"}, through, true},
        {"lift", {"enter Ball", "exit Ball", "enter Ball", "exit Ball"},
         {"enter Border", "exit Border", "enter Border", "exit Border"}, true},
        // Half its size, the ball no longer reaches into the border, and drops in again.
        {"shrink", {"enter Ball", "exit Ball", "enter Ball", "exit Ball"},
         {"enter Border", "exit Border", "enter Border", "exit Border"}, true},
        {"spawn", {"enter Ball", "exit Ball", "enter Twin", "exit Twin"}, through, true},
        {"remove collider", {"enter Ball", "exit Ball"}, through, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PhysicsScene s;
        auto border = s.box("Border", {0, -1}, {4, 1}, true)->object().addComponent<Catcher>();
        border->mode = c.mode;
        auto rb = s.ball("Ball", {0, 0.5f}, 0.25f);
        // The handle turns false once the ball is destroyed, which tells the checks below whether
        // there is still a log to read.
        auto ball = rb->object().ref();
        auto ballLog = ball->addComponent<ContactLog>();
        s.steps(100);
        EXPECT_EQ(border->events, c.border);
        if (ball) {
            EXPECT_EQ(ballLog->events, c.ball);
            EXPECT_EQ(ball->activeInHierarchy(), c.ballActive);
        } else {
            EXPECT_FALSE(c.ballActive);
        }
        EXPECT_EQ(s.errors(), 0);
    }
}

TEST(ContactEventsTest, WhoHearsNoEnterHearsNoExit) {
    // Two borders in one place: whichever hears of the ball first takes it out of play.
    Registry::instance().add<Catcher>("Catcher");
    PhysicsScene s;
    std::vector<Ref<Catcher>> borders;
    for (const char* name : {"Left", "Right"}) {
        borders.push_back(s.box(name, {0, -1}, {4, 1}, true)->object().addComponent<Catcher>());
        borders.back()->mode = "deactivate";
    }
    s.ball("Ball", {0, 0.5f}, 0.25f);
    s.steps(60);
    // Both overlaps start in the same step, but the first handler deactivates the ball, so the
    // second border must hear neither enter nor exit.
    EXPECT_EQ(borders[0]->enters + borders[1]->enters, 1);
    for (auto& b : borders)
        EXPECT_EQ(b->exits, b->enters) << b->object().name;
}

TEST(ContactEventsTest, HandlerMayLoadASceneAtOnce) {
    Registry::instance().add<Catcher>("Catcher");
    PhysicsScene s;
    // The load removes the border while its own handler is running, along with the ball and its
    // log; the step has to finish without reaching any of them.
    s.box("Border", {0, -1}, {4, 1}, true)->object().addComponent<Catcher>()->mode = "load scene";
    auto ball = s.ball("Ball", {0, 0.5f}, 0.25f);
    ball->object().addComponent<ContactLog>();
    s.steps(60);
    EXPECT_EQ(s.engine.sceneName(), "empty");
    EXPECT_FALSE(ball) << "gone with the old scene, and nobody heard of it afterwards";
    EXPECT_EQ(s.errors(), 0);
}

// A shielded guy: held kinematic until the first touch, which makes it dynamic.
class Unshield : public ContactLog {
public:
    static void describe(TypeBuilder<Unshield>&) {}
    // The type change happens while the touch is being reported, and the touch goes on; if it
    // counted as a new contact, the logs would show a second hit.
    void onCollisionEnter(const Collision2D& c) override {
        ContactLog::onCollisionEnter(c);
        object().getComponent<Rigidbody2D>()->setKinematic(false);
    }
};

TEST(ContactEventsTest, ChangingABodysTypeIsNoNewTouch) {
    Registry::instance().add<Unshield>("Unshield");
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    auto guy = s.box("Guy", {0, 2}, {1, 1});
    guy->object().addComponent<Rigidbody2D>()->setKinematic(true);
    auto guyLog = guy->object().addComponent<Unshield>();
    auto rb = s.ball("Ball", {0, 3.5f}, 0.25f);
    auto ballLog = rb->object().addComponent<ContactLog>();
    s.steps(100);
    EXPECT_NEAR(posOf(guy).y, 0, 0.02f) << "knocked free, it fell";
    EXPECT_EQ(guyLog->events, (Events{"hit Ball", "hit Floor"}));
    EXPECT_EQ(ballLog->events, (Events{"hit Guy"}));
}

TEST(ContactEventsTest, DeactivatedBodyLeavesTheWorldAndComesBack) {
    PhysicsScene s;
    s.box("Floor", {0, -1}, {20, 1});
    auto rb = s.ball("Ball", {0, 3});
    s.steps(10);
    rb->object().setActive(false);
    Vec2 at = posOf(rb);
    auto other = s.ball("Other", {0, 0});
    s.steps(30);
    EXPECT_EQ(posOf(rb), at) << "an inactive body does not move";
    EXPECT_NEAR(posOf(other).y, 0, 0.02f) << "nor does it stand in the way";
    std::vector<Ref<Collider2D>> found;
    s.world.overlapCircleAll(at, 0.1f, ~0u, found);
    EXPECT_TRUE(found.empty());
    // Moved while out of the world: on return the body must take its place from the transform, not
    // from where it was switched off.
    rb->transform().setPosition({5, 3, 0});
    rb->object().setActive(true);
    s.steps(60);
    EXPECT_NEAR(posOf(rb).x, 5, 1e-3f);
    EXPECT_NEAR(posOf(rb).y, 0, 0.02f) << "back in, from where it was put";
}

}  // namespace
