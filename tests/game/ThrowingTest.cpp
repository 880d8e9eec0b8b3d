// The object pool, aiming and throwing, ball life, the lose check and the hero, played in-process
// on the small scenes of fixtures/throwing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/PlayHarness.h"
#include "game/level/DaireOk.h"
#include "game/level/DeadEnd.h"
#include "game/level/KartopEriyor.h"
#include "game/level/Pooler.h"
#include "game/level/TombikMainSc.h"
#include "game/level/TombikSc.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

using namespace tb;
using namespace tbtest;

namespace {

// Screen pixels round the finger's world point a little.
constexpr float kEps = 1e-3f;

// The level "atis", started and with its intro lifted.
struct Level {
    PlayHarness h{"atis"};
    Level() { h.play(); }
    DaireOk& aim() const { return h.component<DaireOk>("AtmaNoktasi"); }
    Vec2 o() const { return aim().transform().position().xy(); }
    TombikMainSc& state() const { return h.component<TombikMainSc>("TombikMain"); }
    // Null stands for several balls as well as for none. A normal throw retags the older ones, so
    // this finds the newest; during a burst, where several keep the tag, tests must use tagged()
    // instead.
    SceneObject* ball() const {
        auto balls = h.tagged("KartopAktif");
        return balls.size() == 1 ? balls[0] : nullptr;
    }
    SceneObject& child(const std::string& name) const { return *aim().transform().find(name); }
    Animator& heroAnim() const { return h.component<Animator>("Tombik"); }
    // A throw that drops the ball straight down from the throwing point onto the snow ledge.
    void drop() { h.throwAt(o(), o()); }
    // A throw out through the left border, so that the ball is soon out of play.
    void away() { h.throwAt(o(), o() + Vec2{-10, 0}); }
    // A gentle lob back onto the snow ledge behind the throwing point.
    void lob() { h.throwAt(o(), o() + Vec2{-0.25f, 0.5f}); }
};

void expectNear(Vec2 a, Vec2 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

// ---------------------------------------------------------------- object pool

TEST(Pool, SnowballsAreTheSixVariantsInTurnAndHidden) {
    Level l;
    auto pooled = l.h.named("top");
    ASSERT_EQ(pooled.size(), 25u);
    for (size_t i = 0; i < pooled.size(); ++i) {
        EXPECT_FALSE(pooled[i]->activeSelf());
        // Copies 0 to 5 show iceball1 to iceball6, copy 6 starts again at iceball1, and copy 24
        // ends the 25 on iceball1.
        EXPECT_EQ(pooled[i]->getComponent<SpriteRenderer>()->sprite->name, "iceball" + std::to_string(i % 6 + 1)) << i;
    }
    for (int k = 1; k <= 6; ++k) {
        auto variant = l.h.named("iceball" + std::to_string(k));
        ASSERT_EQ(variant.size(), 1u) << "one hidden copy of each variant, kept out of the pool";
        EXPECT_FALSE(variant[0]->activeSelf());
    }
}

TEST(Pool, AFullPoolGrowsFromItsTemplateOrHandsOutNothing) {
    for (bool grow : {false, true}) {
        SCOPED_TRACE(grow ? "may grow" : "fixed");
        Level l;
        Engine& e = *l.h.engine;
        Ref<SceneObject> tmpl = e.create("sablon");
        tmpl->tag = "Sablon";
        // The template is hidden before the pool copies it, and a copy takes over that state; a
        // visible template would yield a copy that already counts as in use.
        tmpl->setActive(false);
        Ref<Pooler> pool = e.create("havuz")->addComponent<Pooler>();
        pool->DepoNesnesi = tmpl;
        pool->DepoDoldur("top", 6, grow);

        std::vector<Ref<SceneObject>> taken;
        for (int i = 0; i < 6; ++i) {
            // Taking a ball does not mark it: the pool treats a hidden copy as free, so without
            // setActive(true) the next call could hand out the same one.
            taken.push_back(pool->DepodanAl());
            ASSERT_TRUE(taken.back());
            EXPECT_NE(taken.back()->tag, "Sablon") << "the first copies are snowball variants";
            taken.back()->setActive(true);
        }
        Ref<SceneObject> extra = pool->DepodanAl();
        if (grow) {
            ASSERT_TRUE(extra);
            EXPECT_EQ(extra->tag, "Sablon") << "growth copies the pool's template, not a variant";
            EXPECT_EQ(extra->name, "top");
            EXPECT_FALSE(extra->activeSelf()) << "a new copy keeps its template's hidden state";
        } else {
            EXPECT_FALSE(extra);
        }
        // When the pool may grow, the extra copy is still hidden and free as well; the freed copy
        // 3 wins because it stands earlier in the pool than the seventh.
        taken[3]->setActive(false);
        EXPECT_EQ(pool->DepodanAl().get(), taken[3].get()) << "a hidden copy is free again";
    }
}

// ---------------------------------------------------------------- aiming and throwing

TEST(Aiming, ReleaseThrowsTowardTheFingerAtMost24) {
    struct Case {
        const char* name;
        Vec2 drag;  // finger offset from the throwing point
        Vec2 velocity;
    };
    // The drag is multiplied by 4 and the result's length is capped. (10, 10) gives (40, 40),
    // about 56.6 long, which is cut to 24 along the same diagonal: 24 / sqrt(2), about 16.97, on
    // both axes.
    const float d = 24 / std::sqrt(2.f);
    const Case cases[] = {
        {"short drag", {2, 1}, {8, 4}},
        {"exactly 24 is kept", {0, 6}, {0, 24}},
        {"farther is cut to 24", {10, 10}, {d, d}},
        {"backward and down", {-1.5f, -0.5f}, {-6, -2}},
        {"on the point itself", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level l;
        Vec2 o = l.o();
        l.h.throwAt(o, o + c.drag);
        SceneObject* ball = l.ball();
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->name, "top");
        expectNear(ball->getComponent<Rigidbody2D>()->velocity(), c.velocity, kEps, "launch velocity");
        expectNear(ball->transform().position().xy(), o, kEps, "starts at the throwing point");
        EXPECT_TRUE(KartopEriyor::Tasiyan(*ball)) << "every thrown ball melts";
        EXPECT_EQ(l.state().TopSayisi, 2);
    }
}

TEST(Aiming, ATapWithoutDragThrowsTowardTheTap) {
    Level l;
    // No Moved event comes between press and release, so the aim cannot depend on one. It is
    // measured from the throwing point, not from where the finger went down, or the result would
    // be zero.
    l.h.touch(TouchPhase::Began, l.o() + Vec2{1, 1});
    l.h.touch(TouchPhase::Ended, l.o() + Vec2{1, 1});
    ASSERT_TRUE(l.ball());
    expectNear(l.ball()->getComponent<Rigidbody2D>()->velocity(), {4, 4}, kEps, "launch velocity");
}

TEST(Aiming, TheBallFliesAlongTheShownDots) {
    Level l;
    Vec2 o = l.o();
    l.h.touch(TouchPhase::Began, o);
    // The drag of (2.5, 2.5) gives a launch velocity of (10, 10), about 14.1 long and so under the
    // cap; these are the two 10s in the formula below.
    l.h.touch(TouchPhase::Moved, o + Vec2{2.5f, 2.5f});
    SceneObject& dotsParent = l.child("Noktalar");
    ASSERT_TRUE(dotsParent.activeSelf()) << "the dots show while aiming";
    ASSERT_EQ(dotsParent.transform().childCount(), 30);
    std::vector<Vec2> dots;
    for (SceneObject* dot : dotsParent.transform().children()) dots.push_back(dot->transform().position().xy());
    // Dot i stands where the ball will be 2 + 2i physics steps after the launch.
    for (int i : {0, 9, 29}) {
        // Dot 0 stands for step 2, dot 9 for step 20 and dot 29 for step 60. The expected height
        // is the exact parabola under a gravity of 9.81.
        float t = (2 + 2 * i) * Time::kFixedStep;
        expectNear(dots[size_t(i)], {o.x + 10 * t, o.y + 10 * t - 0.5f * 9.81f * t * t}, kEps, "ballistic dot");
    }

    l.h.touch(TouchPhase::Ended, o + Vec2{2.5f, 2.5f});
    EXPECT_FALSE(dotsParent.activeSelf()) << "the dots go with the throw";
    SceneObject* ball = l.ball();
    ASSERT_TRUE(ball);
    std::vector<Vec2> path{ball->transform().position().xy()};
    // Two steps past the last dot's step 60, so that the path also runs beyond the final dot.
    for (int i = 0; i < 62; ++i) {
        l.h.steps(1);
        path.push_back(ball->transform().position().xy());
    }
    // The step-wise integration lags the exact curve by a few hundredths of a unit per second.
    for (size_t i = 0; i < dots.size(); ++i) {
        // Compares with the nearest recorded point rather than the point of the same step, so this
        // checks the shape of the flight and not its timing.
        float best = 1e9f;
        for (Vec2 p : path) best = std::min(best, distance(p, dots[i]));
        EXPECT_LT(best, 0.15f) << "dot " << i;
    }
}

TEST(Aiming, OnlyPressesWithin25UnitsCount) {
    for (float away : {24.9f, 25.1f}) {
        SCOPED_TRACE(away);
        Level l;
        Vec2 p = l.o() + Vec2{away, 0};
        // Press and release share one spot, so the distance of the press alone decides. At 24.9
        // the count drops from 3 to 2; at 25.1 it stays.
        l.h.throwAt(p, p);
        bool counted = away < 25;
        EXPECT_EQ(l.state().TopSayisi, counted ? 2 : 3);
        EXPECT_EQ(l.ball() != nullptr, counted);
    }
}

// The pause button lies within the press radius of the throwing point; a tap on it must pause,
// not also aim and spend a ball.
TEST(Aiming, APressOnAMenuButtonIsTheButtons) {
    Level l;
    Vec2 pause = l.h.object("PauseButt").transform().position().xy();
    l.h.touch(TouchPhase::Began, pause);
    l.h.touch(TouchPhase::Ended, pause);
    l.h.frames(5);
    EXPECT_EQ(l.state().TopSayisi, 3);
    EXPECT_EQ(l.ball(), nullptr);
    EXPECT_TRUE(l.h.shown("PauseMenu"));
}

TEST(Aiming, ACancelledTouchThrowsNothingAndEndsTheAim) {
    Level l;
    l.h.touch(TouchPhase::Began, l.o());
    l.h.touch(TouchPhase::Moved, l.o() + Vec2{2, 1});
    l.h.touch(TouchPhase::Canceled, l.o() + Vec2{2, 1});
    l.h.frames(5);
    EXPECT_EQ(l.state().TopSayisi, 3);
    EXPECT_FALSE(l.ball());
    // The dots must be hidden on this path too, since no throw follows to take them away.
    EXPECT_FALSE(l.child("Noktalar").activeSelf());
}

TEST(Aiming, TheMouseAimsWhenNoFingerIsDown) {
    Level l;
    l.h.mouse(1, l.o());
    l.h.mouse(-1, l.o() + Vec2{1, 2});
    l.h.mouse(0, l.o() + Vec2{1, 2});
    ASSERT_TRUE(l.ball());
    expectNear(l.ball()->getComponent<Rigidbody2D>()->velocity(), {4, 8}, kEps, "launch velocity");
}

TEST(Aiming, TheIntroBlocksAiming) {
    // The bare harness is used because Level lifts the intro in its constructor, and here the game
    // has to be still paused.
    PlayHarness h("atis");
    h.frames(1);
    ASSERT_TRUE(KontrolerSc::GamePaused);
    Vec2 o = h.component<DaireOk>("AtmaNoktasi").transform().position().xy();
    h.throwAt(o, o + Vec2{2, 1});
    EXPECT_EQ(h.component<TombikMainSc>("TombikMain").TopSayisi, 3);
    EXPECT_TRUE(h.tagged("KartopAktif").empty());
}

TEST(Aiming, ANormalThrowRetagsOlderBallsAndRefillsTheHandAfter04s) {
    Level l;
    SceneObject& hand = l.child("Eltop");
    ASSERT_TRUE(hand.activeSelf());
    l.h.throwAt(l.o(), l.o() + Vec2{1, 1});
    SceneObject* first = l.ball();
    EXPECT_FALSE(hand.activeSelf());
    l.h.seconds(0.35f);
    EXPECT_FALSE(hand.activeSelf());
    l.h.seconds(0.1f);
    EXPECT_TRUE(hand.activeSelf());
    expectNear(hand.transform().localPosition().xy(), {-0.9269099f, -0.0732758f}, kEps, "the ball sits in the hand");

    l.h.throwAt(l.o(), l.o() + Vec2{1, 1.5f});
    // Retagging leaves "KartopAktif" to the newest ball, which is what ball() relies on to find a
    // single one.
    EXPECT_EQ(first->tag, "temp");
    ASSERT_TRUE(l.ball());
    EXPECT_NE(l.ball(), first);
}

TEST(Aiming, ABurstThrowsSixBallsForOne) {
    Level l;
    l.aim().Makineli = true;
    l.lob();
    EXPECT_EQ(l.h.tagged("KartopAktif").size(), 1u);
    // The first ball leaves with the release and the others follow without further input; one more
    // is out by 0.3 s.
    l.h.seconds(0.3f);
    EXPECT_EQ(l.h.tagged("KartopAktif").size(), 2u);
    l.lob();  // a release while the burst runs only spends a ball
    l.h.seconds(1.2f);
    EXPECT_EQ(l.h.tagged("KartopAktif").size(), 6u) << "a burst keeps every ball tagged as the latest";
    EXPECT_TRUE(l.h.tagged("temp").empty());
    // The count starts at 3 and loses one for the burst and one for the release during it. The
    // flag is then cleared, so the next throw is a normal one.
    EXPECT_EQ(l.state().TopSayisi, 1);
    EXPECT_FALSE(l.aim().Makineli);
    l.h.seconds(1);
    EXPECT_EQ(l.h.tagged("KartopAktif").size(), 6u);
}

TEST(Aiming, DynamiteReplacesTheNextThrowOnce) {
    for (bool burst : {false, true}) {
        SCOPED_TRACE(burst ? "with a burst" : "alone");
        Level l;
        l.aim().dinamitGoster();
        EXPECT_TRUE(l.child("EltopD").activeSelf());
        EXPECT_FALSE(l.child("Eltop").activeSelf());
        l.aim().Makineli = burst;
        l.lob();
        // The stick goes off on its first touch, so look for it while it is still in flight.
        l.h.seconds(0.1f);
        int sticks = 0;
        for (SceneObject* o : l.h.tagged("KartopAktif"))
            if (o->name == "Dinamitli") {
                ++sticks;
                EXPECT_EQ(o->transform().parentObject(), nullptr);
                EXPECT_TRUE(KartopEriyor::Tasiyan(*o));
            }
        EXPECT_EQ(sticks, 1);
        l.h.seconds(1.9f);
        int snowballs = 0;
        for (SceneObject* o : l.h.tagged("KartopAktif"))
            if (o->name != "Dinamitli") {
                EXPECT_EQ(o->name, "top");
                ++snowballs;
            }
        // The stick takes the first of the burst's six places, which leaves five snowballs; alone
        // it is the whole throw.
        EXPECT_EQ(snowballs, burst ? 5 : 0);
        EXPECT_FALSE(l.aim().DinamitAktif);
        EXPECT_FALSE(l.child("EltopD").activeSelf());
        EXPECT_TRUE(l.child("Eltop").activeSelf()) << "a snowball is back in the hand";
    }
}

TEST(Aiming, TheLastBallEndsThrowing) {
    Level l;
    for (int i = 0; i < 3; ++i) {
        l.h.throwAt(l.o(), l.o() + Vec2{1, 1});
        // Half a second outlasts the 0.1 s after which throwing closes, so the fourth press is
        // ignored and the count stays at 0 rather than falling to -1.
        l.h.seconds(0.5f);
    }
    EXPECT_EQ(l.state().TopSayisi, 0);
    l.h.throwAt(l.o(), l.o() + Vec2{1, 1});
    EXPECT_EQ(l.state().TopSayisi, 0) << "presses are ignored once the balls are spent";
    EXPECT_FALSE(l.child("Noktalar").activeSelf());
}

TEST(Aiming, AReleaseWithNoBallLeftThrowsNothing) {
    Level l;
    l.state().TopSayisi = 1;
    l.h.throwAt(l.o(), l.o() + Vec2{1, 1});
    // Within the 0.1 s before throwing closes.
    l.h.touch(TouchPhase::Began, l.o());
    l.h.touch(TouchPhase::Ended, l.o() + Vec2{1, 1});
    EXPECT_EQ(l.state().TopSayisi, -1);
    // Both tags are added up, so a second ball would show whether or not it had retagged the
    // first.
    EXPECT_EQ(l.h.tagged("KartopAktif").size() + l.h.tagged("temp").size(), 1u);
    EXPECT_FALSE(l.child("Eltop").activeSelf());
    EXPECT_FALSE(l.child("Noktalar").activeSelf()) << "no dots are left standing";
}

// ---------------------------------------------------------------- borders, melting, lose check

TEST(Defeat, BordersFrameTheScreen) {
    Level l;
    // 1280x720 through a camera of size 5 at the origin: the screen spans x ±8.889, y ±5.
    const float w = 1280.f / 720.f * 5;
    struct Wall {
        const char* name;
        Vec3 position, scale;
        bool trigger;
    };
    // With w at 8.889 the side walls stand at x ±14.889, and the bottom and top ones are scaled to
    // 42.778. The sides, 32 high round y 9, reach from -7 to 25 for a unit box, so they meet the
    // bottom wall at -7 and the top one at 24.
    const Wall walls[] = {
        {"DuvarSol", {-w - 6, 9, 5}, {1, 32, 1}, true},
        {"DuvarSag", {w + 6, 9, 5}, {1, 32, 1}, true},
        {"DuvarAlt", {0, -7, 5}, {2 * w + 25, 1, 1}, true},
        {"DuvarUst", {0, 24, 5}, {2 * w + 25, 1, 1}, false},
    };
    for (const Wall& wall : walls) {
        SCOPED_TRACE(wall.name);
        SceneObject& o = l.h.object(wall.name);
        Vec3 p = o.transform().position(), s = o.transform().localScale();
        EXPECT_NEAR(p.x, wall.position.x, 1e-3f);
        EXPECT_NEAR(p.y, wall.position.y, 1e-3f);
        EXPECT_NEAR(p.z, wall.position.z, 1e-3f);
        EXPECT_NEAR(s.x, wall.scale.x, 1e-3f);
        EXPECT_NEAR(s.y, wall.scale.y, 1e-3f);
        EXPECT_EQ(o.getComponent<BoxCollider2D>()->isTrigger, wall.trigger);
        EXPECT_TRUE(o.getComponent<DeadEnd>());
    }
}

TEST(Defeat, ABadGuyKnockedOutIsCountedAndWins) {
    Level l;
    SceneObject& kotu = l.h.object("Kotu1");
    // Straight at the bad guy on its ledge, at full speed.
    l.h.throwAt(l.o(), l.o() + Vec2{6.9f, 2.06f});
    // Stops at the first frame that finds the bad guy hidden, so the checks after it see the
    // moment of the win; the limit of 300 frames keeps a miss from looping forever.
    for (int i = 0; i < 300 && kotu.activeSelf(); ++i) l.h.frames(1);
    ASSERT_FALSE(kotu.activeSelf()) << "knocked off its ledge and out through a border";
    EXPECT_GE(l.h.traced("\"vurus\""), 1) << "the hit cried out";
    EXPECT_TRUE(l.aim().OyunBitti);
    EXPECT_EQ(l.h.traced("\"kazandi\""), 1) << "the win sound at once";
    EXPECT_TRUE(l.heroAnim().getBool("levelbitti"));
    EXPECT_FALSE(l.h.shown("NextMenu"));
    l.h.seconds(2.05f);
    EXPECT_TRUE(l.h.shown("NextMenu"));
}

TEST(Defeat, ABorderTakesAnythingButCountsOnlyBadGuys) {
    Level l;
    Ref<SceneObject> crate = l.h.engine->create("Sandik");
    crate->addComponent<Rigidbody2D>();
    crate->addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    // The crate starts below the screen's edge at -5 and falls into the border centred at -7.
    // Gravity covers about 1.2 units in half a second, enough for the gap.
    crate->transform().setPosition({0, -6});
    l.h.seconds(0.5f);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_FALSE(l.aim().OyunBitti);

    l.h.object("Kotu1").transform().setPosition({0, -6});
    l.h.seconds(0.5f);
    EXPECT_FALSE(l.h.object("Kotu1").activeSelf());
    EXPECT_TRUE(l.aim().OyunBitti);
}

TEST(Defeat, BallsMeltAwayAfterAboutNineSecondsBackIntoThePool) {
    Level l;
    l.drop();
    SceneObject* ball = l.ball();
    ASSERT_TRUE(ball);
    l.h.seconds(6.9f);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, 1) << "it waits 7 s";
    // 8 s falls inside the shrinking, which starts after 7 s; its end lies between the checks at
    // 9.1 s and 9.3 s.
    l.h.seconds(1.1f);
    float x = ball->transform().localScale().x;
    EXPECT_LT(x, 1);
    EXPECT_GT(x, 0.2f);
    l.h.seconds(1.1f);  // 9.1 s
    EXPECT_TRUE(ball->activeSelf());
    l.h.seconds(0.2f);  // 9.3 s
    EXPECT_FALSE(ball->activeSelf());
    // Scale and melting behaviour are reset along with the hiding, otherwise the pool would hand
    // out a shrunken ball.
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, 1);
    EXPECT_FALSE(KartopEriyor::Tasiyan(*ball));

    l.h.throwAt(l.o(), l.o() + Vec2{1, 1});
    EXPECT_EQ(l.ball(), ball) << "the melted ball is the first free one again";
}

TEST(Defeat, ABallCaughtByABorderMeltsAfreshWhenThrownAgain) {
    Level l;
    l.away();
    SceneObject* ball = l.ball();
    ASSERT_TRUE(ball);
    l.h.seconds(1.5f);
    ASSERT_FALSE(ball->activeSelf());
    EXPECT_TRUE(KartopEriyor::Tasiyan(*ball)) << "its melting behaviour stays until it is reused";

    // 1.5 + 6 = 7.5 s, past the first throw's 7 s wait. If its timer still ran, the ball would be
    // shrinking during the 6.5 s after the second throw.
    l.h.seconds(6);  // the old melt would have begun by now
    l.drop();
    ASSERT_EQ(l.ball(), ball);
    l.h.seconds(6.5f);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, 1) << "a fresh 7 s wait";
    EXPECT_TRUE(ball->activeSelf());
}

TEST(Defeat, EverythingAtRestLosesAtTheFirstPass) {
    Level l;
    // Setting the count to 1 makes the next throw the last one, which is what schedules the lose
    // check.
    l.state().TopSayisi = 1;
    l.drop();  // the ball lands on the snow and stops
    l.h.seconds(3.05f);
    EXPECT_FALSE(l.h.shown("LostMenu"));
    l.h.seconds(0.1f);
    EXPECT_TRUE(l.h.shown("LostMenu")) << "3.1 s after the last release";
    EXPECT_EQ(l.h.traced("\"kaybetti\""), 1);
}

TEST(Defeat, TheLoseCheckWaitsForWhatMoves) {
    // Something kept moving at a steady speed after the last ball (a kinematic body holds it).
    struct Case {
        const char* name;
        const char* tag;
        float speed;
        bool withBody;
        float lostAfter;  // seconds after the last release; 0: not within 15 s
    };
    // For a piece, the limit of rest lies between 0.02 and 0.03. A bad guy moving at 0.05 delays
    // the defeat from 3.1 s to 8.1 s, five passes of one second, and then no longer holds it; a
    // moving piece or ball still holds it after the 15 s watched.
    const Case cases[] = {
        {"a rocking bad guy holds it five passes", "Kotu", 0.05f, true, 8.1f},
        {"a bad guy at 0.01 is at rest", "Kotu", 0.01f, true, 3.1f},
        {"a piece at 0.02 is at rest", "Hareketli", 0.02f, true, 3.1f},
        {"a moving piece holds it", "Hareketli", 0.03f, true, 0},
        {"a rolling ball holds it", "temp", 0.05f, true, 0},
        {"a bad guy with no body is at rest", "Kotu", 0, false, 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level l;
        l.state().TopSayisi = 1;
        Ref<SceneObject> mover = l.h.engine->create("Hareket");
        mover->tag = c.tag;
        if (c.withBody) {
            Ref<Rigidbody2D> body = mover->addComponent<Rigidbody2D>();
            body->setKinematic(true);
            body->setVelocity({c.speed, 0});
        }
        // The ball is thrown out of play, so that it cannot hold the check itself and the mover
        // alone decides.
        l.away();
        if (c.lostAfter > 0) {
            l.h.seconds(c.lostAfter - 0.05f);
            EXPECT_FALSE(l.h.shown("LostMenu"));
            l.h.seconds(0.1f);
            EXPECT_TRUE(l.h.shown("LostMenu"));
        } else {
            l.h.seconds(15);
            EXPECT_FALSE(l.h.shown("LostMenu"));
        }
    }
}

TEST(Defeat, AWinDuringTheWaitEndsTheCheck) {
    Level l;
    l.state().TopSayisi = 1;
    l.drop();
    l.h.seconds(1);
    // At 1 s, before the first pass at 3.1 s, the bad guy is put just above the bottom border. The
    // 6 s that follow run past that pass, so a check still pending would have shown the defeat.
    l.h.object("Kotu1").transform().setPosition({0, -6});
    l.h.seconds(6);
    EXPECT_TRUE(l.h.shown("NextMenu"));
    EXPECT_FALSE(l.h.shown("LostMenu"));
    EXPECT_EQ(l.h.traced("\"kaybetti\""), 0);
}

TEST(Defeat, ALevelWithoutBallsNeverLoses) {
    Level l;
    l.state().TopSayisi = 0;
    l.h.throwAt(l.o(), l.o() + Vec2{1, 1});
    // The count goes from 0 to -1 and so misses the step from 1 to 0 that marks a last ball.
    EXPECT_EQ(l.state().TopSayisi, -1);
    l.h.seconds(10);
    EXPECT_FALSE(l.h.shown("LostMenu")) << "throwing ended without a last ball, so no check was ever scheduled";
}

// ---------------------------------------------------------------- hero

TEST(Hero, PosesFollowAimingThrowingAndTheWin) {
    Level l;
    Animator& anim = l.heroAnim();
    EXPECT_EQ(anim.currentState(), "bekle");
    l.h.touch(TouchPhase::Began, l.o());
    l.h.touch(TouchPhase::Moved, l.o() + Vec2{1, 1});
    EXPECT_TRUE(anim.getBool("mutlu"));
    EXPECT_EQ(anim.currentState(), "nisan");
    l.h.touch(TouchPhase::Ended, l.o() + Vec2{1, 1});
    EXPECT_FALSE(anim.getBool("mutlu"));
    EXPECT_EQ(anim.currentState(), "kolsalla");
    l.h.seconds(0.5f);
    EXPECT_EQ(anim.currentState(), "bekle");
    // Calls the win on the hero directly, so that the pose is tested without the level being won;
    // the frame after it lets the animator take up the change.
    l.h.component<TombikSc>("Tombik").LevelKazandi();
    l.h.frames(1);
    EXPECT_EQ(anim.currentState(), "kazandi");
}

// The trail dots shown now, by their number.
std::map<int, SceneObject*> trail(const PlayHarness& h) {
    // Keyed by number, since by name Trail_10 would sort before Trail_2; walking the map follows
    // the order of the trail.
    std::map<int, SceneObject*> dots;
    for (SceneObject* d : h.tagged("Trailer")) {
        EXPECT_EQ(d->name.rfind("Trail_", 0), 0u) << d->name;
        dots[std::stoi(d->name.substr(6))] = d;
    }
    return dots;
}

TEST(Hero, TheTrailFollowsTheThrownBallUntilTheNextPress) {
    Level l;
    Vec2 hero = l.h.object("Tombik").transform().position().xy();
    l.h.throwAt(l.o(), l.o() + Vec2{2.5f, 2.5f});
    l.h.seconds(0.8f);
    auto dots = trail(l.h);
    ASSERT_GE(dots.size(), 8u);
    // The spacing limits are written as roots of squared distances: 0.5 from the hero to the first
    // dot, about 0.71 units, and 0.4 between neighbours, about 0.63 units.
    EXPECT_GT(distance(dots.begin()->second->transform().position().xy(), hero), std::sqrt(0.5f));
    SceneObject* before = nullptr;
    for (auto& [n, dot] : dots) {
        if (before) {
            EXPECT_GT(distance(dot->transform().position().xy(), before->transform().position().xy()), std::sqrt(0.4f)) << n;
        }
        before = dot;
    }
    l.h.touch(TouchPhase::Began, l.o());
    EXPECT_TRUE(trail(l.h).empty()) << "a press hides the trail";
}

// A body-less stand-in for a thrown ball, moved by the test, so the trail can be walked anywhere.
struct FakeBall {
    // Declaration order matters: ball and hero are both obtained through this level, so it must
    // come first.
    Level l;
    Ref<SceneObject> ball = l.h.engine->create("sahte");
    TombikSc& hero = l.h.component<TombikSc>("Tombik");
    FakeBall() {
        ball->tag = "KartopAktif";
        ball->transform().setPosition({-2, -3});
        // The ball is tagged and placed before the trail is started, so that there is a
        // "KartopAktif" ball to follow from the first step.
        hero.TrailerCiz();
    }
    void moveTo(Vec2 p) {
        ball->transform().setPosition(p);
        l.h.steps(1);
    }
};

TEST(Hero, FiftyDotsBoundATrail) {
    FakeBall f;
    // The ball walks a grid of 18 columns, 0.8 apart, from x -7 to 6.6 and y -3 to 0.2, within the
    // view. Its steps exceed the spacing of about 0.63, so 80 positions would earn more than 50
    // dots without the bound.
    for (int i = 0; i < 80; ++i) f.moveTo({-7 + 0.8f * float(i % 18), -3 + 0.8f * float(i / 18)});
    EXPECT_EQ(trail(f.l.h).size(), 50u);
    f.hero.TrailerGizle();
    EXPECT_TRUE(trail(f.l.h).empty());
}

TEST(Hero, ABallOffScreenLaysNoDotsAndResumesFromTheLastOne) {
    FakeBall f;
    for (float x = -2; x <= 2; x += 1) f.moveTo({x, 0});
    size_t onScreen = trail(f.l.h).size();
    ASSERT_GE(onScreen, 4u);
    for (float x = 2; x <= 6; x += 1) f.moveTo({x, 7});  // above the top edge
    EXPECT_EQ(trail(f.l.h).size(), onScreen);
    f.moveTo({6, 3});
    auto dots = trail(f.l.h);
    // Just one dot is added: the stretch flown off screen is not filled in afterwards.
    ASSERT_EQ(dots.size(), onScreen + 1);
    expectNear(dots.rbegin()->second->transform().position().xy(), {6, 3}, kEps, "the next dot is where the ball came back");
}

}  // namespace
