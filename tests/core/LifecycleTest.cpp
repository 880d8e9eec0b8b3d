/*
 * Checks when the engine calls the hooks of behaviours, and what copying, lookup, timed calls and
 * reparenting do to objects. Most tests build objects through the fixture, advance the engine with
 * tick() and compare the journal into which the Recorder hooks write. Creation and enabling are
 * journaled at once on an active object, start waits for the next tick, and a destroyed object
 * goes at the end of one. The journal is shared by all recorders, so it is emptied before each
 * fixture test and again wherever earlier entries would get in the way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "support/EngineFixture.h"

using namespace tb;
using namespace tbtest;
using ::testing::ElementsAre;

namespace {

struct Lifecycle : ::testing::Test {
    EngineHarness h;
    // Members are initialised in the order they are declared, so h has to stay above this
    // reference to the engine it owns.
    Engine& e = *h.engine;
    void SetUp() override {
        registerTestComponents();
        Recorder::journal().clear();
    }
    // On an active object the create and enable hooks run inside addComponent(), before the label
    // is set, and are journaled under the default "r". Under an inactive parent they run later and
    // already carry the label.
    Ref<Recorder> make(const std::string& label, SceneObject* parent = nullptr) {
        auto o = e.create(label, parent);
        auto r = o->addComponent<Recorder>();
        r->label = label;
        return r;
    }
    std::vector<std::string>& j() { return Recorder::journal(); }
};

// A frame of 0.025 s holds exactly one physics step.
constexpr float kOneStep = 0.025f;

TEST_F(Lifecycle, FrameRunsHooksInOrderAndStartsOnce) {
    make("a");
    j().clear();
    e.tick(kOneStep);
    e.tick(kOneStep);
    EXPECT_THAT(j(), ElementsAre("a:start", "a:step", "a:frame", "a:after", "a:step", "a:frame", "a:after"));
}

TEST_F(Lifecycle, StartComesAfterEveryCreationOfItsBatch) {
    // Objects built together by the loader wake together; no start runs before all are created.
    auto proto = std::make_shared<SceneObject>("parent");
    // The prototype is put together outside the engine, so it gets no hooks itself. Only the copy
    // made by instantiate() does.
    auto pr = std::make_shared<Recorder>();
    proto->attach(pr);
    auto child = std::make_shared<SceneObject>("child");
    child->attach(std::make_shared<Recorder>());
    SceneObject::adoptDetached(*proto, child);
    auto copy = e.instantiate(*proto);
    // The copy has already been created and enabled by now, so those entries say "r" and only the
    // later ones, from start on, say "p".
    copy->getComponent<Recorder>()->label = "p";
    e.tick(kOneStep);
    ASSERT_GE(j().size(), 6u);
    EXPECT_THAT(std::vector<std::string>(j().begin(), j().begin() + 4),
                ElementsAre("r:create", "r:enable", "r:create", "r:enable"));
    EXPECT_EQ(j()[4], "p:start");
}

TEST_F(Lifecycle, InactiveObjectsGetNoHooksAndWakeLater) {
    auto parent = e.create("parent");
    parent->setActive(false);
    auto r = make("kid", parent.get());
    EXPECT_TRUE(j().empty()) << "creation waits for the first activation";
    e.tick(kOneStep);
    EXPECT_TRUE(j().empty());
    parent->setActive(true);
    EXPECT_THAT(j(), ElementsAre("kid:create", "kid:enable"));
    j().clear();
    e.tick(kOneStep);
    parent->setActive(false);
    EXPECT_THAT(j(), ElementsAre("kid:start", "kid:step", "kid:frame", "kid:after", "kid:disable"));
    // activeSelf() is the object's own flag, which nobody touched. activeInHierarchy() also takes
    // the parents into account.
    EXPECT_FALSE(r->object().activeInHierarchy());
    EXPECT_TRUE(r->object().activeSelf());
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeStartsBeforeItsFirstFrame) {
    auto o = e.create("o");
    e.tick(kOneStep);
    auto r = o->addComponent<Recorder>();
    EXPECT_THAT(j(), ElementsAre("r:create", "r:enable"));
    e.tick(kOneStep);
    EXPECT_THAT(j(), ElementsAre("r:create", "r:enable", "r:start", "r:step", "r:frame", "r:after"));
    j().clear();
    // Removing a component runs its last hooks at once, unlike destroy() on an object, which waits
    // for the end of the frame.
    o->removeComponent(*r);
    EXPECT_THAT(j(), ElementsAre("r:disable", "r:destroy"));
    e.tick(kOneStep);
    EXPECT_EQ(j().size(), 2u);
    EXPECT_FALSE(o->getComponent<Recorder>());
}

// The tick while disabled leaves no entry, and enabling again does not bring back the start hook,
// which the first tick already ran.
TEST_F(Lifecycle, DisabledBehaviourSkipsHooksUntilEnabled) {
    auto r = make("a");
    e.tick(kOneStep);
    j().clear();
    r->setEnabled(false);
    e.tick(kOneStep);
    r->setEnabled(true);
    EXPECT_THAT(j(), ElementsAre("a:disable", "a:enable"));
}

// A destroyed object can no longer be found by name, yet references to it hold until the tick ends
// and then read as empty. Its child goes with it, parent first, and neither gets a step or frame
// hook in that last tick.
TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    auto r = make("a");
    auto child = make("c", &r->object());
    e.tick(kOneStep);
    j().clear();
    e.destroy(r->object());
    EXPECT_TRUE(r) << "still there until the frame ends";
    EXPECT_FALSE(e.find("a"));
    e.tick(kOneStep);
    EXPECT_FALSE(r);
    EXPECT_FALSE(child);
    EXPECT_THAT(j(), ElementsAre("a:disable", "a:destroy", "c:disable", "c:destroy"));
}

TEST_F(Lifecycle, TimedCallsRunOnScaledTime) {
    auto r = make("a");
    e.tick(0.01f);
    // Delays count from the clock at the time of the call. One tick has passed, so this call is
    // due at 0.01 + 0.5 = 0.51 and the first repeating one at 1.01.
    r->invoke("Ping", 0.5f);
    r->invokeRepeating("Ping", 1.0f, 0.25f);
    for (int i = 0; i < 50; ++i) e.tick(0.01f);  // t = 0.51, the call is due
    EXPECT_EQ(r->count, 1);
    e.time().timeScale = 0;
    for (int i = 0; i < 200; ++i) e.tick(0.01f);
    EXPECT_EQ(r->count, 1) << "a time scale of 0 holds timed calls";
    e.time().timeScale = 1;
    for (int i = 0; i < 100; ++i) e.tick(0.01f);  // t = 1.51: repeats at 1.01, 1.26, 1.51
    EXPECT_EQ(r->count, 4);
    EXPECT_TRUE(r->isInvoking("Ping"));
    r->cancelInvoke("Ping");
    for (int i = 0; i < 100; ++i) e.tick(0.01f);
    EXPECT_EQ(r->count, 4);
    EXPECT_FALSE(r->isInvoking("Ping"));
}

// At 0.2 s the call due at 0.1 has run although the object is inactive. Removing the behaviour
// then drops the one due at 0.3, and the journal is counted because the component is gone.
TEST_F(Lifecycle, TimedCallsGoOnWhileInactiveAndEndWithTheBehaviour) {
    auto r = make("a");
    r->invoke("Ping", 0.1f);
    r->invoke("Ping", 0.3f);
    r->object().setActive(false);
    for (int i = 0; i < 20; ++i) e.tick(0.01f);
    EXPECT_EQ(r->count, 1);
    r->object().removeComponent(*r);
    for (int i = 0; i < 20; ++i) e.tick(0.01f);
    EXPECT_EQ(std::count(j().begin(), j().end(), "a:ping"), 1);
}

TEST_F(Lifecycle, UnknownMethodIsOneLoggedError) {
    auto r = make("a");
    // The name is looked up when invoke() is called, so a wrong one throws here and not a second
    // later.
    EXPECT_THROW(r->invoke("Nope", 1), MissingRef);
}

// The routine keeps a reference to the recorder, not a copy, so the recorder must outlive it. It
// pings after s and again after 2 * s seconds.
Routine waitThenPing(Recorder& r, float s) {
    co_await wait(s);
    r.Ping();
    co_await wait(s);
    r.Ping();
}

TEST_F(Lifecycle, RoutinesWaitOnScaledTimeAndEndOnDeactivation) {
    auto r = make("a");
    r->startRoutine(waitThenPing(*r, 0.5f));
    for (int i = 0; i < 60; ++i) e.tick(0.01f);
    EXPECT_EQ(r->count, 1);
    e.time().timeScale = 0;
    for (int i = 0; i < 100; ++i) e.tick(0.01f);
    EXPECT_EQ(r->count, 1);
    e.time().timeScale = 1;
    // The second ping is still about 0.4 s away. Switching the object off and on again must not
    // revive the routine, and the full second that follows would show it if it did.
    r->object().setActive(false);
    r->object().setActive(true);
    for (int i = 0; i < 100; ++i) e.tick(0.01f);
    EXPECT_EQ(r->count, 1) << "deactivation ended the routine";
}

// The search by name or tag skips whatever is inactive in the hierarchy, so "g" is hidden by its
// parent although its own flag is on. The lookup through a transform follows a path of child names
// and ignores activity.
TEST_F(Lifecycle, FindSeesActiveObjectsAndChildLookupSeesInactiveToo) {
    auto p = e.create("p");
    auto c = e.create("c", p.get());
    c->tag = "Kotu";
    auto g = e.create("g", c.get());
    c->setActive(false);
    EXPECT_FALSE(e.find("c"));
    EXPECT_FALSE(e.findWithTag("Kotu"));
    EXPECT_FALSE(e.find("g"));
    EXPECT_EQ(p->transform().find("c").get(), c.get());
    EXPECT_EQ(p->transform().find("c/g").get(), g.get());
    EXPECT_FALSE(p->transform().find("x"));
    c->setActive(true);
    EXPECT_EQ(e.findWithTag("Kotu").get(), c.get());
}

// References are remapped only when their target was copied too: p pointed at its own child and
// the copy points at the copied child, while "outside" stays shared by both.
TEST_F(Lifecycle, CopyTakesTheWholeHierarchyAndRemapsInnerReferences) {
    auto p = make("p");
    auto c = make("c", &p->object());
    c->object().transform().setLocalPosition({1, 2, 0});
    c->object().setActive(false);
    p->count = 7;
    p->target = c->object().ref();
    auto outside = e.create("outside");
    c->target = outside;
    auto copy = e.instantiate(p->object());
    auto cp = copy->getComponent<Recorder>();
    EXPECT_EQ(cp->count, 7);
    auto cc = copy->transform().find("c");
    ASSERT_TRUE(cc);
    EXPECT_NE(cc.get(), &c->object());
    EXPECT_EQ(cp->target.get(), cc.get()) << "a reference inside the copy points at the copy";
    EXPECT_EQ(cc->getComponent<Recorder>()->target.get(), outside.get()) << "an outside reference stays";
    EXPECT_FALSE(cc->activeSelf());
    EXPECT_EQ(cc->transform().localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(Lifecycle, ThrowingHookIsOneLoggedErrorAndTheFrameGoesOn) {
    struct Broken : Recorder {
        // Using the empty reference raises the error. The engine has to catch it per hook, name
        // the object and the hook in the log, and still run "good" in the same tick.
        void onFrame() override { target->name = "boom"; }  // target is null
    };
    auto o = e.create("bad");
    auto b = std::make_shared<Broken>();
    o->attach(b);
    make("good");
    e.tick(kOneStep);
    EXPECT_EQ(h.log.errorCount(), 1);
    EXPECT_THAT(h.trace(), ::testing::HasSubstr("object \\\"bad\\\""));
    EXPECT_THAT(h.trace(), ::testing::HasSubstr("onFrame"));
    EXPECT_THAT(j(), ::testing::Contains("good:frame"));
}

TEST_F(Lifecycle, TransformKeepsWorldPlacementOnReparent) {
    auto p = e.create("p");
    p->transform().setLocalPosition({2, 0, 0});
    p->transform().setLocalRotation(90);
    p->transform().setLocalScale({2, 2, 1});
    auto c = e.create("c");
    c->transform().setLocalPosition({2, 2, 0});
    // Keeping the world placement changes the local one. The parent doubles the size, so the local
    // scale halves to 0.5, and the offset (0, 2) from the parent, turned back by 90 degrees and
    // halved, becomes (1, 0), the same local position that d is given below.
    c->transform().setParent(p.get(), true);
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(c->transform().localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(c->transform().rotation(), 0, 1e-4);
    auto d = e.create("d");
    d->transform().setLocalPosition({1, 0, 0});
    d->transform().setParent(p.get(), false);
    w = d->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-4);  // (1,0) scaled by 2, turned 90 degrees, moved by (2,0)
    EXPECT_NEAR(w.y, 2, 1e-4);
}

// The integer range leaves out its upper bound, so range(1, 20) gives 1 to 19. The float range is
// checked with both bounds allowed.
TEST(RandomTest, RangesAndSeeds) {
    Random a(7), b(7), c(8);
    bool sawLo = false, sawHi = false, differs = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(1, 20);
        ASSERT_EQ(v, b.range(1, 20));
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 19);
        sawLo |= v == 1;
        sawHi |= v == 19;
        differs |= c.range(1, 20) != v;
        float f = a.range(-2.f, 3.f);
        // The result is thrown away, but b must draw it to stay in step with a, or the integers
        // would differ from the next round on.
        b.range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
    }
    EXPECT_TRUE(sawLo && sawHi && differs);
}

}  // namespace
