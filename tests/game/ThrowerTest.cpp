// The ball cannon and the boss in the gadget workshop, and the boss level won by its recorded
// input through the game as the runner plays it.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/moregadgets/MoreGadgets.h"
#include "game/gadgets/BigBossSc.h"
#include "game/gadgets/GadgetRegistration.h"
#include "game/gadgets/TopAtar.h"
#include "game/level/KartopEriyor.h"
#include "game/scenery/ZamanlaGizle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "support/RecordedRun.h"

using namespace tb;
using namespace tbtest;

namespace {

// Keeps the harness's order and drops copies that are hidden themselves or sit under a hidden
// parent, so a pooled ball counts from the moment it is handed out and switched on.
std::vector<SceneObject*> activeNamed(const GadgetHarness& h, const std::string& name) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : h.named(name))
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

// ---------------------------------------------------------------- ball cannon

struct Atis {
    SceneObject* ball;
    Vec3 at;
    Vec2 velocity;
};

// The workshop has to stay the first member: members are initialised in the order they are
// declared, and both references are bound to objects that live in it.
struct Top {
    Atolye w;
    SceneObject& cannon;
    TopAtar& sc;
    explicit Top(Vec2 aim = {1, 0.75f}, Vec2 at = {0, 0})
        : cannon(w.h.place("TopAtar", at)), sc(*cannon.getComponent<TopAtar>()) {
        // The offset of this child is the aim. The default (1, 0.75) has length 1.25, so its
        // direction is (0.8, 0.6).
        w.child(cannon, "devtop").transform().setLocalPosition({aim.x, aim.y, 0});
    }
    // Every ball that leaves during the next seconds, as it was at the end of its launch frame.
    std::vector<Atis> launches(float seconds) {
        std::vector<Atis> out;
        for (int f = 0; f < int(seconds * 60 + 0.5f); ++f) {
            // The snapshot is renewed for each frame, so a ball that was hidden and is fired again
            // counts as a new launch, while one still in flight is not counted twice.
            std::vector<SceneObject*> before = activeNamed(w.h, "devtop");
            w.h.frames(1);
            for (SceneObject* o : activeNamed(w.h, "devtop"))
                if (std::find(before.begin(), before.end(), o) == before.end())
                    out.push_back({o, Atolye::at(*o), Atolye::velocityOf(*o)});
        }
        return out;
    }
};

TEST(TopAtar, FiresEveryFewSecondsTowardWhereItsBallChildStood) {
    Top t;
    EXPECT_TRUE(t.launches(1.95f).empty()) << "nothing before the first wait is over";
    // The two windows meet at 1.95 s and the second ends at 2.05 s, so a shot found here pins the
    // first wait to 2 s within 0.05 s.
    std::vector<Atis> shots = t.launches(0.1f);
    ASSERT_EQ(shots.size(), 1u);
    SceneObject& ball = *shots[0].ball;
    EXPECT_EQ(shots[0].at, Atolye::at(t.cannon));
    EXPECT_NEAR(shots[0].velocity.x, 0.8f * 6, 1e-4f) << "toward (1, 0.75) at HIZ 6";
    EXPECT_NEAR(shots[0].velocity.y, 0.6f * 6, 1e-4f);
    EXPECT_EQ(Atolye::bodyOf(ball).gravityScale, 1);
    ASSERT_TRUE(ball.getComponent<ZamanlaGizle>());
    EXPECT_EQ(ball.getComponent<ZamanlaGizle>()->Zaman, t.sc.SilmeZamani);
    EXPECT_EQ(t.launches(2).size(), 1u) << "one every Zaman seconds";
    EXPECT_EQ(t.w.h.errors(), 0);
}

TEST(TopAtar, AnInactiveCannonKeepsItsTimeAndFiresAtTheNextTickOnceSet) {
    Top t;
    t.sc.Aktif = false;
    // The ticks at 2 s and 4 s pass unused. The next is at 6 s, inside the window from 4.5 s to
    // 6.1 s, and the skipped shots are not made up for.
    EXPECT_TRUE(t.launches(4.5f).empty());
    t.sc.Aktif = true;  // half a second into the third wait
    EXPECT_EQ(t.launches(1.6f).size(), 1u);
}

TEST(TopAtar, ANewZamanCountsFromTheWaitAfterTheOneUnderWay) {
    Top t;
    t.w.h.seconds(0.5f);
    t.sc.Zaman = 0.5f;
    // 0.5 + 1.45 = 1.95 s, just short of the old wait's end. The shot falls before 2.05 s and the
    // two after it at about 2.5 s and 3 s.
    EXPECT_TRUE(t.launches(1.45f).empty()) << "the first wait still lasts 2 s";
    EXPECT_EQ(t.launches(0.1f).size(), 1u);
    EXPECT_EQ(t.launches(1.0f).size(), 2u) << "then one every half second";
}

TEST(TopAtar, ThePoolGrowsWhenEveryBallIsInFlight) {
    Top t({0, 1}, {0, 4});
    t.sc.Zaman = 0.1f;
    // Zaman is changed before the first frame, so even the first wait is 0.1 s. Shots at 0.1 s,
    // 0.2 s and on to 1.4 s make 14, and firing straight up from y 4 keeps the early balls in the
    // air meanwhile.
    t.w.h.seconds(1.45f);
    EXPECT_EQ(activeNamed(t.w.h, "devtop").size(), 14u);
    EXPECT_EQ(t.w.h.errors(), 0);
}

TEST(TopAtar, ABallChildOnTheCannonItselfGivesBallsThatJustDrop) {
    Top t({0, 0});
    std::vector<Atis> shots = t.launches(2.05f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].velocity, Vec2(0, 0));
}

TEST(TopAtar, ABallHiddenEarlyAndFiredAgainGetsAFreshHideTimer) {
    Top t;
    t.sc.SilmeZamani = 3;
    Ref<SceneObject> floor = t.w.h.engine->create("yer");  // keeps the balls in play
    floor->transform().setPosition({0, -1.5f, 0});
    floor->addComponent<BoxCollider2D>()->size = {30, 0.5f};
    std::vector<Atis> shots = t.launches(2.05f);  // launched at 2 s, would hide at 5 s
    ASSERT_EQ(shots.size(), 1u);
    SceneObject& ball = *shots[0].ball;
    // The ball is hidden at 2.35 s and the search for the next shot ends at 4.05 s. The check at
    // 6.55 s lies past the old limit of 5 s, the last one at 7.15 s past the new limit of 7 s.
    t.w.h.seconds(0.3f);
    ball.setActive(false);  // caught by a border, say
    std::vector<Atis> again = t.launches(1.7f);  // the shot at 4 s takes it again
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].ball, &ball);
    t.w.h.seconds(2.5f);
    EXPECT_TRUE(ball.activeSelf()) << "the old timer went with its behaviour";
    t.w.h.seconds(0.6f);
    EXPECT_FALSE(ball.activeSelf()) << "hidden 3 s after its second launch";
    EXPECT_EQ(t.w.h.errors(), 0);
}

// ---------------------------------------------------------------- boss

struct Boss {
    Atolye w;
    SceneObject& ledge;
    SceneObject& boss;
    BigBossSc& sc;
    Boss()
        : ledge(*w.h.engine->create("raf")),
          boss(w.h.place("bigboss", {5.4f, 2.1f})),
          sc(*boss.getComponent<BigBossSc>()) {
        // The ledge's top is at 0.8 + 0.25 = 1.05 and it spans x from 4.2 to 6.6, so the boss
        // drops a little onto it and is still above it when a test moves it to x 6.
        ledge.transform().setPosition({5.4f, 0.8f, 0});
        ledge.addComponent<BoxCollider2D>()->size = {2.4f, 0.5f};
    }
    std::string state() const { return boss.getComponent<Animator>()->currentState(); }
    // Looks the method up by name in the component's type description. A failed assertion leaves
    // this helper alone, not the calling test, which goes on.
    void call(const char* method) {
        const MethodDesc* m = sc.type().method(method);
        ASSERT_TRUE(m);
        m->call(sc);
    }
    // Watches the boss for a while: the states it passes through and the throws it makes.
    std::vector<std::string> watch(float seconds, std::vector<SceneObject*>* throws = nullptr) {
        std::vector<std::string> seen;
        for (int f = 0; f < int(seconds * 60 + 0.5f); ++f) {
            std::vector<SceneObject*> before = activeNamed(w.h, "kartt");
            w.h.frames(1);
            // Runs of the same state are folded into one entry, so the list reads as a path; a
            // state that begins and ends within one frame is not seen.
            if (seen.empty() || seen.back() != state()) seen.push_back(state());
            if (throws)
                for (SceneObject* o : activeNamed(w.h, "kartt"))
                    if (std::find(before.begin(), before.end(), o) == before.end()) throws->push_back(o);
        }
        return seen;
    }
};

TEST(BigBossSc, StartedItSwingsEveryFewSecondsAndThrowsFromItsHandInTheLevel) {
    Boss b;
    b.sc.Aktif = true;
    std::vector<SceneObject*> throws;
    EXPECT_EQ(b.watch(3.9f, &throws), (std::vector<std::string>{"uzgun", "bekle"})) << "it lands on its ledge";
    EXPECT_TRUE(throws.empty());
    b.boss.transform().setPosition({6, 2.1f, 0});  // pushed aside: the ball still leaves from the same point
    // Goes one frame at a time and stops at the throw, so that position and velocity are read
    // before the ball has flown on.
    for (int f = 0; f < 60 && throws.empty(); ++f) b.watch(1.f / 60, &throws);
    ASSERT_EQ(throws.size(), 1u);
    SceneObject& ball = *throws[0];
    EXPECT_EQ(Atolye::at(ball), Vec3(4.366938f, 2.413097f, 0));
    EXPECT_EQ(Atolye::velocityOf(ball), Vec2(-5.5f, 5.5f));
    EXPECT_EQ(ball.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(KartopEriyor::Tasiyan(ball)) << "it melts like the hero's";
    b.watch(3.8f, &throws);
    EXPECT_EQ(throws.size(), 1u);
    b.watch(0.4f, &throws);
    EXPECT_EQ(throws.size(), 2u) << "one every Atmasuresi seconds";
    EXPECT_EQ(b.w.h.errors(), 0);
}

TEST(BigBossSc, NeverMoreThanTenSnowballsInFlight) {
    Boss b;
    b.w.h.frames(2);
    // No frame passes between the calls, so no ball can melt or leave and free its place; the last
    // two calls must do nothing, without an error.
    for (int i = 0; i < 12; ++i) b.call("KartopAt");
    EXPECT_EQ(activeNamed(b.w.h, "kartt").size(), 10u);
    EXPECT_EQ(b.w.h.errors(), 0);
}

TEST(BigBossSc, ABossNeverStartedStillFeelsBlowsAndDiesForGoodWhenKnockedDown) {
    Boss b;
    std::vector<SceneObject*> throws;
    // Landing also shows "uzgun", so the boss is given 2 s to settle before the blow; otherwise
    // the state could come from the landing.
    b.watch(2);
    b.w.h.body("top", {3.5f, 2.2f}, {8, 0}, "KartopAktif", b.w.layer("Kartop"));
    std::vector<std::string> hit = b.watch(0.3f);
    EXPECT_NE(std::find(hit.begin(), hit.end(), "uzgun"), hit.end());
    b.watch(8, &throws);
    EXPECT_TRUE(throws.empty()) << "never started, never throws";

    b.ledge.setActive(false);
    std::vector<std::string> fall = b.watch(1);
    EXPECT_EQ(fall.back(), "dead");
    b.sc.Aktif = true;
    b.w.h.body("top2", Atolye::at(b.boss).xy() + Vec2(-1, 0), {8, 0}, "temp", b.w.layer("Kartop"));
    b.call("KartopAt");
    EXPECT_EQ(b.watch(5, &throws), (std::vector<std::string>{"dead"}));
    EXPECT_TRUE(throws.empty());
    EXPECT_EQ(b.w.h.errors(), 0);
}

// ---------------------------------------------------------------- the boss level

TEST(Level99, TheRecordedInputBeatsTheBoss) {
    RecordedRun run("level99", "3star");
    // At 60 frames a second this is three frames, so the boss is looked at before the button is
    // pressed.
    run.seconds(0.05f);  // the intro's button is pressed on the fifth frame
    Ref<SceneObject> boss = run.app->engine().find("bigboss");
    ASSERT_TRUE(boss);
    EXPECT_FALSE(boss->getComponent<BigBossSc>()->Aktif) << "idle behind the intro";
    run.seconds(30);
    EXPECT_TRUE(run.shown("NextMenu"));
    EXPECT_FALSE(run.shown("LostMenu"));
    EXPECT_TRUE(boss->getComponent<BigBossSc>()->Aktif) << "started by the intro's button";
    EXPECT_GT(run.traced("\"clip\":\"kazandi\""), 0);
    EXPECT_EQ(run.app->settings().getInt("level99star"), 3) << "every star bubble on the way";
    EXPECT_EQ(run.traced("\"ev\":\"error\""), 0) << run.trace.str().substr(0, 2000);
}

}  // namespace
