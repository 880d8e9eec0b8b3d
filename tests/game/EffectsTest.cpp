// The timed effects: grow and fade, the shake, and the timed hides, on objects made in an
// otherwise empty scene.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fixtures/gadgets/GadgetHarness.h"
#include "game/scenery/Deactive3.h"
#include "game/scenery/FadeBuyut.h"
#include "game/scenery/FadeTitre.h"
#include "game/scenery/SaniyeBekle.h"
#include "game/scenery/ZamanlaGizle.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace tb;
using namespace tbtest;

namespace {

// A pictured crate with a body, a collider, a sound and a behaviour of its own.
SceneObject& crate(GadgetHarness& h, Vec3 scale = {1, 1, 1}) {
    // The body has no gravity and the SaniyeBekle waits 100 seconds, so within these short tests a
    // crate that grows, fades or goes inactive does so because of the FadeBuyut added to it.
    SceneObject& o = *h.engine->create("kutu");
    o.transform().setLocalScale(scale);
    o.addComponent<SpriteRenderer>()->color = {1, 0.5f, 0.25f, 1};
    o.addComponent<AudioSource>();
    o.addComponent<Rigidbody2D>()->gravityScale = 0;
    o.addComponent<BoxCollider2D>();
    o.addComponent<SaniyeBekle>()->Saniye = 100;
    return o;
}

// ---------------------------------------------------------------- grow and fade

TEST(GrowAndFade, LeavesOnlyThePictureAndTheSounds) {
    GadgetHarness h("bos");
    SceneObject& o = crate(h);
    // FadeBuyut goes on last, when the parts it has to strip are already there. One frame is
    // enough for that. The list can still hold parts marked removed(), so those are skipped before
    // the names are compared.
    o.addComponent<FadeBuyut>();
    h.frames(1);
    std::set<std::string> left;
    for (auto& c : o.components())
        if (!c->removed()) left.insert(c->typeName());
    EXPECT_EQ(left, (std::set<std::string>{"SpriteRenderer", "AudioSource", "FadeBuyut"}));
}

// A frame covers Hiz * dt = 10 / 60 = 1/6 of the way. From a start scale of (2, 1) the first frame
// gives x = 2.667 and y = 1.333, each axis heading for three times its own start, and alpha drops
// from 1 to 0.833. Alpha loses a sixth of what is left each time, so after n frames it is (5/6)^n.
TEST(GrowAndFade, ASixthOfTheWayEachFrameAtSpeedTenThenHidden) {
    GadgetHarness h("bos");
    SceneObject& o = crate(h, {2, 1, 1});
    o.addComponent<FadeBuyut>()->Hiz = 10;
    SpriteRenderer& sr = *o.getComponent<SpriteRenderer>();
    h.frames(1);
    EXPECT_NEAR(o.transform().localScale().x, 2 + (6 - 2) / 6.f, 1e-4f) << "toward three times the start scale";
    EXPECT_NEAR(o.transform().localScale().y, 1 + (3 - 1) / 6.f, 1e-4f);
    EXPECT_NEAR(sr.color.a, 5 / 6.f, 1e-4f);
    EXPECT_NEAR(sr.color.g, 0.5f, 1e-6f) << "only the alpha fades: the colour keeps its tint";
    // (5/6)^16 is still above 0.05, (5/6)^17 below it.
    h.frames(15);
    // Sixteen frames leave alpha at about 0.054 and the seventeenth takes it to about 0.045, so
    // checking both sides of that frame pins the 0.05 limit at which the object is hidden.
    EXPECT_TRUE(o.activeSelf());
    h.frames(1);
    EXPECT_FALSE(o.activeSelf());
}

// Here Hiz * dt = 10 * 0.15 = 1.5, more than the whole way. The step has to stop at 1, or the
// scale would pass 3 and alpha would go below zero; that is why the end values are compared
// exactly.
TEST(GrowAndFade, AFrameLongerThanOneOverTheSpeedEndsAtOnce) {
    GadgetHarness h("bos");
    SceneObject& o = crate(h);
    o.addComponent<FadeBuyut>()->Hiz = 10;
    h.frames(1, 0.15f);
    EXPECT_EQ(o.transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(o.getComponent<SpriteRenderer>()->color.a, 0);
    EXPECT_FALSE(o.activeSelf());
}

TEST(GrowAndFade, AnObjectWithoutAPictureIsGoneAtOnce) {
    GadgetHarness h("bos");
    SceneObject& o = *h.engine->create("gorunmez");
    o.addComponent<BoxCollider2D>();
    o.addComponent<FadeBuyut>();
    // With no SpriteRenderer there is no alpha to bring down, so the object must go inactive by
    // itself within two frames instead of staying in the scene for good.
    h.frames(2);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(h.traced("\"error\""), 0) << "nothing to fade is no error";
}

// ---------------------------------------------------------------- shake

TEST(Shake, SwingsAcrossItsWidthThenStopsWhereItIs) {
    GadgetHarness h("bos");
    SceneObject& o = *h.engine->create("sallanan");
    o.transform().setPosition({1, 2, 3});
    FadeTitre& t = *o.addComponent<FadeTitre>();
    t.Hiz = 4;
    t.islemSuresi = 2;
    // The extremes start far outside any real position, so the first frame replaces both. The 110
    // frames last about 1.83 seconds, which keeps every sample inside the 2 seconds of
    // islemSuresi.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 110; ++i) {
        h.frames(1);
        Vec3 p = o.transform().position();
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        ASSERT_EQ(p.y, 2);
        ASSERT_EQ(p.z, 3);
    }
    // The outer limits, 0.2 either side of the start at x = 1, allow only for rounding. Reaching
    // the ends gets 0.07 of slack, because positions are sampled once a frame and the turning
    // point can fall between two samples.
    EXPECT_GE(lo, 0.8f - 1e-5f);
    EXPECT_LE(hi, 1.2f + 1e-5f);
    EXPECT_NEAR(lo, 0.8f, 0.07f) << "reaches the left end";
    EXPECT_NEAR(hi, 1.2f, 0.07f) << "reaches the right end";
    // This brings the total to about 2.13 seconds, past islemSuresi, so the component has removed
    // itself.
    h.seconds(0.3f);
    ASSERT_FALSE(o.getComponent<FadeTitre>()) << "gone after islemSuresi";
    const float x = o.transform().position().x;
    h.frames(10);
    EXPECT_EQ(o.transform().position().x, x) << "the object stays where the shake left it";
}

// Both objects are read one frame after they are made, the second about 0.2 seconds later on the
// same clock. A shake timed from its own start would give the same first offset twice and a
// difference of zero.
TEST(Shake, FollowsTheGameClockSoEachUseStartsElsewhere) {
    GadgetHarness h("bos");
    float first[2];
    for (int k = 0; k < 2; ++k) {
        h.seconds(k == 0 ? 0.1f : 0.2f);
        SceneObject& o = *h.engine->create("sallanan");
        o.addComponent<FadeTitre>();
        h.frames(1);
        first[k] = o.transform().position().x;
        EXPECT_GE(first[k], -0.2f - 1e-5f);
        EXPECT_LE(first[k], 0.2f + 1e-5f);
    }
    EXPECT_GT(std::fabs(first[0] - first[1]), 0.1f);
}

TEST(Shake, NoWidthStandsStill) {
    GadgetHarness h("bos");
    SceneObject& o = *h.engine->create("sallanan");
    o.transform().setPosition({1, 2, 0});
    o.addComponent<FadeTitre>()->Aralik = 0;
    h.frames(5);
    EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 0}));
}

// ---------------------------------------------------------------- timed hides

TEST(TimedHide, SaniyeBekleHidesAfterItsSeconds) {
    GadgetHarness h("bos");
    SceneObject& o = *h.engine->create("yildiz");
    o.addComponent<SaniyeBekle>();
    // The default wait is 3 seconds, tested from both sides: still shown at 2.95, hidden by 3.05.
    h.seconds(2.95f);
    EXPECT_TRUE(o.activeSelf());
    h.seconds(0.1f);
    EXPECT_FALSE(o.activeSelf());
}

TEST(TimedHide, ZamanlaGizleHidesAndLeavesAReusedObjectWithoutIt) {
    GadgetHarness h("bos");
    SceneObject& o = *h.engine->create("top");
    o.addComponent<ZamanlaGizle>()->Zaman = 1.5f;
    h.seconds(1.45f);
    EXPECT_TRUE(o.activeSelf());
    h.seconds(0.1f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FALSE(o.getComponent<ZamanlaGizle>());
    // The component took itself off when it hid the object, so no old timer is left to fire. Three
    // seconds, twice the Zaman of 1.5, would show one that was.
    o.setActive(true);  // handed out again by its pool
    h.seconds(3);
    EXPECT_TRUE(o.activeSelf());
}

// The wait is drawn at random, so one run can show only one of the two lengths. Twelve fixed seeds
// make the outcome repeatable and let the set collect both.
TEST(TimedHide, Deactive3HidesThreeOrFourWholeSecondsAfterBaslat) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        GadgetHarness h("bos", seed);
        SceneObject& o = *h.engine->create("perde");
        Deactive3& d = *o.addComponent<Deactive3>();
        // Five seconds is longer than the longest wait of four, so a countdown that began without
        // Baslat would have hidden the object by now.
        h.seconds(5);
        ASSERT_TRUE(o.activeSelf()) << "nothing happens until Baslat";
        d.Baslat();
        const double from = h.engine->time().time;
        while (o.activeSelf() && h.engine->time().time - from < 6) h.frames(1);
        // The loop gives up after 6 seconds, so an object that never hides fails the checks below
        // instead of hanging the test. The wait may miss a whole second by a frame and a half,
        // 0.025 seconds, since hiding happens on frame boundaries.
        const double after = h.engine->time().time - from;
        const int whole = int(std::lround(after));
        EXPECT_NEAR(after, whole, 1.5 / 60) << "seed " << seed;
        EXPECT_TRUE(whole == 3 || whole == 4) << "seed " << seed << ": " << after;
        seen.insert(whole);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4})) << "both waits occur";
}

}  // namespace
