// Elevators, the half-turn arm, the rotator and the joystick arm, placed from their templates
// into the gadget workshop and run physics step by physics step.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/moregadgets/MoreGadgets.h"
#include "game/gadgets/UstAsansor.h"
#include "game/gadgets/YanAsansor.h"
#include "game/gadgets/YarimDonme.h"
#include "platform/render/SpriteRenderer.h"

using namespace tb;
using namespace tbtest;

namespace {

constexpr Color kBeyaz{1, 1, 1, 1};
constexpr Color kSonuk{0.45f, 0.5f, 0.62f, 1};  // the arrows' colour in the templates
// The elevators move at speed 1, so the length of a step in seconds is also the distance covered
// in it. That makes it the bound for how far a lift may pass its marker.
constexpr float kAdim = Time::kFixedStep;

Color colorOf(SceneObject& o) { return o.getComponent<SpriteRenderer>()->color; }

// One physics step of an elevator as seen after it: where it is, how it moves, its arrows.
struct Kare {
    // Position and velocity along the axis of travel: y for the vertical elevator, x for the
    // horizontal one.
    float at, v;
    Color ileri, geri;  // the arrow of the turn ahead when moving up/right, and the other one
};

// ---------------------------------------------------------------- vertical elevator

TEST(UstAsansor, ShuttlesBetweenItsMarkersAndLightsTheArrowOfTheComingTurn) {
    Atolye w;
    SceneObject& lift = w.h.place("UstAsansor", {2, 0});  // "alt" at y -2, "ust" at y 2
    SceneObject& down = w.child(lift, "okalt");
    SceneObject& up = w.child(lift, "okust");
    std::vector<Kare> run;
    for (int i = 0; i < 450; ++i) {
        w.h.steps(1);
        run.push_back({Atolye::at(lift).y, Atolye::velocityOf(lift).y, colorOf(down), colorOf(up)});
    }
    EXPECT_EQ(w.h.errors(), 0);
    EXPECT_EQ(run.front().v, 1) << "sets off upwards";
    auto [lo, hi] = std::minmax_element(run.begin(), run.end(), [](auto& a, auto& b) { return a.at < b.at; });
    // The lift looks at its marker once a step and turns when it is past it. The highest place is
    // therefore beyond 2, but by no more than one step, with 1e-4 left for rounding.
    EXPECT_GT(hi->at, 2.f) << "turns on the first step past the marker";
    EXPECT_LE(hi->at, 2 + kAdim + 1e-4f) << "overshoots by one step at most";
    EXPECT_LT(lo->at, -2.f);
    EXPECT_GE(lo->at, -2 - kAdim - 1e-4f);

    bool downLit = false, upLit = false;
    for (const Kare& k : run) {
        // An arrow changes half a unit before the marker, at 1.5. Looking for white from 1.6 and
        // for dark up to 1.4 leaves a tenth on either side, so the exact step of the change
        // doesn't matter.
        if (k.v == 1 && k.at > 1.6f) downLit |= k.ileri == kBeyaz;
        if (k.v == -1 && k.at < -1.6f) upLit |= k.geri == kBeyaz;
        if (k.v == -1) { EXPECT_EQ(k.ileri, kSonuk) << "the down arrow rests from the turn on, at y " << k.at; }
        if (k.v == 1) { EXPECT_EQ(k.geri, kSonuk) << "the up arrow rests from the turn on, at y " << k.at; }
        if (k.at < 1.4f && k.at > -1.4f) { EXPECT_TRUE(k.ileri == kSonuk && k.geri == kSonuk) << "dark in the middle"; }
    }
    EXPECT_TRUE(downLit) << "white on the last half unit before the top";
    EXPECT_TRUE(upLit) << "white on the last half unit before the bottom";
    // The angle adds up without wrapping at 360: 450 steps of one degree read as 450, not 90.
    EXPECT_FLOAT_EQ(w.child(lift, "disli").transform().localRotation(), 450) << "the gear turns a degree a step";
}

TEST(UstAsansor, HowItStartsAndHolds) {
    struct Case {
        const char* what;
        bool aktif, tersYon;
        float ustY;     // local height of "ust"
        float firstV;   // velocity after the first step
        bool moves;
    };
    // In the last case "ust" is put at -1, so the lift starts above its upper marker. Even there
    // an inactive lift must not set off to turn back.
    const Case cases[] = {
        {"upwards by default", true, false, 2, 1, true},
        {"downwards when reversed", true, true, 2, -1, true},
        {"held still when inactive", false, false, 2, 0, false},
        {"held still even beyond its upper marker", false, false, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Atolye w;
        SceneObject& lift = w.h.place("UstAsansor", {2, 0});
        auto& sc = *lift.getComponent<UstAsansor>();
        sc.Aktif = c.aktif;
        sc.TersYon = c.tersYon;
        w.child(lift, "ust").transform().setLocalPosition({0, c.ustY, 0});
        w.h.steps(1);
        EXPECT_EQ(Atolye::velocityOf(lift), Vec2(0, c.firstV));
        for (int i = 0; i < 20; ++i) {
            // The push is repeated before each step. An inactive lift has to cancel the velocity
            // before it moves the body, since the check below compares y with exactly 0.
            if (!c.aktif) Atolye::bodyOf(lift).setVelocity({0, 3});  // a push
            w.h.steps(1);
        }
        EXPECT_EQ(Atolye::at(lift).y != 0, c.moves);
        float gear = w.child(lift, "disli").transform().localRotation();
        EXPECT_EQ(gear != 0, c.moves) << "the gear turns only while it runs";
        EXPECT_EQ(w.h.errors(), 0);
    }
}

TEST(UstAsansor, AStoppedLiftStartsAgainUpwardsAndAReversedOneShuttlesAsUsual) {
    Atolye w;
    SceneObject& lift = w.h.place("UstAsansor", {2, 0});
    lift.getComponent<UstAsansor>()->TersYon = true;
    w.h.steps(30);
    EXPECT_LT(Atolye::at(lift).y, 0.f);
    Atolye::bodyOf(lift).setVelocity({0, 0});
    w.h.steps(1);
    // TersYon is still set, yet the lift goes up: the reversed direction applies to the first
    // start only, and a lift found standing later always sets off upwards.
    EXPECT_EQ(Atolye::velocityOf(lift), Vec2(0, 1));
    w.h.steps(500);
    float lo = 0, hi = 0;
    for (int i = 0; i < 400; ++i) {
        w.h.steps(1);
        lo = std::min(lo, Atolye::at(lift).y);
        hi = std::max(hi, Atolye::at(lift).y);
    }
    EXPECT_NEAR(lo, -2, 0.03);
    EXPECT_NEAR(hi, 2, 0.03);
}

TEST(UstAsansor, ALiftWithOneArrow) {
    struct Case {
        const char* keep;  // the arrow the lift keeps
        bool lights;
    };
    for (const Case& c : {Case{"okust", false}, Case{"okalt", true}}) {
        SCOPED_TRACE(std::string("only ") + c.keep);
        Atolye w;
        SceneObject& lift = w.h.place("UstAsansor", {2, 0});
        SceneObject& gone = w.child(lift, c.keep == std::string("okust") ? "okalt" : "okust");
        // The lift finds its arrows by name, so renaming one makes it missing for the lift;
        // switching it off also takes it out of the scene.
        gone.name = "kirik";
        gone.setActive(false);
        SceneObject& arrow = w.child(lift, c.keep);
        bool lit = false, restedAfter = false;
        for (int i = 0; i < 300; ++i) {
            w.h.steps(1);
            lit |= colorOf(arrow) == kBeyaz;
            // Overwritten on each step down, not gathered with "or", so it holds the latest state:
            // the arrow must still be at rest on the last downward step seen.
            if (lit && Atolye::velocityOf(lift).y == -1) restedAfter = colorOf(arrow) == kSonuk;
            if (!c.lights) { EXPECT_EQ(colorOf(arrow), kSonuk); }
        }
        EXPECT_EQ(lit, c.lights);
        // Its own colour back, not the missing arrow's blank one.
        if (c.lights) { EXPECT_TRUE(restedAfter); }
        EXPECT_EQ(w.h.errors(), 0);
    }
}

// ---------------------------------------------------------------- horizontal elevator

TEST(YanAsansor, SetsOffLeftShuttlesAndLightsTheArrowOfTheComingTurn) {
    Atolye w;
    SceneObject& lift = w.h.place("YanAsansor", {2, 0});  // "sol" at x -0.5, "sag" at 4.5
    SceneObject& right = w.child(lift, "oksag");
    SceneObject& left = w.child(lift, "oksol");
    std::vector<Kare> run;
    for (int i = 0; i < 700; ++i) {
        w.h.steps(1);
        // The left arrow goes in first, since it belongs to the turn ahead while the lift moves
        // right. This keeps the checks below the same as for the vertical elevator.
        run.push_back({Atolye::at(lift).x, Atolye::velocityOf(lift).x, colorOf(left), colorOf(right)});
    }
    EXPECT_EQ(w.h.errors(), 0);
    EXPECT_EQ(run.front().v, -1);
    auto [lo, hi] = std::minmax_element(run.begin(), run.end(), [](auto& a, auto& b) { return a.at < b.at; });
    EXPECT_GT(hi->at, 4.5f);
    EXPECT_LE(hi->at, 4.5f + kAdim + 1e-4f);
    EXPECT_LT(lo->at, -0.5f);
    EXPECT_GE(lo->at, -0.5f - kAdim - 1e-4f);
    bool leftLit = false, rightLit = false;
    for (const Kare& k : run) {
        // The half unit before the markers begins at 4 and at 0, and these limits lie a tenth
        // inside it.
        if (k.v == 1 && k.at > 4.1f) leftLit |= k.ileri == kBeyaz;
        if (k.v == -1 && k.at < -0.1f) rightLit |= k.geri == kBeyaz;
        if (k.v == -1) { EXPECT_EQ(k.ileri, kSonuk) << "x " << k.at; }
        if (k.v == 1) { EXPECT_EQ(k.geri, kSonuk) << "x " << k.at; }
    }
    EXPECT_TRUE(leftLit);
    EXPECT_TRUE(rightLit);

    // The lift first set off leftwards but starts again rightwards after a stop, so the two starts
    // follow different rules.
    Atolye::bodyOf(lift).setVelocity({0, 0});
    w.h.steps(1);
    EXPECT_EQ(Atolye::velocityOf(lift), Vec2(1, 0)) << "a stopped lift starts again rightwards";
    lift.getComponent<YanAsansor>()->Aktif = false;
    // One step lets the lift take up the change; from then on its place must stay exactly the
    // same.
    w.h.steps(1);
    Vec3 held = Atolye::at(lift);
    w.h.steps(10);
    EXPECT_EQ(Atolye::at(lift), held);
}

// ---------------------------------------------------------------- arms

TEST(YarimDonme, SwingsToAndFroThroughTheBottom) {
    Atolye w;
    SceneObject& arm = w.h.place("YarimDonme", {2, 3});  // tip 2.2 below; turns back about 63 degrees out
    float lo = 0, hi = 0;
    std::vector<float> first;
    for (int i = 0; i < 400; ++i) {
        w.h.steps(1);
        float r = arm.transform().localRotation();
        if (first.size() < 3) first.push_back(r);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_EQ(first, (std::vector<float>{1, 2, 3})) << "counter-clockwise first, a degree a step";
    // The arm turns in whole degrees and checks its marker at each step, so it turns back at the
    // first whole degree past it. Angles left of the bottom and right of it keep their signs,
    // which gives 63 and -63.
    EXPECT_FLOAT_EQ(hi, 63) << "the first step past its marker turns it back";
    EXPECT_FLOAT_EQ(lo, -63);
    EXPECT_EQ(w.h.errors(), 0);
}

TEST(YarimDonme, AnArmStartingBeyondItsRightMarkerTurnsClockwiseAtOnce) {
    Atolye w;
    SceneObject& arm = w.h.place("YarimDonme", {2, 3});
    // Moving "merkez" to the right puts it beyond the right marker before the first step. The arm
    // normally starts counter-clockwise, so -3 after three steps means it turned round with no
    // step lost.
    w.child(arm, "merkez").transform().setLocalPosition({1.5f, -0.5f, 0});
    w.h.steps(3);
    EXPECT_FLOAT_EQ(arm.transform().localRotation(), -3);
}

TEST(Rotaterr, TurnsFiveDegreesAStep) {
    Atolye w;
    SceneObject& bar = w.h.place("Rotaterr", {2, 0});
    w.h.steps(10);
    EXPECT_FLOAT_EQ(bar.transform().localRotation(), 50);
    EXPECT_EQ(w.h.errors(), 0);
}

// ---------------------------------------------------------------- joystick arm

struct Joystik {
    // Must stay the first member: the ones below are initialised from it in the order of
    // declaration, and the references point into its scene.
    Atolye w;
    SceneObject& root = w.h.place("Joystik", {3, -1});
    SceneObject& kol = w.child(root, "Kol/Kolu");
    Rigidbody2D& sag = Atolye::bodyOf(w.child(root, "JoystiSag/buz"));
    Rigidbody2D& sol = Atolye::bodyOf(w.child(root, "JoystiSol/buz"));
    bool held() const { return sag.isKinematic() && sol.isKinematic(); }
    // Not the opposite of held(): with one piece free and the other still fixed both are false, so
    // a half release fails either check.
    bool released() const { return !sag.isKinematic() && !sol.isKinematic(); }
};

TEST(JoystikKolu, ReleasesBothPiecesInOneStepOnceItsMarkerPassesRightOfTheTarget) {
    Joystik j;
    j.w.h.steps(30);
    EXPECT_TRUE(j.held()) << "the lever stands by itself";
    // The lever's resting place is the reference for the moves. It is set by hand to the left and
    // right of it, which tests the marker alone, without a ball or the physics of tipping.
    Vec3 p = Atolye::at(j.kol);
    j.kol.transform().setPosition({p.x - 1, p.y, 0});
    j.w.h.steps(2);
    EXPECT_TRUE(j.held()) << "left of the target";
    j.kol.transform().setPosition({p.x + 0.7f, p.y, 0});
    j.w.h.steps(1);
    EXPECT_TRUE(j.released()) << "both at once";
    // Held again by hand and the lever back and forth: it fired once and for all.
    j.sag.setKinematic(true);
    j.sol.setKinematic(true);
    j.kol.transform().setPosition({p.x - 1, p.y, 0});
    j.w.h.steps(1);
    j.kol.transform().setPosition({p.x + 1, p.y, 0});
    j.w.h.steps(2);
    // Passing the target a second time must not free the pieces that were fixed again by hand, so
    // the lever remembers that it has fired.
    EXPECT_TRUE(j.held());
    EXPECT_EQ(j.w.h.errors(), 0);
}

TEST(JoystikKolu, ABallThatTipsTheLeverDropsTheBlocks) {
    Joystik j;
    j.w.h.steps(10);
    // Noted before the ball is thrown. Being released is not enough: the block also has to fall by
    // more than one unit within the two seconds.
    float blockY = Atolye::at(j.w.child(j.root, "JoystiSag/buz")).y;
    SceneObject& ball = j.w.h.body("top", {2.2f, 0.2f}, {9, 0}, "KartopAktif", j.w.layer("Kartop"));
    Atolye::bodyOf(ball).mass = 0.6f;
    j.w.h.seconds(2);
    EXPECT_TRUE(j.released());
    EXPECT_LT(Atolye::at(j.w.child(j.root, "JoystiSag/buz")).y, blockY - 1);
}

}  // namespace
