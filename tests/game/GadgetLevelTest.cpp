// The power-ups at work in the shipped levels, played in-process from their recorded inputs:
// what the player sees happen between the throw and the win.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "game/gadgets/UcakSc.h"
#include "game/level/DaireOk.h"
#include "game/level/TombikMainSc.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/RecordedRun.h"

using namespace tb;
using tbtest::RecordedRun;

namespace {

// A recorded run with look-ups by object path, so that the tests can name things as the scene tree
// does. The queries read the state at the current frame; time moves on only through seconds() and
// until().
struct Level : RecordedRun {
    using RecordedRun::RecordedRun;
    // By path from a root, shown or not.
    SceneObject* object(const std::string& path) {
        // "Bomba1/pat" splits into the root "Bomba1" and the rest "pat", looked up below it.
        // Several roots can share a name, so a root without the child does not end the search. A
        // path with no slash is the root itself.
        const size_t slash = path.find('/');
        for (SceneObject* r : engine().roots()) {
            if (r->name != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return r;
            if (Ref<SceneObject> o = r->transform().find(path.substr(slash + 1))) return o.get();
        }
        return nullptr;
    }
    // Throws on an unknown path, so a renamed object fails the test with its path in the message
    // instead of a null dereference.
    SceneObject& at(const std::string& path) {
        SceneObject* o = object(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // False both for a hidden object and for a path that does not exist, and a shown child under a
    // hidden parent counts as hidden.
    bool showing(const std::string& path) {
        SceneObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    Rigidbody2D& body(const std::string& path) { return *at(path).getComponent<Rigidbody2D>(); }
    Vec2 where(const std::string& path) { return at(path).transform().position().xy(); }
    bool won() { return shown("NextMenu"); }
    DaireOk& arm() { return *at("TombikMain/AtmaNoktasi").getComponent<DaireOk>(); }
    int ballsLeft() { return at("TombikMain").getComponent<TombikMainSc>()->TopSayisi; }
    // The root objects of that name in play.
    std::vector<SceneObject*> live(const std::string& name) {
        // Copies that are inactive are left out, so an empty result means that none is in play at
        // this frame.
        std::vector<SceneObject*> out;
        for (SceneObject* r : engine().roots())
            if (r->name == name && r->activeInHierarchy()) out.push_back(r);
        return out;
    }
};

// The bombs are followed through their "pat" child, which shows when one goes off. All three must
// be hidden at first, or the waits below would succeed at once and prove nothing.
TEST(BombLevel, AFastBallSetsOffTheFirstBombAndTheBlastsRunDownTheChain) {
    Level l("level9", "win");
    l.seconds(0.3f);
    for (const char* b : {"Bomba1/pat", "Bomba2/pat", "Bomba3/pat"}) EXPECT_FALSE(l.showing(b)) << b;

    ASSERT_TRUE(l.until([&] { return l.showing("Bomba1/pat"); }, 3)) << "the throw sets the first bomb off";
    // The crate beside it is thrown away from the bomb, up and to the right.
    const Vec2 v = l.body("Sandik1").velocity();
    // The velocity was read as soon as the first blast showed, before gravity or a collision could
    // change much of the push.
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.length(), 5);

    ASSERT_TRUE(l.until([&] { return l.showing("Bomba3/pat"); }, 2)) << "the blasts carry on to the last bomb";
    EXPECT_TRUE(l.showing("Bomba2/pat"));
    EXPECT_EQ(l.traced("\"clip\":\"bomba\""), 3) << "one bang per bomb";

    l.seconds(4);
    for (const char* b : {"Bomba1", "Bomba2", "Bomba3"}) EXPECT_FALSE(l.showing(b)) << b << " has faded out";
    EXPECT_TRUE(l.won());
}

// A frozen bad guy is kinematic, so physics leaves him in place, and he shows his "buzz" child.
// The same shot does the opposite to the bridge piece Kopru3, which becomes dynamic and falls.
TEST(IceBombLevel, TheFirstShotFreezesTheBadGuysInTheAirAndTheSecondLetsThemFall) {
    Level l("level10", "win");
    l.seconds(0.3f);
    ASSERT_TRUE(l.until([&] { return l.showing("BuzBomba1/dondurucu"); }, 3)) << "the first throw reaches the bomb";
    for (const char* k : {"Kotu1", "Kotu2"}) {
        EXPECT_TRUE(l.body(k).isKinematic()) << k << " frozen";
        EXPECT_TRUE(l.showing(std::string(k) + "/buzz")) << k << " in an ice crust";
    }
    EXPECT_FALSE(l.body("Kopru3").isKinematic()) << "the frozen middle of the bridge thaws";

    const Vec2 before = l.where("Kotu1");
    l.seconds(2.5f);
    EXPECT_FALSE(l.showing("BuzBomba1/dondurucu")) << "armed again";
    EXPECT_NEAR(l.where("Kotu1").y, before.y, 1e-3f) << "hangs where it was frozen while the bridge drops away";
    // Kotu1's old height is the yardstick: he has kept it to within 0.001 while the bridge piece
    // is more than 2 units below it. The level is not won as long as the bad guys hang there.
    EXPECT_LT(l.where("Kopru3").y, before.y - 2) << "the bridge is gone from under it";
    EXPECT_FALSE(l.won());

    ASSERT_TRUE(l.until([&] { return !l.body("Kotu1").isKinematic(); }, 3)) << "the second shot frees them";
    EXPECT_FALSE(l.body("Kotu2").isKinematic());
    EXPECT_FALSE(l.showing("Kotu1/buzz"));
    EXPECT_TRUE(l.until([&] { return l.won(); }, 8)) << "and they fall out of the level";
}

// DinamitAktif carries the power-up from bubble to throw: popping the bubble sets it, and the
// release that puts a "Dinamitli" root in play clears it again.
TEST(DynamiteLevel, TheBubbleMakesTheNextThrowAStickThatBlowsTheHutApart) {
    Level l("level11", "win");
    l.seconds(0.3f);
    EXPECT_FALSE(l.arm().DinamitAktif);
    ASSERT_TRUE(l.until([&] { return l.arm().DinamitAktif; }, 4)) << "the first throw pops the dynamite bubble";
    l.seconds(0.5f);
    EXPECT_TRUE(l.showing("TombikMain/AtmaNoktasi/EltopD")) << "the hero holds a stick of dynamite";

    // The places are taken before the stick is thrown, so the distances measured after the blast
    // are what the blast did to the hut.
    const Vec2 wall = l.where("Duvar1"), roof = l.where("Cati");
    ASSERT_TRUE(l.until([&] { return !l.live("Dinamitli").empty(); }, 5)) << "the next release throws the stick";
    EXPECT_FALSE(l.arm().DinamitAktif) << "one stick per bubble";
    SceneObject& stick = *l.live("Dinamitli").front();
    EXPECT_GT(stick.getComponent<Rigidbody2D>()->velocity().x, 3);
    // activeSelf reads the blast's own switch, whatever its parents do, at the first frame in
    // which the stick is seen.
    EXPECT_FALSE(stick.transform().find("Patlama")->activeSelf()) << "no blast shown in flight, not even for a frame";

    ASSERT_TRUE(l.until([&] { return stick.transform().find("Patlama")->activeSelf(); }, 3)) << "it goes off on the hut";
    l.seconds(0.5f);
    EXPECT_GT((l.where("Duvar1") - wall).length(), 1) << "the wall is blown away";
    EXPECT_GT((l.where("Cati") - roof).length(), 1) << "and the roof";
    EXPECT_TRUE(l.until([&] { return l.won(); }, 8));
}

TEST(BurstLevel, TheBubbleMakesTheNextReleaseAStreamOfSixBallsForOne) {
    Level l("level12", "win");
    l.seconds(0.3f);
    ASSERT_TRUE(l.until([&] { return l.arm().Makineli; }, 4)) << "the first throw pops the burst bubble";
    // Counted after the first throw has popped the bubble, so that ball is already paid for and
    // the next drop in the count marks the second release.
    const int balls = l.ballsLeft();

    ASSERT_TRUE(l.until([&] { return l.ballsLeft() < balls; }, 5)) << "the second release";
    std::set<SceneObject*> thrown;
    // The balls leave one after another, so two seconds are watched frame by frame. The set keeps
    // each ball once however many frames it is seen in, and still counts one that has gone
    // inactive before the end.
    for (int f = 0; f < 120; ++f) {
        for (SceneObject* r : l.engine().roots())
            if (r->activeInHierarchy() && r->tag == "KartopAktif") thrown.insert(r);
        l.seconds(1.f / 60);
    }
    EXPECT_EQ(l.ballsLeft(), balls - 1) << "the whole burst costs one ball";
    EXPECT_EQ(thrown.size(), 6u) << "six balls down the one arc";
    EXPECT_FALSE(l.arm().Makineli) << "one burst per bubble";
    EXPECT_TRUE(l.until([&] { return l.won(); }, 8));
}

// A nuke counts as falling while it is in play and its "Patlama" child is off. Bombaladi has to be
// set throughout that time, which is what holds back a second drop when the plane is hit again.
TEST(PlaneLevel, APlaneHitDropsOneNukeAtATimeThatThrowsTheBadGuysNearWhereItLands) {
    Level l("level13", "win");
    l.seconds(0.3f);
    UcakSc& plane = *l.at("Ucak").getComponent<UcakSc>();
    const float x0 = l.where("Ucak").x;
    l.seconds(0.2f);
    EXPECT_NE(l.where("Ucak").x, x0) << "it flies";

    std::set<SceneObject*> nukes;
    // Becomes true once, after the only nuke so far has gone off: Kotu1 and Kotu2 must both vanish
    // within 3 seconds while Kotu3 still shows. That wait moves the level on by itself, outside
    // the frame count of the loop.
    bool throwsOff = false;
    // At most 840 frames, 14 seconds at 60 a second, so a run that never wins still ends and fails
    // on the checks after the loop.
    for (int f = 0; f < 60 * 14 && !l.won(); ++f) {
        int falling = 0;
        for (SceneObject* n : l.live("nuke")) {
            nukes.insert(n);
            falling += !n->transform().find("Patlama")->activeSelf();
        }
        ASSERT_LE(falling, 1) << "one nuke at a time, at frame " << f;
        if (falling) {
            EXPECT_TRUE(plane.Bombaladi) << "no second drop while one falls";
        }
        // The first blast throws the two bad guys on the field off together.
        if (!throwsOff && nukes.size() == 1 && !falling)
            throwsOff = l.until([&] { return !l.showing("Kotu1") && !l.showing("Kotu2"); }, 3) && l.showing("Kotu3");
        l.seconds(1.f / 60);
    }
    EXPECT_TRUE(throwsOff) << "the first nuke took the two on the field and left the one on the shelf";
    EXPECT_EQ(nukes.size(), 2u) << "the second hit drops the next once the first has gone off";
    EXPECT_TRUE(l.won());
}

}  // namespace
