// The level gadgets: bubbles, the bomb family and the bomber plane, placed from their templates
// into the workshop scene of fixtures/gadgets and set off by bodies moved by the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "fixtures/gadgets/GadgetHarness.h"
#include "game/gadgets/Bomba.h"
#include "game/gadgets/UcakSc.h"
#include "game/level/DaireOk.h"
#include "game/level/TombikMainSc.h"
#include "game/scenery/FadeBuyut.h"
#include "game/scenery/SaniyeBekle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"

using namespace tb;
using namespace tbtest;

namespace {

// A spent gadget fades: the fade it was made with, switched off, is switched on.
bool fades(const SceneObject& o) {
    // A gadget without a fade gives a null Ref, which the test before enabled() turns into false,
    // so such an object counts as unspent.
    Ref<FadeBuyut> f = o.getComponent<FadeBuyut>();
    return f && f->enabled();
}

// The copies of a template put into play so far: the template and the copies kept ready stay
// hidden and unspent.
std::vector<SceneObject*> putOut(const std::vector<SceneObject*>& all) {
    // Both conditions are needed. A copy in play is active but not yet fading, while one that has
    // faded out is inactive again but keeps its fade switched on. A nuke that has gone off
    // therefore stays in the count, and DropsOneNukeAtATime can expect 2 after the second drop.
    std::vector<SceneObject*> out;
    for (SceneObject* o : all)
        if (o->activeSelf() || fades(*o)) out.push_back(o);
    return out;
}

// Layers of the test bodies: 8 for pieces, 11 for snowballs, 12 for platforms. Tests that need a
// body outside these use 0 or 9 directly.
constexpr int kParca = 8, kKartop = 11, kPlatform = 12;

// A fresh level for one test or one table row, so that no popped bubble or leftover body carries
// over. Tests also read the star total through KontrolerSc as a static and expect 0 or 1 after
// each new Workshop, so building one has to begin from a total of zero.
struct Workshop {
    GadgetHarness h{"atolye"};
    DaireOk& aim() const { return h.component<DaireOk>("AtmaNoktasi"); }
    bool hasCollider(const SceneObject& o) const { return bool(o.getComponent<Collider2D>()); }
};

// The two axes are compared separately, so the tolerance bounds each coordinate and not the
// distance between the points.
void expectNear(Vec2 a, Vec2 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

// The body is not checked for null: call this only on objects that carry a Rigidbody2D themselves,
// not on a child that hangs under one.
Vec2 velocityOf(const SceneObject& o) { return o.getComponent<Rigidbody2D>()->velocity(); }

// ---------------------------------------------------------------- bubbles

TEST(Bubbles, ASoapBubbleGrantsWhatItHoldsOnceAndFadesAway) {
    struct Case {
        const char* templ;
        const char* rename;  // a new name for the content child, or null
        bool dynamite, burst;
    };
    // What is granted hangs on the exact name of the content child. The third row renames it to
    // "kartop2": the bubble still pops, sounds and fades, but neither dynamite nor burst is
    // switched on and no error is logged.
    const Case cases[] = {
        {"SabunDinamit", nullptr, true, false},
        {"SabunKartop", nullptr, false, true},
        {"SabunKartop", "kartop2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + (c.rename ? std::string(" holding ") + c.rename : ""));
        Workshop w;
        SceneObject& bubble = w.h.place(c.templ, {2, 1});
        // Renamed before the first frame, so the new name is in place whenever the bubble looks at
        // its content. It relies on the content being the first child of the template.
        if (c.rename) bubble.transform().child(0)->name = c.rename;
        w.h.frames(1);
        // The ball starts on the bubble's own centre, so the two overlap from the first physics
        // step and the result does not depend on travel time.
        w.h.body("top", {2, 1}, {3, 0}, "KartopAktif", kKartop);
        w.h.steps(2);
        EXPECT_EQ(w.h.traced("sabun_pat"), 1);
        EXPECT_EQ(w.h.errors(), 0);
        EXPECT_EQ(w.aim().DinamitAktif, c.dynamite);
        EXPECT_EQ(w.aim().transform().find("EltopD")->activeSelf(), c.dynamite) << "dynamite shows in the hand";
        EXPECT_EQ(w.aim().Makineli, c.burst);
        EXPECT_TRUE(fades(bubble));
        EXPECT_FALSE(w.hasCollider(bubble)) << "a popped bubble touches nothing more";
        // The bubble is still fading at this point, so the second ball overlaps a visible gadget.
        // The count stays at 1 because the collider has gone, not because the object has.
        w.h.body("top2", {2, 1}, {3, 0}, "temp", kKartop);
        w.h.steps(2);
        EXPECT_EQ(w.h.traced("sabun_pat"), 1) << "popped once";
        w.h.seconds(1);
        EXPECT_FALSE(bubble.activeSelf());
    }
}

TEST(Bubbles, WhatPopsWhichBubble) {
    struct Case {
        const char* templ;
        const char* tag;
        bool pops;
    };
    // Both kinds pop for the two ball tags and ignore an untagged body. They differ on "Kotu": it
    // pops a star bubble and leaves a soap bubble whole.
    const Case cases[] = {
        {"SabunDinamit", "KartopAktif", true}, {"SabunDinamit", "temp", true},
        {"SabunDinamit", "Kotu", false},       {"SabunDinamit", "Untagged", false},
        {"YildizKopuk", "KartopAktif", true},  {"YildizKopuk", "temp", true},
        {"YildizKopuk", "Kotu", true},         {"YildizKopuk", "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " touched by " + c.tag);
        Workshop w;
        SceneObject& bubble = w.h.place(c.templ, {2, 1});
        w.h.frames(1);
        // A bad guy gets the layer that the project's resources give to that name, the rest the
        // snowball layer. The tag is compared through std::string because == on two char pointers
        // would compare addresses.
        w.h.body("dokunan", {2, 1}, {3, 0}, c.tag, c.tag == std::string("Kotu") ? w.h.resources.layerNumber("Kotu") : kKartop);
        w.h.steps(2);
        EXPECT_EQ(fades(bubble), c.pops);
        const bool star = c.templ == std::string("YildizKopuk");
        // The total is compared exactly in every row, so a soap bubble that added a star would
        // fail here as much as a star bubble that added none.
        EXPECT_EQ(KontrolerSc::ToplamYildiz, star && c.pops ? 1 : 0);
        EXPECT_EQ(w.h.traced(star ? "\"yildiz\"" : "sabun_pat"), c.pops ? 1 : 0);
        EXPECT_EQ(w.aim().DinamitAktif, c.pops && !star);
    }
}

TEST(Bubbles, ASnowballBubbleMakesTheNextReleaseABurstOfSixForOneBall) {
    Workshop w;
    w.h.place("SabunKartop", {2, 1});
    w.h.frames(1);
    // Tagged "temp" on purpose. The count further down takes in every object tagged "KartopAktif",
    // and a popping ball with that tag would make it 7 instead of 6.
    w.h.body("top", {2, 1}, {3, 0}, "temp", kKartop);
    w.h.steps(2);
    ASSERT_TRUE(w.aim().Makineli);
    TombikMainSc& state = w.h.component<TombikMainSc>("TombikMain");
    const int balls = state.TopSayisi;
    // The drag starts on the throwing point and ends 1 to the right and 2 up, so this is a real
    // throw and not a release on the point itself.
    const Vec2 o = w.aim().transform().position().xy();
    w.h.touch(TouchPhase::Began, o);
    w.h.touch(TouchPhase::Moved, o + Vec2{1, 2});
    w.h.touch(TouchPhase::Ended, o + Vec2{1, 2});
    // The six balls need not leave in one frame, so the count waits until the burst has had time
    // to finish.
    w.h.seconds(1.5f);
    std::vector<SceneObject*> thrown;
    w.h.engine->findAllWithTag("KartopAktif", thrown);
    EXPECT_EQ(thrown.size(), 6u);
    EXPECT_EQ(state.TopSayisi, balls - 1);
    EXPECT_FALSE(w.aim().Makineli) << "for one release only";
}

// The balls start 0.1 to either side of the centre and both overlap the bubble in the same step,
// before any fade can have run. The bubble has to mark itself as popped at the first touch, or the
// second would earn another star and another sound.
TEST(Bubbles, TwoBallsAtOnceEarnOneStar) {
    Workshop w;
    w.h.place("YildizKopuk", {2, 1});
    w.h.frames(1);
    w.h.body("top1", {1.9f, 1}, {3, 0}, "KartopAktif", kKartop);
    w.h.body("top2", {2.1f, 1}, {-3, 0}, "temp", kKartop);
    w.h.steps(2);
    EXPECT_EQ(KontrolerSc::ToplamYildiz, 1);
    EXPECT_EQ(w.h.traced("\"yildiz\""), 1);
}

TEST(Bubbles, AStarBubbleLetsItsStarsTumbleOutLeftOrStraightUpAndVanish) {
    // Filled across all six seeds. With three stars each that makes 18 draws, and the comparison
    // at the end demands that each allowed value came up at least once and no other did. The seeds
    // are fixed, so the outcome repeats from run to run.
    std::set<int> xs, ys;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        GadgetHarness h("atolye", seed);
        SceneObject& bubble = h.place("YildizKopuk", {2, 1});
        h.frames(1);
        // Collected while the stars are still in the bubble. The same pointers follow them after
        // the pop, when they have no parent and can no longer be found through the bubble.
        std::vector<SceneObject*> falls = h.named("starfall");
        ASSERT_EQ(falls.size(), 3u);
        for (SceneObject* f : falls) EXPECT_FALSE(f->activeSelf()) << "hidden until the pop";
        h.body("top", {2, 1}, {3, 0}, "KartopAktif", kKartop);
        // One step only: the speeds below are compared with exact whole numbers, and further steps
        // could already have changed them.
        h.steps(1);
        EXPECT_FALSE(bubble.transform().find("star")->activeSelf());
        for (SceneObject* f : falls) {
            ASSERT_TRUE(f->activeSelf());
            EXPECT_EQ(f->transform().parent(), nullptr) << "out of the bubble";
            Rigidbody2D& b = *f->getComponent<Rigidbody2D>();
            EXPECT_FALSE(b.isKinematic());
            Vec2 v = b.velocity();
            EXPECT_TRUE(v.x == -1 || v.x == 0) << v.x;
            EXPECT_TRUE(v.y >= 1 && v.y <= 4 && v.y == std::floor(v.y)) << v.y;
            xs.insert(int(v.x));
            ys.insert(int(v.y));
            EXPECT_TRUE(f->getComponent<SaniyeBekle>());
        }
        // 2.9 s and then 0.2 s more bracket the 3 s life of the stars: still shown at about 2.9,
        // hidden at about 3.1. The bubble's own fade is over well before that.
        h.seconds(2.9f);
        for (SceneObject* f : falls) EXPECT_TRUE(f->activeSelf());
        EXPECT_FALSE(bubble.activeSelf()) << "the bubble has faded";
        h.seconds(0.2f);
        for (SceneObject* f : falls) EXPECT_FALSE(f->activeSelf()) << "gone 3 s after the pop";
    }
    EXPECT_EQ(xs, (std::set<int>{-1, 0}));
    EXPECT_EQ(ys, (std::set<int>{1, 2, 3, 4}));
}

TEST(Bubbles, AStarBubbleMissingItsPicturesStillEarnsItsStar) {
    Workshop w;
    SceneObject& bubble = w.h.place("YildizKopuk", {2, 1});
    // Both children go before the first frame, so the bubble meets the gap from its start. Scoring
    // and fading must not depend on the pictures being found.
    w.h.engine->destroy(*bubble.transform().find("star"));
    w.h.engine->destroy(*bubble.transform().find("starfall"));
    w.h.frames(1);
    w.h.body("top", {2, 1}, {3, 0}, "KartopAktif", kKartop);
    w.h.steps(2);
    EXPECT_EQ(KontrolerSc::ToplamYildiz, 1);
    EXPECT_TRUE(fades(bubble));
    EXPECT_EQ(w.h.errors(), 0);
}

TEST(Bubbles, ThreeStarBubblesAddThree) {
    Workshop w;
    for (float x : {0.f, 2.f, 4.f}) w.h.place("YildizKopuk", {x, 1});
    w.h.frames(1);
    // At speed 10 the ball runs from -1 to about 9 in one second, through the bubbles at 0, 2 and
    // 4. It passes only if a pop does not stop the ball.
    w.h.body("top", {-1, 1}, {10, 0}, "KartopAktif", kKartop);
    w.h.seconds(1);
    EXPECT_EQ(KontrolerSc::ToplamYildiz, 3);
}

TEST(Bubbles, BobOnTheGameClockAndHoldStillWhilePaused) {
    Workshop w;
    SceneObject& bubble = w.h.place("SabunDinamit", {2, 1});
    SceneObject& star = w.h.place("YildizKopuk", {4, 1});
    w.h.frames(1);
    auto rise = [&](const SceneObject& b) { return b.transform().position().y - 1; };
    auto expected = [&] {
        // A triangle wave of height 0.1 and period 2 s, taken from the game clock and not summed
        // up frame by frame. At 1 s r is 0.1 and the rise 0.1; at 1.5 s r is 0.15 and the rise
        // 0.05; at 2 s r wraps to 0 and so does the rise.
        double r = std::fmod(0.1 * w.h.engine->time().time, 0.2);
        return float(0.1 - std::fabs(r - 0.1));
    };
    float top = 0;
    // The run has to be long enough to pass a peak of the wave, since the highest rise seen is
    // checked against 0.1 afterwards.
    for (int i = 0; i < 150; ++i) {
        w.h.frames(1);
        ASSERT_NEAR(rise(bubble), expected(), 1e-5f);
        ASSERT_NEAR(rise(star), rise(bubble), 1e-6f) << "a star bubble bobs alike";
        ASSERT_EQ(bubble.transform().position().x, 2);
        top = std::max(top, rise(bubble));
    }
    EXPECT_NEAR(top, 0.1f, 0.002f) << "rises 0.1 at most";
    w.h.engine->time().timeScale = 0;
    const float held = rise(bubble);
    w.h.frames(30);
    EXPECT_EQ(rise(bubble), held);
    w.h.engine->time().timeScale = 1;
    // The wave moves 0.1 per second, so one frame of up to 0.02 s shifts the bubble by no more
    // than 0.002. A bubble that had counted the paused frames would land further away.
    w.h.frames(1);
    EXPECT_NEAR(rise(bubble), held, 0.002f) << "goes on from where the clock stands";
}

// ---------------------------------------------------------------- bomb

// The 32 dots of a bomb or an ice bomb, by index.
std::vector<SceneObject*> dotsOf(const SceneObject& gadget) {
    std::vector<SceneObject*> out;
    // A missing dot gives a null entry and is not skipped, so a place in the vector stays the
    // dot's index. Callers have to check for null.
    for (int i = 0; i < 32; ++i) out.push_back(gadget.transform().find("dairesel_" + std::to_string(i)).get());
    return out;
}
int shownDots(const SceneObject& gadget) {
    int n = 0;
    // Each dot adds 1 when it exists and is shown. A missing dot counts as hidden, so 16 means
    // half the ring and 32 all of it.
    for (SceneObject* d : dotsOf(gadget)) n += d && d->activeSelf();
    return n;
}

TEST(Bomb, ShowsItsReachAsABlinkingRingOf32Dots) {
    Workshop w;
    SceneObject& bomb = w.h.place("Bomba", {2, 0});
    w.h.frames(1);
    std::vector<SceneObject*> dots = dotsOf(bomb);
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(dots[size_t(i)]) << i;
        // Dots stand 0.2 rad apart on a circle of radius 1.5 around the bomb. Dot 0 is at (3.5, 0)
        // and dot 31 at 6.2 rad, just short of the full turn of about 6.283, so the ring closes
        // without two dots on one spot.
        const float a = 0.2f * float(i);
        expectNear(dots[size_t(i)]->transform().position().xy(), Vec2{2 + 1.5f * std::cos(a), 1.5f * std::sin(a)}, 1e-3f,
                   "dot " + std::to_string(i));
        EXPECT_EQ(dots[size_t(i)]->activeSelf(), i % 2 == 1) << "odd dots start shown: " << i;
    }
    EXPECT_FALSE(bomb.transform().find("dairesel_32")) << "exactly 32";
    EXPECT_FALSE(bomb.transform().find("bombatrack")->activeSelf());
    EXPECT_FALSE(bomb.transform().find("pat")->activeSelf());
    // 0.25 s lies between the first swap at 0.2 s and the second at 0.4 s, so exactly one swap has
    // happened.
    w.h.seconds(0.25f);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(dots[size_t(i)]->activeSelf(), i % 2 == 0) << "the halves swap every 0.2 s: " << i;
}

TEST(Bomb, WhatSetsItOff) {
    struct Case {
        const char* name;
        int layer;
        float speed;
        bool ownBody;
        bool goesOff;
        int dotsAfter;  // dots shown right after the touch
    };
    // Two separate decisions show here. The layer decides whether a touch counts at all: 8, 11 and
    // 12 hide the whole ring, 9 and 0 leave its 16 dots alone. Then the toucher's own body must
    // move at 1 or more for the bomb to go off. At 0.5 on layer 11 the ring goes dark but nothing
    // explodes.
    const Case cases[] = {
        {"a piece", kParca, 3, true, true, 0},
        {"a snowball", kKartop, 3, true, true, 0},
        {"a platform", kPlatform, 3, true, true, 0},
        {"exactly the least speed", kKartop, 1, true, true, 0},
        {"too slow", kKartop, 0.5f, true, false, 0},
        {"at rest", kParca, 0, true, false, 0},
        {"a body on layer 9", 9, 3, true, false, 16},
        {"a body on the default layer", 0, 3, true, false, 16},
        {"a collider whose body sits on its parent", kKartop, 3, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop w;
        SceneObject& bomb = w.h.place("Bomba", {2, 0});
        w.h.frames(1);
        if (c.ownBody) {
            w.h.body("dokunan", {1.7f, 0}, {c.speed, 0}, "Untagged", c.layer);
        } else {
            SceneObject& parent = w.h.body("govde", {1.7f, 2}, {c.speed, 0}, "Untagged", 0);
            // Without its own collider the parent cannot touch anything, so the contact comes from
            // the child alone. The child has the right layer but no body to read a speed from, and
            // that must neither set the bomb off nor log an error.
            parent.removeComponent(*parent.getComponent<Collider2D>());
            SceneObject& part = *w.h.engine->create("parca", &parent);
            part.layer = c.layer;
            part.transform().setPosition({1.7f, 0, 0});
            part.addComponent<CircleCollider2D>()->radius = 0.2f;
        }
        w.h.steps(1);
        EXPECT_EQ(w.h.traced("\"clip\":\"bomba\""), c.goesOff ? 1 : 0);
        EXPECT_EQ(bomb.transform().find("pat")->activeSelf(), c.goesOff);
        EXPECT_EQ(fades(bomb), c.goesOff);
        EXPECT_EQ(shownDots(bomb), c.dotsAfter);
        EXPECT_EQ(w.h.errors(), 0);
        // Covers touches that count but are too weak. Hiding all the dots puts the two halves in
        // step, so each later swap flips all 32: a reading of 32 must be followed by 0 after
        // another 0.2 s, or the other way round.
        if (!c.goesOff && c.dotsAfter == 0) {
            w.h.seconds(0.2f);
            const int n = shownDots(bomb);
            EXPECT_TRUE(n == 0 || n == 32) << "once hidden together the dots blink together: " << n;
            w.h.seconds(0.2f);
            EXPECT_EQ(shownDots(bomb), 32 - n);
        }
    }
}

TEST(Bomb, ThrowsThePiecesAndPlatformsInReachAwayAndSpinsThem) {
    Workshop w;
    SceneObject& bomb = w.h.place("Bomba", {2, 0});
    w.h.frames(1);
    // Bodies in reach, out of reach and on the wrong layer are laid out together so that one blast
    // judges them all. The far one is 1.8 from the centre against a reach of 1.5, and the carrier
    // has a piece-layer collider only on its child.
    SceneObject& piece = w.h.body("parca", {3, 0}, {}, "Untagged", kParca);
    SceneObject& platform = w.h.body("platform", {2, 1}, {}, "Untagged", kPlatform);
    SceneObject& below = w.h.body("tam_alti", {2, -0.3f}, {}, "Untagged", kParca);
    SceneObject& ball = w.h.body("kartop", {1.2f, 0.6f}, {}, "Untagged", kKartop);
    SceneObject& nine = w.h.body("dokuzda", {2.8f, 0.6f}, {}, "Untagged", 9);
    SceneObject& far = w.h.body("uzak", {3.8f, 0}, {}, "Untagged", kParca);
    SceneObject& carrier = w.h.body("tasiyici", {1.2f, -0.6f}, {}, "Untagged", 0);
    SceneObject& part = *w.h.engine->create("tasinan", &carrier);
    part.layer = kParca;
    part.transform().setPosition({1.2f, -0.6f, 0});
    part.addComponent<CircleCollider2D>()->radius = 0.2f;
    w.h.steps(1);
    ASSERT_EQ(w.h.traced("\"clip\":\"bomba\""), 0) << "a piece at rest against the bomb sets nothing off";

    w.h.body("atilan", {1.7f, 0}, {3, 0}, "KartopAktif", kKartop);
    w.h.steps(1);
    ASSERT_EQ(w.h.traced("\"clip\":\"bomba\""), 1);
    // The direction is the offset from the bomb with 0.3 added to y, brought to length 1 and
    // multiplied by 9. For the piece that is (1, 0.3), giving about (8.62, 2.59). For the platform
    // (0, 1.3) gives (0, 9). For the body 0.3 below the sum is (0, 0), which must not be divided
    // by its length.
    const float s = 9 / std::sqrt(1 + 0.3f * 0.3f);
    expectNear(velocityOf(piece), {s, 0.3f * s}, 1e-4f, "away from the centre, lifted by 0.3");
    expectNear(velocityOf(platform), {0, 9}, 1e-4f, "straight up");
    expectNear(velocityOf(below), {0, 0}, 1e-6f, "exactly 0.3 below: no direction");
    for (SceneObject* still : {&ball, &nine, &far, &carrier}) expectNear(velocityOf(*still), {0, 0}, 1e-6f, still->name + " stays");
    w.h.steps(1);
    EXPECT_GT(piece.getComponent<Rigidbody2D>()->angularVelocity(), 0) << "turned counter-clockwise";
    EXPECT_GT(below.getComponent<Rigidbody2D>()->angularVelocity(), 0) << "spins without a direction";
    EXPECT_EQ(ball.getComponent<Rigidbody2D>()->angularVelocity(), 0);

    w.h.body("ikinci", {1.7f, 0}, {3, 0}, "KartopAktif", kKartop);
    w.h.steps(2);
    EXPECT_EQ(w.h.traced("\"clip\":\"bomba\""), 1) << "a second touch does nothing";
    EXPECT_FALSE(bomb.getComponent<Bomba>()) << "the grow-and-fade took the bomb behaviour";
    EXPECT_FALSE(bomb.getComponent<Collider2D>());
    w.h.seconds(1);
    EXPECT_FALSE(bomb.activeSelf()) << "faded out";
}

TEST(Bomb, KnocksAShieldedOrFrozenBadGuyLooseSoThatHeFallsOutOfTheLevel) {
    Workshop w;
    w.h.place("Bomba", {2, 0});
    w.h.frames(1);
    // A bad guy on the piece layer, because the bomb picks whom to throw by layer. The last
    // argument gives him gravity; the other bodies lie still without it.
    SceneObject& held = w.h.body("kalkanli", {3, 0}, {}, "Kotu", kParca, 1);
    // Being held is simulated by a kinematic body. A kinematic body does not answer to gravity, so
    // the blast has to clear this as well as set the speed.
    held.getComponent<Rigidbody2D>()->setKinematic(true);
    w.h.steps(1);
    w.h.body("atilan", {1.7f, 0}, {3, 0}, "KartopAktif", kKartop);
    w.h.steps(1);
    ASSERT_EQ(w.h.traced("\"clip\":\"bomba\""), 1);
    Rigidbody2D& body = *held.getComponent<Rigidbody2D>();
    EXPECT_FALSE(body.isKinematic());
    const float s = 9 / std::sqrt(1 + 0.3f * 0.3f);
    expectNear(velocityOf(held), {s, 0.3f * s}, 1e-4f, "thrown like any piece");
    // He leaves with about 2.59 upwards, so after 25 steps his vertical speed must be below about
    // -1.41. That is reached only if gravity pulls on him again.
    w.h.steps(25);
    EXPECT_LT(body.velocity().y, 0.3f * s - 4) << "and falling under gravity, not flying on";
}

// ---------------------------------------------------------------- ice bomb

bool frozen(const SceneObject& o) { return o.getComponent<Rigidbody2D>()->isKinematic(); }
int crusts(const SceneObject& o) {
    int n = 0;
    // A crust already marked as destroyed can still be listed among the children, so it is left
    // out of the count.
    for (SceneObject* c : o.transform().children()) n += c->name == "buzz" && !c->destroyed();
    return n;
}

TEST(IceBomb, WhatSetsItOff) {
    struct Case {
        const char* tag;
        float speed;
        bool fires;
    };
    // Every toucher is on the snowball layer, so the tag alone separates the rows at speed 3. The
    // ice bomb thus chooses by tag where the ordinary bomb chooses by layer, but it too ignores a
    // touch at 0.5.
    const Case cases[] = {{"KartopAktif", 3, true}, {"temp", 3, true}, {"KartopAktif", 0.5f, false},
                          {"Kotu", 3, false},       {"Untagged", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        Workshop w;
        SceneObject& ice = w.h.place("BuzBomba", {2, 0});
        w.h.frames(1);
        SceneObject& piece = w.h.body("parca", {3, 0}, {}, "Untagged", kParca);
        w.h.body("dokunan", {1.7f, 0}, {c.speed, 0}, c.tag, kKartop);
        w.h.steps(1);
        EXPECT_EQ(frozen(piece), c.fires);
        EXPECT_EQ(ice.transform().find("dondurucu")->activeSelf(), c.fires);
        EXPECT_EQ(w.h.errors(), 0);
    }
}

TEST(IceBomb, FreezesThenFreesWithEachShotAndRestsTwoSecondsBetween) {
    Workshop w;
    SceneObject& ice = w.h.place("BuzBomba", {2, 0});
    w.h.frames(1);
    EXPECT_EQ(shownDots(ice), 16);
    SceneObject& piece = w.h.body("parca", {3, 0}, {}, "Untagged", kParca);
    SceneObject& platform = w.h.body("platform", {2, 1}, {}, "Untagged", kPlatform);
    // Each shot flips the kinematic state of what it reaches. This platform starts out kinematic,
    // so the first shot frees it and the second freezes it, the opposite of the piece beside it.
    platform.getComponent<Rigidbody2D>()->setKinematic(true);
    SceneObject& ball = w.h.body("kartop", {1.2f, 0.6f}, {}, "Untagged", kKartop);
    SceneObject& later = w.h.body("sonra", {5, 0}, {}, "Untagged", kParca);
    // Puts a new moving ball against the ice bomb and runs one step, enough for the touch and its
    // effect. The ball stays in the level, but at speed 3 it soon leaves the bomb behind.
    auto shoot = [&] {
        w.h.body("atilan", {1.7f, 0}, {3, 0}, "KartopAktif", kKartop);
        w.h.steps(1);
    };
    shoot();
    EXPECT_TRUE(frozen(piece));
    ASSERT_EQ(crusts(piece), 1);
    SceneObject& crust = *piece.transform().find("buzz");
    EXPECT_TRUE(crust.activeSelf());
    expectNear(crust.transform().position().xy(), {3, 0}, 1e-5f, "the crust sits on the body");
    EXPECT_FALSE(frozen(platform)) << "a body kinematic for its own reasons is set free";
    EXPECT_EQ(crusts(platform), 0);
    EXPECT_FALSE(frozen(ball)) << "snowballs are out of its reach";
    EXPECT_TRUE(ice.transform().find("dondurucu")->activeSelf());
    EXPECT_EQ(shownDots(ice), 0);

    // The shot after 1 s falls into the rest and must change nothing. Had it counted, the piece
    // would be free again. Waiting 1.1 s more brings the time since the first shot above 2 s, so
    // the next one works.
    w.h.seconds(1);
    shoot();
    EXPECT_TRUE(frozen(piece)) << "within 2 s of a shot it does nothing";
    w.h.seconds(1.1f);
    EXPECT_FALSE(ice.transform().find("dondurucu")->activeSelf()) << "the wave shows for 2 s";

    // Moved from outside the ring to an offset of (0.5, -0.8), about 0.94 from the centre. Having
    // missed the first shot, it is frozen by the one that frees the piece.
    later.transform().setPosition({2.5f, -0.8f, 0});
    shoot();
    EXPECT_FALSE(frozen(piece)) << "the second shot frees what the first froze";
    // The piece is freed within the step, while its crust is counted a frame later, when the
    // removal has been carried out.
    w.h.frames(1);
    EXPECT_EQ(crusts(piece), 0) << "and takes its crust off";
    EXPECT_TRUE(frozen(later)) << "and freezes what moved into reach";
    EXPECT_EQ(crusts(later), 1);
    EXPECT_TRUE(frozen(platform));
    EXPECT_TRUE(ice.activeSelf()) << "an ice bomb never goes away";
}

TEST(IceBomb, ABodyWithTwoCollidersIsFrozenNotFrozenAndFreed) {
    Workshop w;
    w.h.place("BuzBomba", {2, 0});
    w.h.frames(1);
    SceneObject& piece = w.h.body("parca", {3, 0}, {}, "Untagged", kParca);
    // A search for colliders in reach can meet this body twice. Flipping its state once per
    // collider would freeze and free it in the same shot, so each body has to be handled once.
    piece.addComponent<CircleCollider2D>()->radius = 0.1f;
    w.h.body("atilan", {1.7f, 0}, {3, 0}, "KartopAktif", kKartop);
    w.h.steps(1);
    EXPECT_TRUE(frozen(piece));
    EXPECT_EQ(crusts(piece), 1);
}

// ---------------------------------------------------------------- dynamite

TEST(Dynamite, AnythingButARubberSetsItOff) {
    struct Case {
        const char* name;
        bool goesOff;
    };
    // The name is searched for "lastik" anywhere in it and with case respected: "yesil_lastik_2"
    // is spared, while "Lastik" with a capital sets the stick off.
    const Case cases[] = {{"kutu", true}, {"Lastik", true}, {"lastik", false}, {"yesil_lastik_2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop w;
        SceneObject& stick = w.h.place("Dinamit", {2, 0});
        w.h.frames(1);
        EXPECT_FALSE(stick.transform().find("Patlama")->activeSelf());
        SceneObject& piece = w.h.body("parca", {3, 0}, {}, "Untagged", kParca);
        // The toucher is at rest, untagged and on the default layer, so neither speed, tag nor
        // layer can be what sets off the dynamite.
        w.h.body(c.name, {2, -0.4f}, {}, "Untagged", 0);
        w.h.steps(1);
        EXPECT_EQ(stick.transform().find("Patlama")->activeSelf(), c.goesOff);
        Ref<FadeBuyut> fade = stick.getComponent<FadeBuyut>();
        ASSERT_EQ(fades(stick), c.goesOff);
        if (!c.goesOff) continue;
        EXPECT_EQ(fade->Hiz, 10);
        // The same rule as for the bomb with a lift of 0.2 and a speed of 20: the offset (1, 0.2)
        // gives about (19.61, 3.92).
        const float s = 20 / std::sqrt(1 + 0.2f * 0.2f);
        expectNear(velocityOf(piece), {s, 0.2f * s}, 1e-4f, "lifted by 0.2 at HIZ");
        EXPECT_EQ(w.h.traced("\"clip\":\"bomba\""), 0) << "the dynamite makes no sound of its own";
    }
}

TEST(Dynamite, ADynamiteBubbleMakesTheNextThrowAStickThatBlasts) {
    Workshop w;
    SceneObject& bubble = w.h.place("SabunDinamit", {2, 1});
    w.h.frames(1);
    w.h.body("top", {2, 1}, {3, 0}, "KartopAktif", kKartop);
    w.h.steps(2);
    ASSERT_TRUE(w.aim().DinamitAktif);
    ASSERT_TRUE(fades(bubble));

    const Vec2 o = w.aim().transform().position().xy();
    SceneObject& piece = w.h.body("parca", o + Vec2{0.8f, -0.3f}, {}, "Untagged", kParca);
    w.h.touch(TouchPhase::Began, o);
    w.h.touch(TouchPhase::Ended, o);  // a release on the throwing point drops what is in hand
    // Looking up the name also returns the template and the hidden spare copies, so putOut is
    // needed to single out the stick that was really thrown.
    std::vector<SceneObject*> sticks = putOut(w.h.named("Dinamitli"));
    ASSERT_EQ(sticks.size(), 1u) << "the thrown copy";
    SceneObject& thrown = *sticks[0];
    EXPECT_EQ(thrown.tag, "KartopAktif");
    EXPECT_FALSE(w.aim().DinamitAktif);
    w.h.seconds(1);
    EXPECT_TRUE(fades(thrown)) << "the stick went off where it landed";
    EXPECT_GT(velocityOf(piece).length(), 5) << "and threw the piece beside it";
    EXPECT_EQ(w.h.errors(), 0);
}

// ---------------------------------------------------------------- nuke and plane

SceneObject& plane(GadgetHarness& h, Vec2 at, bool aktif = true) {
    SceneObject& p = h.place("Ucak", at);
    // Set before the first frame, because that frame already gives an active plane its speed.
    // Changed later, a plane meant to stand still would have started to fly.
    p.getComponent<UcakSc>()->Aktif = aktif;
    h.frames(1);
    return p;
}
// A charge as the plane drops it: a free copy of its hidden "nuke", falling from `at`.
SceneObject& nuke(GadgetHarness& h, SceneObject& ucak, Vec2 at, float gravity = 0) {
    SceneObject& n = *h.engine->instantiate(*ucak.transform().find("nuke"));
    // Placed while still hidden and switched on afterwards, so the copy cannot touch anything at
    // the spot where it was made. With the default gravity of 0 it then stays where the test put
    // it.
    n.transform().setPosition({at.x, at.y, 0});
    n.setActive(true);
    Rigidbody2D& b = *n.getComponent<Rigidbody2D>();
    b.setKinematic(false);
    b.gravityScale = gravity;
    return n;
}

TEST(Nuke, ThrowsOnlyTheBadGuysAwayAndReadiesThePlane) {
    Workshop w;
    SceneObject& ucak = plane(w.h, {0, 4}, false);
    // Stands in for a drop: the plane is marked as having a nuke on its way, so the test can see
    // the nuke's blast clear the mark.
    ucak.getComponent<UcakSc>()->Bombaladi = true;
    SceneObject& n = nuke(w.h, ucak, {2, 0});
    w.h.frames(1);
    EXPECT_FALSE(n.transform().find("Patlama")->activeSelf());
    const int kotu = w.h.resources.layerNumber("Kotu");
    // Being thrown takes both the tag and the layer. The first body has both, the second just the
    // layer, the third just the tag, on whichever of two layers is not the bad guys' own.
    SceneObject& guy = w.h.body("kotu", {3, 0}, {}, "Kotu", kotu);
    SceneObject& shield = w.h.body("kalkan", {1, 0}, {}, "Untagged", kotu);
    SceneObject& guyElsewhere = w.h.body("baska_katmanda", {2, 1}, {}, "Kotu", kotu == kParca ? kPlatform : kParca);
    w.h.body("dokunan", {2, -0.35f}, {}, "Untagged", 0);
    w.h.steps(1);
    EXPECT_FALSE(ucak.getComponent<UcakSc>()->Bombaladi);
    EXPECT_TRUE(n.transform().find("Patlama")->activeSelf());
    const float s = 20 / std::sqrt(1 + 0.2f * 0.2f);
    expectNear(velocityOf(guy), {s, 0.2f * s}, 1e-4f, "a bad guy on its layer");
    expectNear(velocityOf(shield), {0, 0}, 1e-6f, "not tagged a bad guy");
    expectNear(velocityOf(guyElsewhere), {0, 0}, 1e-6f, "not on the bad guys' layer");
    EXPECT_EQ(n.getComponent<FadeBuyut>()->Hiz, 10);

    // The mark is set again by hand. If a spent nuke still reacted to touches, the second body
    // would clear it.
    ucak.getComponent<UcakSc>()->Bombaladi = true;
    w.h.body("ikinci", {2, 0.3f}, {}, "Untagged", 0);
    w.h.steps(1);
    EXPECT_TRUE(ucak.getComponent<UcakSc>()->Bombaladi) << "a second touch does nothing";
}

TEST(Nuke, OneThatFallsOutOfTheLevelIsPutAwayWithoutGoingOff) {
    Workshop w;
    SceneObject& ucak = plane(w.h, {0, 4}, false);
    ucak.getComponent<UcakSc>()->Bombaladi = true;
    // Starts at -9.9, just above the height where a nuke is put away, so one step leaves it active
    // and the ten that follow take it below.
    SceneObject& n = nuke(w.h, ucak, {-20, -9.9f}, 1);
    w.h.steps(1);
    EXPECT_TRUE(n.activeSelf());
    w.h.steps(10);
    EXPECT_FALSE(n.activeSelf());
    EXPECT_FALSE(n.transform().find("Patlama")->activeSelf());
    EXPECT_TRUE(ucak.getComponent<UcakSc>()->Bombaladi) << "the plane stays unready";
}

// The picture is mirrored through the sign of the x scale: positive faces right, negative left.
float facing(const SceneObject& p) { return p.transform().localScale().x; }

TEST(Plane, ShuttlesBetweenItsMarkersFacingTheWayItFlies) {
    Workshop w;
    SceneObject& p = plane(w.h, {0, 3});
    Rigidbody2D& body = *p.getComponent<Rigidbody2D>();
    const float hiz = p.getComponent<UcakSc>()->Hiz;
    EXPECT_EQ(body.velocity(), (Vec2{-hiz, 0})) << "leftwards first";
    ParticleSystem& smoke = *p.transform().find("Duman")->getComponent<ParticleSystem>();
    w.h.steps(1);
    EXPECT_LT(facing(p), 0) << "turned to face left on the first step";
    EXPECT_EQ(smoke.direction, 0) << "smoke streams out to the right, behind it";
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    // Read after the first step, so the opening turn to the left is not counted among the turns.
    float last = facing(p);
    // The first turn comes after 6 units and each further one after 12 more, so three turns need
    // about 30 units of flight, which this many steps have to cover.
    for (int i = 0; i < 1400; ++i) {
        // A turn of the velocity shows in the picture on the following step.
        const bool right = body.velocity().x > 0;
        w.h.steps(1);
        const float x = p.transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        ASSERT_EQ(facing(p) > 0, right) << "step " << i;
        ASSERT_EQ(smoke.direction, facing(p) > 0 ? 180 : 0);
        ASSERT_EQ(std::fabs(body.velocity().x), hiz);
        ASSERT_EQ(p.transform().position().y, 3) << "level flight";
        turns += facing(p) != last;
        last = facing(p);
    }
    // The plane turns once it is found beyond a marker, so it overshoots a little. Two steps'
    // travel is the allowance at either end.
    EXPECT_NEAR(lo, -6, 2 * hiz * Time::kFixedStep);
    EXPECT_NEAR(hi, 6, 2 * hiz * Time::kFixedStep);
    EXPECT_GE(turns, 3);
}

TEST(Plane, TurningPoints) {
    struct Case {
        const char* name;
        float x, vx, after;
    };
    // Has to equal the speed stored in the plane template, since the table states the expected
    // velocities with it and the comparison is exact.
    const float h = 1.5f;  // the template's speed
    // The markers are at -6 and 6, so 7 is outside. Beyond a marker the plane turns only when
    // flying further out. Without that condition a plane already on its way back would flip at
    // every step and stay stuck there.
    const Case cases[] = {
        {"left of the left point flying left turns right", -7, -h, h},
        {"left of the left point flying right keeps on", -7, h, h},
        {"right of the right point flying right turns left", 7, h, -h},
        {"right of the right point flying left keeps on", 7, -h, -h},
        {"stopped dead while flying starts off to the right", 0, 0, h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop w;
        SceneObject& p = plane(w.h, {0, 3});
        // Lets the plane finish its start-up before it is moved, so that the step after the change
        // shows the turning rule alone.
        w.h.steps(1);
        p.transform().setPosition({c.x, 3, 0});
        p.getComponent<Rigidbody2D>()->setVelocity({c.vx, 0});
        w.h.steps(1);
        EXPECT_EQ(p.getComponent<Rigidbody2D>()->velocity(), (Vec2{c.after, 0}));
        w.h.steps(1);
        EXPECT_EQ(facing(p) > 0, c.after > 0) << "the picture follows on the next step";
    }
}

TEST(Plane, HeldStillItNeitherMovesNorTurns) {
    Workshop w;
    SceneObject& p = plane(w.h, {1, 3}, false);
    w.h.steps(100);
    EXPECT_EQ(p.transform().position().xy(), (Vec2{1, 3}));
    EXPECT_GT(facing(p), 0) << "keeps facing the way it faced";
    EXPECT_EQ(p.getComponent<Rigidbody2D>()->velocity(), (Vec2{0, 0}));
}

TEST(Plane, TurningKeepsTheHeightOfAScaledPlane) {
    Workshop w;
    SceneObject& p = w.h.place("Ucak", {0, 3});
    // Scaled before the first frame and therefore placed without the plane() helper. Turning has
    // to flip the sign of x and keep its size: writing -1 instead of -0.8 would stretch the
    // picture.
    p.transform().setLocalScale({0.8f, 0.8f, 1});
    w.h.frames(1);
    w.h.steps(1);
    EXPECT_EQ(p.transform().localScale(), (Vec3{-0.8f, 0.8f, 1}));
}

TEST(Plane, WithoutABodyItSaysSoOnceAndStaysPut) {
    Workshop w;
    SceneObject& p = w.h.place("Ucak", {0, 3});
    // Removed before the first frame, so the plane starts without it. One error over 50 steps
    // shows that it gives up after reporting and does not complain at every step.
    p.removeComponent(*p.getComponent<Rigidbody2D>());
    w.h.frames(1);
    w.h.steps(50);
    EXPECT_EQ(w.h.errors(), 1);
    EXPECT_EQ(p.transform().position().xy(), (Vec2{0, 3}));
}

TEST(Plane, DropsOneNukeAtATime) {
    Workshop w;
    SceneObject& p = plane(w.h, {0, 3});
    UcakSc& ucak = *p.getComponent<UcakSc>();
    // Flying alone must not release anything; a drop needs the touch of a ball. The plane has
    // moved meanwhile, so each ball below is placed at its current position.
    w.h.steps(30);
    EXPECT_TRUE(putOut(w.h.named("nuke")).empty()) << "only hidden charges";
    EXPECT_FALSE(p.transform().find("nuke")->activeSelf());

    w.h.body("top", p.transform().position().xy(), {0, 1}, "KartopAktif", kKartop);
    w.h.steps(1);
    ASSERT_TRUE(ucak.Bombaladi);
    std::vector<SceneObject*> nukes = putOut(w.h.named("nuke"));
    ASSERT_EQ(nukes.size(), 1u);
    SceneObject& dropped = *nukes[0];
    EXPECT_TRUE(dropped.activeSelf());
    EXPECT_EQ(dropped.transform().parent(), nullptr) << "stands on its own";
    EXPECT_FALSE(dropped.getComponent<Rigidbody2D>()->isKinematic());
    // Compared straight after the step of the drop, before plane and nuke drift apart. With the
    // plane at height 3 the nuke starts at 2.35.
    expectNear(dropped.transform().position().xy(), p.transform().position().xy() - Vec2{0, 0.65f}, 1e-5f, "0.65 below");
    EXPECT_EQ(dropped.transform().rotation(), 0);

    w.h.body("top2", p.transform().position().xy(), {0, 1}, "KartopAktif", kKartop);
    w.h.steps(1);
    EXPECT_EQ(putOut(w.h.named("nuke")).size(), 1u) << "no second drop while one is on its way";

    SceneObject& ground = *w.h.engine->create("zemin");
    // The ground lies under the nuke, not under the plane, which flies on. Its top is at -0.75, so
    // the nuke has about 3.1 units to fall within the 2 s that follow.
    ground.transform().setPosition({dropped.transform().position().x, -1, 0});
    ground.addComponent<BoxCollider2D>()->size = {4, 0.5f};
    w.h.seconds(2);
    EXPECT_FALSE(ucak.Bombaladi) << "the nuke went off on the ground";
    EXPECT_TRUE(fades(dropped));
    w.h.body("top3", p.transform().position().xy(), {0, 1}, "KartopAktif", kKartop);
    w.h.steps(1);
    // The first nuke has gone off but still counts through its fade, so 2 means exactly one new
    // drop.
    EXPECT_EQ(putOut(w.h.named("nuke")).size(), 2u) << "ready again";
    EXPECT_EQ(w.h.errors(), 0);
}

}  // namespace
