// The bad guys: their hit sound, their shield and their waking, in the scene fixtures/throwing "kotuler".
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "support/PlayHarness.h"
#include "game/level/Kotu.h"
#include "game/level/KotuDustu.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Animator.h"

using namespace tb;
using namespace tbtest;

namespace {

// Plays the scene anew for each instance, so a lost shield or a woken sleeper does not carry over
// to the next case.
struct BadGuys {
    PlayHarness h{"kotuler"};
    BadGuys() { h.play(); }

    // A contact from a body moving at exactly this speed (a kinematic one keeps it), or from
    // something without a body.
    Collision2D from(float speed, bool withBody = true) {
        Collision2D c;
        Ref<SceneObject> striker = h.engine->create("vuran");
        // Parked high above the bad guys: the contact is handed over by strike(), so the striker
        // must not touch anything by itself.
        striker->transform().setPosition({0, 30});
        c.object = striker;
        if (withBody) {
            Ref<Rigidbody2D> body = striker->addComponent<Rigidbody2D>();
            body->setKinematic(true);
            body->setVelocity({speed, 0});
            c.rigidbody = body;
        }
        return c;
    }
    // Calls the collision hook directly, without waiting for the physics. An object without Kotu
    // must carry KotuDustu, because the second lookup is used unchecked.
    void strike(const std::string& name, const Collision2D& c) {
        SceneObject& o = h.object(name);
        if (Ref<Kotu> k = o.getComponent<Kotu>())
            k->onCollisionEnter(c);
        else
            o.getComponent<KotuDustu>()->onCollisionEnter(c);
    }
};

TEST(BadGuy, OnlyAFastStrikerMakesItCryOut) {
    // The clip names keep their quotes, so a search for "vurus" cannot match "vurus2".
    struct Kind {
        const char* name;
        const char* clip;  // sound 5, or the VurmaSesNo of this one
    };
    // Boynuzlu is set back to 0; Boynuzlu6 keeps the horned template's own voice.
    const Kind kinds[] = {{"Uyuyan1", "\"vurus\""}, {"Boynuzlu", "\"vurus\""}, {"Boynuzlu6", "\"vurus2\""}};
    struct Hit {
        float speed;
        bool withBody;
        bool heard;
    };
    // The limit is 2 and belongs to the loud side: 1.99 is silent, 2 is heard. In the last row
    // from() never uses the 5, as there is no body to carry it.
    const Hit hits[] = {{0, true, false}, {1.99f, true, false}, {2, true, true}, {5, true, true}, {5, false, false}};
    for (const Kind& kind : kinds)
        for (const Hit& hit : hits) {
            SCOPED_TRACE(std::string(kind.name) + " struck at " + std::to_string(hit.speed) + (hit.withBody ? "" : " by no body"));
            BadGuys b;
            // The trace also holds sounds from before the strike, so the difference is what
            // counts.
            int before = b.h.traced(kind.clip);
            b.strike(kind.name, b.from(hit.speed, hit.withBody));
            EXPECT_EQ(b.h.traced(kind.clip) - before, hit.heard ? 1 : 0);
        }
}

TEST(BadGuy, TheFirstTouchKnocksTheShieldOffSilently) {
    struct Case {
        const char* name;
        const char* clip;  // its hit sound
        bool withBody;
        bool sound;
    };
    // The third row shows that a touch without a body also takes the shield off. The fourth turns
    // the sound off, which must silence the later hit but not keep the shield on.
    const Case cases[] = {{"Kalkanli1", "\"vurus\"", true, true},
                          {"Kalkanli2", "\"vurus2\"", true, true},
                          {"Kalkanli1", "\"vurus\"", false, true},
                          {"Kalkanli2", "\"vurus2\"", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withBody ? "" : ", touched by no body") + (c.sound ? "" : ", sound off"));
        BadGuys b;
        // A static shared by the whole program, so each case sets its own value instead of relying
        // on what the last one left.
        KontrolerSc::SesAcik = c.sound;
        SceneObject& kotu = b.h.object(c.name);
        SceneObject& shield = *kotu.transform().find("kalkan");
        b.h.seconds(1);
        EXPECT_NEAR(kotu.transform().position().y, 2, 1e-4f) << "a shielded bad guy hangs where it was placed";

        int before = b.h.traced(c.clip);
        b.strike(c.name, b.from(5, c.withBody));
        EXPECT_EQ(b.h.traced(c.clip), before) << "knocking the shield off is silent";
        EXPECT_EQ(shield.transform().parentObject(), nullptr);
        ASSERT_TRUE(shield.getComponent<Rigidbody2D>());
        // Read before another frame runs, so gravity has not yet changed the exact launch
        // velocity.
        EXPECT_EQ(shield.getComponent<Rigidbody2D>()->velocity(), (Vec2{0, 3}));
        EXPECT_FALSE(kotu.getComponent<Rigidbody2D>()->isKinematic());
        b.h.seconds(0.5f);
        EXPECT_LT(kotu.transform().position().y, 1.5f) << "free, it falls";
        EXPECT_GT(shield.transform().position().y, 2) << "the shield flies up first";

        // The shield is gone now, so this strike reaches the bad guy itself. The count still
        // starts from before the first touch: a total of one shows that the first added nothing.
        b.strike(c.name, b.from(5));
        EXPECT_EQ(b.h.traced(c.clip) - before, c.sound ? 1 : 0) << "the next hit is heard";
    }
}

TEST(BadGuy, FallingOntoARestingBodyIsSilent) {
    BadGuys b;
    Ref<SceneObject> crate = b.h.engine->create("Sandik");
    crate->addComponent<Rigidbody2D>()->mass = 3;
    crate->addComponent<BoxCollider2D>()->size = {1, 0.5f};
    // The box is 0.5 high, so at y -2.75 its top lies at -2.5.
    crate->transform().setPosition({6, -2.75f});
    // A second to settle, so the crate is at rest when the bad guy lands on it, and any sound of
    // its own falls before the count is taken.
    b.h.seconds(1);
    int before = b.h.traced("\"vurus\"");
    // Only the bad guy moves here. Its own falling speed must not count as the speed of a striker.
    b.h.object("Uyuyan4").transform().setPosition({6, 0});
    b.h.seconds(2);
    EXPECT_LT(b.h.object("Uyuyan4").transform().position().y, -1.5f) << "it landed on the crate";
    EXPECT_EQ(b.h.traced("\"vurus\""), before);
}

TEST(BadGuy, SleepersWakeOneByOneAtWholeSeconds) {
    BadGuys b;
    const double start = b.h.engine->time().time;
    const char* sleepers[] = {"Uyuyan1", "Uyuyan2", "Uyuyan3", "Uyuyan4", "Kalkanli1"};
    std::map<std::string, double> woke;
    for (const char* s : sleepers) {
        EXPECT_EQ(b.h.component<Animator>(s).speed, 0) << s;
        EXPECT_EQ(b.h.component<Animator>(s).currentState(), "uyku") << s;
    }
    EXPECT_EQ(b.h.component<Animator>("Boynuzlu").speed, 1) << "the horned kind is awake from the start";
    // At 60 frames a second this watches for 21 s, two seconds past the latest waking allowed
    // below.
    for (int f = 0; f < 21 * 60; ++f) {
        // One frame at a time, so the waking is dated to the frame. The first frame with animator
        // speed 1 is kept, and later ones leave the entry alone.
        b.h.frames(1);
        for (const char* s : sleepers)
            if (!woke.count(s) && b.h.component<Animator>(s).speed == 1) woke[s] = b.h.engine->time().time - start;
    }
    std::set<long> seconds;
    for (const char* s : sleepers) {
        ASSERT_TRUE(woke.count(s)) << s << " slept through";
        double w = woke[s];
        // The nearest whole second is the one the waking is measured against: 7.02 gives 7 and
        // passes, being within 2 / 60 (about 0.033), while 7.05 would fail.
        long k = std::lround(w);
        EXPECT_GE(k, 1) << s;
        EXPECT_LE(k, 19) << s;
        EXPECT_NEAR(w, double(k), 2.0 / 60) << s << " wakes on a whole second";
        EXPECT_EQ(b.h.component<Animator>(s).currentState(), "uyanik") << s;
        seconds.insert(k);
    }
    // The set drops equal seconds, so a size above 1 means at least two sleepers woke at different
    // times.
    EXPECT_GT(seconds.size(), 1u) << "they do not all wake at once";
}

}  // namespace
