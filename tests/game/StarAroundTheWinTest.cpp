// A star bubble the winning throw pops around the win belongs to that win: whether it pops with
// the last bad guy, while the win sequence runs, as the win menu opens or behind the open menu
// (the world plays on there), the star count, the menu's full stars and the stored rating agree,
// and a bubble hit by two balls at once counts once.
#include <gtest/gtest.h>

#include "platform/physics/CircleCollider2D.h"
#include "support/PlayHarness.h"

namespace {

using tb::KontrolerSc;
using tb::SceneObject;
using tb::Vec2;
using tbtest::PlayHarness;

// A ball of an earlier throw resting on the bubble: it pops it in the next physics step.
void ballAt(PlayHarness& h, Vec2 at) {
    tb::Ref<SceneObject> o = h.engine->create("top");
    o->tag = "temp";
    o->transform().setPosition({at.x, at.y, 0});
    o->addComponent<tb::Rigidbody2D>()->gravityScale = 0;
    o->addComponent<tb::CircleCollider2D>()->radius = 0.2f;
}

int fullStars(const PlayHarness& h) {
    int n = 0;
    for (const char* s : {"yildiz_4", "yildiz_5", "yildiz_6"})
        n += h.object("Kontroller").transform().find(std::string("NextMenu/") + s)->activeSelf();
    return n;
}

struct Moment {
    const char* name;
    int framesAfterWin;  // of the pop: the bad guys go down in frame 0, the win menu opens in frame 120
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class StarAroundTheWin : public ::testing::TestWithParam<Moment> {};

TEST_P(StarAroundTheWin, CountsInTheMenuAndTheStoredRatingOnce) {
    const Moment m = GetParam();
    PlayHarness h("kotuler");
    h.play();
    const Vec2 bubbles[3] = {{-4, 0.5f}, {0, 0.5f}, {4, 0.5f}};
    for (Vec2 at : bubbles) h.engine->instantiateTemplate("YildizKopuk")->transform().setPosition({at.x, at.y, 0});
    h.frames(1);
    ballAt(h, bubbles[0]);
    ballAt(h, bubbles[1]);
    h.frames(2);
    ASSERT_EQ(KontrolerSc::ToplamYildiz, 2) << "two stars on the way";

    // The winning throw: every bad guy into the dead end below the screen at once, and the last
    // bubble popped by two balls in the frame asked for.
    for (SceneObject* k : h.tagged("Kotu")) k->transform().setPosition({3, -7.2f, 0});
    h.frames(1);  // they take their new place now; the next frame's physics step finds them out
    h.frames(m.framesAfterWin);
    ASSERT_EQ(h.traced("\"clip\":\"kazandi\""), m.framesAfterWin > 0 ? 1 : 0) << "the win comes in frame 0";
    ASSERT_EQ(h.shown("NextMenu"), m.framesAfterWin > 120) << "the menu in frame 120";
    ballAt(h, bubbles[2]);
    ballAt(h, bubbles[2]);
    h.frames(1);
    EXPECT_EQ(h.traced("\"clip\":\"kazandi\""), 1);
    EXPECT_EQ(KontrolerSc::ToplamYildiz, 3);

    h.seconds(3);
    ASSERT_TRUE(h.shown("NextMenu"));
    EXPECT_EQ(h.traced("\"clip\":\"yildiz\""), 3) << "one pop per bubble";
    EXPECT_EQ(KontrolerSc::ToplamYildiz, 3);
    EXPECT_EQ(fullStars(h), 3) << "the menu shows every star of the win";
    EXPECT_EQ(h.settings.getInt("kotulerstar"), 3) << "and keeps it";
}

INSTANTIATE_TEST_SUITE_P(Moments, StarAroundTheWin,
                         ::testing::Values(Moment{"WithTheLastBadGuy", 0}, Moment{"WhileTheWinSequenceRuns", 60},
                                           Moment{"AsTheMenuOpens", 120}, Moment{"BehindTheOpenMenu", 180}),
                         [](const ::testing::TestParamInfo<Moment>& i) { return std::string(i.param.name); });

}  // namespace
