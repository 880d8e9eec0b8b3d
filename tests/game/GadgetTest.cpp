// The level gadgets: bubbles, the bomb family and the bomber plane, placed from their templates
// into the workshop scene of fixtures/gadgets and set off by bodies moved by the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fixtures/gadgets/GadgetHarness.h"
#include "game/gadgets/Bomba.h"
#include "game/gadgets/BuzBomba.h"
#include "game/gadgets/DinamitliT.h"
#include "game/gadgets/NukeSc.h"
#include "game/gadgets/SabunKopuk.h"
#include "game/gadgets/UcakSc.h"
#include "game/gadgets/Yildizkopuk.h"
#include "game/level/DaireOk.h"
#include "game/scenery/FadeBuyut.h"
#include "game/scenery/SaniyeBekle.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"

using namespace tb;
using namespace tbtest;

namespace {

constexpr int kParca = 8, kKartop = 11, kPlatform = 12;

struct Workshop {
    GadgetHarness h{"atolye"};
    DaireOk& aim() const { return h.component<DaireOk>("AtmaNoktasi"); }
    bool hasCollider(const SceneObject& o) const { return bool(o.getComponent<Collider2D>()); }
};

void expectNear(Vec2 a, Vec2 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

Vec2 velocityOf(const SceneObject& o) { return o.getComponent<Rigidbody2D>()->velocity(); }

// ---------------------------------------------------------------- bubbles

TEST(Bubbles, ASoapBubbleGrantsWhatItHoldsOnceAndFadesAway) {
    struct Case {
        const char* templ;
        const char* rename;  // a new name for the content child, or null
        bool dynamite, burst;
    };
    const Case cases[] = {
        {"SabunDinamit", nullptr, true, false},
        {"SabunKartop", nullptr, false, true},
        {"SabunKartop", "kartop2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + (c.rename ? std::string(" holding ") + c.rename : ""));
        Workshop w;
        SceneObject& bubble = w.h.place(c.templ, {2, 1});
        if (c.rename) bubble.transform().child(0)->name = c.rename;
        w.h.frames(1);
        w.h.body("top", {2, 1}, {3, 0}, "KartopAktif", kKartop);
        w.h.steps(2);
        EXPECT_EQ(w.h.traced("sabun_pat"), 1);
        EXPECT_EQ(w.aim().DinamitAktif, c.dynamite);
        EXPECT_EQ(w.aim().transform().find("EltopD")->activeSelf(), c.dynamite) << "dynamite shows in the hand";
        EXPECT_EQ(w.aim().Makineli, c.burst);
        EXPECT_TRUE(bubble.getComponent<FadeBuyut>());
        EXPECT_FALSE(w.hasCollider(bubble)) << "a popped bubble touches nothing more";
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
        w.h.body("dokunan", {2, 1}, {3, 0}, c.tag, c.tag == std::string("Kotu") ? 9 : kKartop);
        w.h.steps(2);
        EXPECT_EQ(bool(bubble.getComponent<FadeBuyut>()), c.pops);
        const bool star = c.templ == std::string("YildizKopuk");
        EXPECT_EQ(KontrolerSc::ToplamYildiz, star && c.pops ? 1 : 0);
        EXPECT_EQ(w.h.traced(star ? "\"yildiz\"" : "sabun_pat"), c.pops ? 1 : 0);
        EXPECT_FALSE(w.aim().DinamitAktif && !c.pops);
    }
}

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
    std::set<int> xs, ys;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        GadgetHarness h("atolye", seed);
        SceneObject& bubble = h.place("YildizKopuk", {2, 1});
        h.frames(1);
        std::vector<SceneObject*> falls = h.named("starfall");
        ASSERT_EQ(falls.size(), 3u);
        for (SceneObject* f : falls) EXPECT_FALSE(f->activeSelf()) << "hidden until the pop";
        h.body("top", {2, 1}, {3, 0}, "KartopAktif", kKartop);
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
        h.seconds(2.9f);
        for (SceneObject* f : falls) EXPECT_TRUE(f->activeSelf());
        EXPECT_FALSE(bubble.activeSelf()) << "the bubble has faded";
        h.seconds(0.2f);
        for (SceneObject* f : falls) EXPECT_FALSE(f->activeSelf()) << "gone 3 s after the pop";
    }
    EXPECT_EQ(xs, (std::set<int>{-1, 0}));
    EXPECT_EQ(ys, (std::set<int>{1, 2, 3, 4}));
}

TEST(Bubbles, ThreeStarBubblesAddThree) {
    Workshop w;
    for (float x : {0.f, 2.f, 4.f}) w.h.place("YildizKopuk", {x, 1});
    w.h.frames(1);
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
        double r = std::fmod(0.1 * w.h.engine->time().time, 0.2);
        return float(0.1 - std::fabs(r - 0.1));
    };
    float top = 0;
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
    w.h.frames(1);
    EXPECT_NEAR(rise(bubble), held, 0.002f) << "goes on from where the clock stands";
}

}  // namespace
