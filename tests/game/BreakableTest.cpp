// The cracking ice, the wooden piece and the ice scatter, struck by bodies moved by the physics
// in the gadget workshop.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fixtures/moregadgets/MoreGadgets.h"
#include "game/gadgets/CatlakBuz.h"
#include "game/gadgets/GecikmeliSil.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace tb;
using namespace tbtest;

namespace {

// ---------------------------------------------------------------- cracking ice

// Each piece leaves along the diagonal away from the ball, at a whole speed from 0 to 4 of its own.
TEST(CatlakBuz, ASnowballBurstsItIntoFourPiecesFlyingAwayFromTheBall) {
    struct Case {
        const char* what;
        Vec2 from, velocity;
        const char* tag;
        float sign;  // 0: no burst
    };
    // The sign follows the x of the ball against the ice at x 2: 1 sends the pieces right, -1
    // left. A ball straight above has the same x and counts as coming from the left.
    const Case cases[] = {
        {"from the left", {1, 0}, {6, 0}, "KartopAktif", 1},
        {"from the right", {3, 0}, {-6, 0}, "temp", -1},
        {"from straight above", {2, 1}, {0, -6}, "KartopAktif", 1},
        {"a bad guy", {1, 0}, {6, 0}, "Kotu", 0},
        {"anything else", {1, 0}, {6, 0}, "Untagged", 0},
    };
    // Gathered over all templates, seeds and cases, as the four pieces of one burst cannot show
    // five different speeds.
    std::set<int> speeds;
    for (const char* templ : {"CatlakBuz", "CatlakBuzUzun"}) {
        for (uint64_t seed : {1, 2, 3}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(templ) + " " + c.what + ", seed " + std::to_string(seed));
                Atolye w(seed);
                SceneObject& ice = w.h.place(templ, {2, 0});
                w.h.steps(1);
                // Copied before the strike, because cracking takes the pieces out of the child
                // list.
                std::vector<SceneObject*> pieces(ice.transform().children().begin(), ice.transform().children().end());
                ASSERT_EQ(pieces.size(), 4u);
                for (SceneObject* p : pieces) EXPECT_FALSE(p->activeSelf()) << "hidden until the ice cracks";
                bool bad = c.tag == std::string("Kotu");
                w.h.body("top", c.from, c.velocity, c.tag, w.layer(bad ? "Kotu" : "Kartop"));
                // Ends on the step that cracks the ice, so the velocities read below are still the
                // ones the burst gave. An ice that does not crack uses up all 10 steps.
                for (int i = 0; i < 10 && ice.activeSelf(); ++i) w.h.steps(1);
                // The ice is switched off and not destroyed, which is why its component can still
                // be read below.
                EXPECT_EQ(ice.activeSelf(), c.sign == 0);
                if (c.sign == 0) continue;
                // The step that cracked it has not moved the pieces yet.
                auto& slots = ice.getComponent<CatlakBuz>()->Parcalar;
                ASSERT_EQ(slots.size(), 4u);
                for (size_t i = 0; i < 4; ++i) {
                    SceneObject& p = *pieces[i];
                    EXPECT_EQ(slots[i].get(), &p) << "in child order";
                    EXPECT_TRUE(p.activeSelf());
                    EXPECT_EQ(p.transform().parentObject(), nullptr) << "loose from the ice";
                    Vec2 v = Atolye::velocityOf(p);
                    // With equal components, pieces flying right also fly up and pieces flying
                    // left also fly down.
                    EXPECT_EQ(v.x, v.y);
                    // The sign turns a leftward speed positive: -3 * -1 is 3. A piece with speed 0
                    // passes on either side.
                    EXPECT_GE(v.x * c.sign, 0.f);
                    EXPECT_EQ(v.x, std::round(v.x));
                    speeds.insert(int(std::abs(v.x)));
                }
                EXPECT_EQ(w.h.errors(), 0);
            }
        }
    }
    // 2 templates, 3 seeds, 3 bursting cases and 4 pieces give 72 draws, enough for each of the
    // five speeds to turn up. Fewer seeds or cases could leave one out.
    EXPECT_EQ(speeds, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(CatlakBuz, ASecondBallFindsTheCrackedIceGone) {
    Atolye w;
    SceneObject& ice = w.h.place("CatlakBuz", {2, 0});
    w.h.steps(1);
    w.h.body("top", {1, 0}, {6, 0}, "KartopAktif", w.layer("Kartop"));
    w.h.steps(10);
    // Dropped onto the place where the ice stood, to see whether the cracked ice still reacts.
    w.h.body("top2", {2, 0.6f}, {0, -3}, "temp", w.layer("Kartop"));
    w.h.steps(5);
    EXPECT_FALSE(ice.activeSelf());
    // Exactly one shows that the second ball neither made a new piece nor removed the first.
    EXPECT_EQ(w.h.named("parca1").size(), 1u);
    EXPECT_EQ(w.h.errors(), 0);
}

// Four slots whatever the ice holds: a fifth child stays with the ice, a missing piece is skipped.
TEST(CatlakBuz, AnIceWithMoreOrFewerChildrenStillCracks) {
    for (int children : {5, 3}) {
        SCOPED_TRACE(std::to_string(children) + " children");
        Atolye w;
        SceneObject& model = w.h.place("CatlakBuz", {2, 0});
        // The fifth child is a copy of the first, added behind the others. For three children the
        // last one is destroyed instead.
        if (children == 5) w.h.engine->instantiate(*model.transform().child(0), &model)->name = "parca5";
        else w.h.engine->destroy(*model.transform().child(3));
        w.h.steps(1);  // the changed ice starts
        ASSERT_EQ(model.transform().childCount(), children);
        std::vector<SceneObject*> pieces(model.transform().children().begin(), model.transform().children().end());
        w.h.body("top", {1, 0}, {6, 0}, "KartopAktif", w.layer("Kartop"));
        w.h.steps(10);
        EXPECT_FALSE(model.activeSelf());
        // With five children, index 4 must still have its parent. With three, each index is below
        // 4, so all come loose.
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i]->transform().parentObject() == nullptr, i < 4) << "child " << i;
        EXPECT_EQ(w.h.errors(), 0);
    }
}

// ---------------------------------------------------------------- wooden piece

bool hasColliders(const SceneObject& o) { return bool(o.getComponent<Collider2D>()); }

TEST(Tahtaparca, ASnowballDropsItsIcePiecesAndTheBareWoodFallsThroughEverything) {
    Atolye w;
    SceneObject& wood = w.h.place("Tahtaparca", {3, 0});
    SceneObject& floor = w.h.body("raf", {3, -1.5f});
    Atolye::bodyOf(floor).kinematic = true;  // a shelf below that the wood must pass through
    w.h.steps(5);
    std::vector<SceneObject*> pieces(wood.transform().children().begin(), wood.transform().children().end());
    // 30 steps of 0.02 s at speed 6 make 3.6 units, more than the 2.5 to the wood, so the bad guy
    // has time to reach it.
    w.h.body("bad", {0.5f, 0}, {6, 0}, "Kotu", w.layer("Kotu"));
    w.h.steps(30);
    EXPECT_TRUE(Atolye::bodyOf(wood).isKinematic()) << "a bad guy sets nothing off";
    EXPECT_TRUE(hasColliders(wood));

    w.h.body("top", {1.2f, 0.05f}, {6, 0}, "temp", w.layer("Kartop"));
    int steps = 0;
    // The body turning from kinematic to dynamic marks the strike. Stopping on that step gives the
    // 3 s below their starting point.
    for (; steps < 30 && Atolye::bodyOf(wood).isKinematic(); ++steps) w.h.steps(1);
    ASSERT_LT(steps, 30);
    for (SceneObject* p : pieces) EXPECT_FALSE(Atolye::bodyOf(*p).isKinematic());
    std::vector<std::string> left;
    for (auto& c : wood.components()) left.push_back(c->typeName());
    // The list is compared in order and in full, so a collider or any other component left on the
    // wood fails the test.
    EXPECT_EQ(left, (std::vector<std::string>{"SpriteRenderer", "Rigidbody2D"}));
    for (SceneObject* p : pieces) EXPECT_TRUE(p->getComponent<GecikmeliSil>());
    w.h.steps(50);
    // The shelf is at -1.5, so a wood held up by it could not get below -2.
    EXPECT_LT(Atolye::at(wood).y, -2.f) << "through the shelf";
    // 50 and 97 steps of 0.02 s make 2.94 s since the strike, just short of the 3 s. The 5 steps
    // after the check take it to 3.04 s.
    w.h.steps(97);
    EXPECT_EQ(w.h.named("buzluparca").size(), 2u) << "the ice pieces last 3 s";
    w.h.steps(5);
    EXPECT_TRUE(w.h.named("buzluparca").empty());
    EXPECT_EQ(w.h.errors(), 0);
}

TEST(Tahtaparca, WithoutIcePiecesTheWoodStaysPutButLosesItsColliders) {
    Atolye w;
    SceneObject& wood = w.h.place("Tahtaparca", {3, 0});
    // The ice pieces are known by their name, so renaming the children leaves the wood with none
    // while they still hang on it.
    for (SceneObject* p : wood.transform().children()) p->name = "suslu";
    w.h.steps(2);
    w.h.body("top", {1.2f, 0.05f}, {6, 0}, "KartopAktif", w.layer("Kartop"));
    w.h.steps(60);
    EXPECT_TRUE(Atolye::bodyOf(wood).isKinematic());
    // The strike was noticed: the colliders go even though the body stays kinematic.
    EXPECT_FALSE(hasColliders(wood));
    EXPECT_NEAR(Atolye::at(wood).y, 0, 1e-5);
}

// ---------------------------------------------------------------- ice scatter

TEST(iceCream, ABadGuyLandingShowsThePiecesOnceAndAReEnableHidesThem) {
    for (int pieces : {5, 2}) {
        SCOPED_TRACE(std::to_string(pieces) + " pieces");
        Atolye w;
        SceneObject& block = w.h.place("iceCream", {3, -1});
        std::vector<SceneObject*> icer;
        for (SceneObject* c : block.transform().children()) icer.push_back(c);
        // Pieces are found by "icer" in their name. With 2 wanted, the children from the third on
        // are renamed and drop out.
        for (size_t i = size_t(pieces); i < icer.size(); ++i) icer[i]->name = "kar";  // no longer a piece
        icer.resize(size_t(pieces));
        // A new copy takes its pieces on creation: make one of the changed block.
        SceneObject& scatter = *w.h.engine->instantiate(block);
        scatter.transform().setPosition({3, -1, 0});
        w.h.engine->destroy(block);
        // The old pointers belong to the block just destroyed, so the list is filled again from
        // the copy.
        icer.clear();
        for (SceneObject* c : scatter.transform().children())
            if (c->name.find("icer") != std::string::npos) icer.push_back(c);
        ASSERT_EQ(icer.size(), size_t(pieces));
        w.h.steps(2);
        for (SceneObject* p : icer) EXPECT_FALSE(p->activeSelf());

        w.h.body("bad", {3, 0.5f}, {0, -4}, "Kotu", w.layer("Kotu"));
        w.h.steps(20);
        // At least three pieces are needed for a scatter: 5 are shown, 2 stay hidden.
        bool shows = pieces >= 3;
        for (SceneObject* p : icer) EXPECT_EQ(p->activeSelf(), shows);
        // Read after the scatter and before the piece is moved by hand, so this is the place the
        // re-enable must restore.
        Vec3 firstPlace = icer[0]->transform().localPosition();
        // Moved far from where a scatter would put it, so a second scatter would be noticed.
        icer[0]->transform().setLocalPosition({5, 5, 0});
        w.h.body("bad2", {3.2f, 0.5f}, {0, -4}, "Kotu", w.layer("Kotu"));
        w.h.steps(20);
        EXPECT_EQ(icer[0]->transform().localPosition(), Vec3(5, 5, 0)) << "a second bad guy changes nothing";

        // Away with the bad guys, or the one still lying there scatters it again at once.
        for (const char* bad : {"bad", "bad2"}) w.h.object(bad).setActive(false);
        scatter.setActive(false);
        // Switching off and on again runs the enable hook, which hides the pieces and makes the
        // block ready for another scatter.
        scatter.setActive(true);
        w.h.steps(1);
        for (SceneObject* p : icer) EXPECT_FALSE(p->activeSelf()) << "hidden again";
        // Without a scatter the place is not checked, only that the pieces are hidden.
        if (shows) { EXPECT_EQ(icer[0]->transform().localPosition(), firstPlace) << "and back in place"; }
        EXPECT_EQ(w.h.errors(), 0);
    }
}

TEST(iceCream, OnlyABadGuyScattersIt) {
    Atolye w;
    SceneObject& block = w.h.place("iceCream", {3, -1});
    w.h.steps(2);
    w.h.body("top", {3, 0.5f}, {0, -4}, "KartopAktif", w.layer("Kartop"));
    w.h.steps(20);
    for (SceneObject* c : block.transform().children()) EXPECT_FALSE(c->activeSelf());
}

}  // namespace
