/*
 * Runs particle effects frame by frame and checks how many particles live, where they are and when
 * the effect counts as playing or alive. A helper makes an effect whose particles neither move nor
 * die within a test, and each test then changes the few settings it is about. Counts follow from
 * 60 frames a second, so the frame numbers are chosen to fall clearly before or after a burst, the
 * end of a cycle or a lifetime. One test builds detached objects by hand to control the order of
 * the creation hooks.
 */
#include "RenderFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace tb;
using tbtest::EngineHarness;
using tbtest::RenderFixture;

class ParticleTest : public RenderFixture {};

// Zero speed and a lifetime of 100 s keep particles in place and alive, so a count equals what was
// emitted until a test sets other values. Effects play on creation by default, so the returned one
// is already running.
Ref<ParticleSystem> effect(EngineHarness& h, Vec3 at = {}) {
    auto o = h.engine->create("Effect");
    o->transform().setPosition(at);
    auto fx = o->addComponent<ParticleSystem>();
    fx->startSpeed = {0, 0};
    fx->lifetime = {100, 100};
    return fx;
}

TEST_F(ParticleTest, BurstAndRateEmitOverOneCycleThenStop) {
    auto fx = effect(h);
    fx->loop = false;
    fx->duration = 1;
    fx->burst = 7;
    fx->rate = 30;
    fx->play();
    EXPECT_EQ(fx->particleCount(), 7) << "the burst comes at once";
    h.frames(30);  // half a second
    // Half a second at 30 per second adds 15 to the burst of 7. The tolerance of one allows for
    // the emission that falls on a frame's edge.
    EXPECT_NEAR(fx->particleCount(), 7 + 15, 1);
    // 70 frames are 1.17 s, past the one-second cycle, so emission has ended at 7 + 30.
    h.frames(40);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isAlive()) << "emitted particles live out their life";
    EXPECT_NEAR(fx->particleCount(), 7 + 30, 1);
    h.frames(30);
    EXPECT_NEAR(fx->particleCount(), 7 + 30, 1);
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycleUpToThePool) {
    auto fx = effect(h);
    fx->rate = 0;
    fx->burst = 5;
    fx->duration = 0.5f;
    fx->maxParticles = 12;
    fx->play();
    h.frames(31);  // just past 0.5 s: the second burst
    EXPECT_EQ(fx->particleCount(), 10);
    // 61 frames are 1.02 s and the third burst is due: 10 + 5 would be 15, but the pool holds 12.
    h.frames(30);
    EXPECT_EQ(fx->particleCount(), 12) << "the pool caps the third burst";
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesDieOfAge) {
    auto fx = effect(h);
    fx->rate = 60;
    fx->lifetime = {0.5f, 0.5f};
    fx->play();
    h.frames(20);
    int n = fx->particleCount();
    // About 20 particles in 20 frames; none has reached its age of 0.5 s, or 30 frames, yet.
    EXPECT_GT(n, 15);
    fx->stop();
    EXPECT_FALSE(fx->isPlaying());
    h.frames(10);
    EXPECT_LE(fx->particleCount(), n);
    // 40 frames after the stop even the youngest particle is older than its 30 frames. With
    // nothing left to emit or to show, the effect is no longer alive.
    h.frames(30);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isAlive());
}

TEST_F(ParticleTest, ParticlesFlyFallAndFreezeWithTime) {
    auto fx = effect(h, {2, 3, 0});
    fx->rate = 0;
    fx->burst = 1;
    fx->startSpeed = {4, 4};
    fx->direction = 0;  // to the right
    fx->spread = 0;
    fx->gravity = {0, -10};
    // With no size the bounds shrink to the single particle's point, so their centre is its
    // position.
    fx->startSize = fx->endSize = 0;
    fx->play();
    h.frames(60);
    Bounds b = fx->bounds();
    // One second at 4 units a second moves x from 2 to 6, while gravity of 10 takes y from 3 to
    // -2. The tolerances leave room for moving in frame steps.
    EXPECT_NEAR(b.center.x, 2 + 4, 0.1f);
    EXPECT_NEAR(b.center.y, 3 - 5, 0.2f);  // half of g t^2
    h.engine->time().timeScale = 0;
    h.frames(30);
    EXPECT_NEAR(fx->bounds().center.x, b.center.x, 1e-5f);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    // Each run has an engine of its own, so no random state carries over between them. The spread,
    // the radius and the speed range make the bounds depend on the random numbers.
    auto run = [](uint64_t seed) {
        EngineHarness e(EngineHarness::defaultContent(), seed);
        auto fx = effect(e);
        fx->startSpeed = {1, 3};
        fx->spread = 360;
        fx->radius = 0.5f;
        fx->rate = 40;
        e.frames(45);
        return fx->bounds();
    };
    Bounds a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a.center, b.center);
    EXPECT_EQ(a.extents, b.extents);
    // A different seed must give a different picture; without this, an effect that ignored the
    // seed would pass too.
    EXPECT_NE(a.center, c.center);
}

// Like the level intro: the parent's creation hook stops the effect of its child, whose own
// creation comes after it.
class StopsChildEffect : public Behaviour {
public:
    static void describe(TypeBuilder<StopsChildEffect>&) {}
    void onCreate() override {
        if (auto c = transform().find("BlazesPar")) c->getComponent<ParticleSystem>()->stop();
    }
};

TEST_F(ParticleTest, PlayOnCreateYieldsToAnEarlierStop) {
    Registry::instance().add<StopsChildEffect>("StopsChildEffect");
    // The tree is put together detached and adopted in one go. Made through the engine one by one,
    // the child would play before its parent's hook could stop it.
    auto root = std::make_shared<SceneObject>("Intro");
    root->attach(Registry::instance().create<StopsChildEffect>());
    auto child = std::make_shared<SceneObject>("BlazesPar");
    auto fx = Registry::instance().create<ParticleSystem>();
    child->attach(fx);
    SceneObject::adoptDetached(*root, child);
    h.engine->adopt(root);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);

    auto plain = effect(h);
    EXPECT_TRUE(plain->isPlaying()) << "plays on creation by default";
    auto idle = std::make_shared<SceneObject>("Idle");
    auto idleFx = Registry::instance().create<ParticleSystem>();
    // Has to be set before the object is adopted, because adoption is what runs the creation hook.
    idleFx->playOnCreate = false;
    idle->attach(idleFx);
    h.engine->adopt(idle);
    EXPECT_FALSE(idleFx->isPlaying());
}

TEST_F(ParticleTest, AnInactiveEffectNeitherRunsNorDraws) {
    auto fx = effect(h);
    fx->rate = 60;
    fx->play();
    h.frames(10);
    int n = fx->particleCount();
    fx->object().setActive(false);
    h.frames(10);
    EXPECT_EQ(fx->particleCount(), n);
    // The list holds pointers to the base class, so the effect's pointer is converted to that type
    // before comparing.
    for (Renderer* r : Renderer::live()) EXPECT_NE(r, static_cast<Renderer*>(fx.get()));
}

}  // namespace
