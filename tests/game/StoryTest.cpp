// The story: the game's own chain of pages from "Hikaye1" back to the main menu, the tap rules of
// a page, its camera fit, and the settings its last pages write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/scenery/SceneryHarness.h"
#include "game/scenery/KameraHizasi.h"

using namespace tb;
using namespace tbtest;

namespace {

constexpr auto B = TouchPhase::Began, Mv = TouchPhase::Moved, St = TouchPhase::Stationary;

TEST(Story, TapsLeadFromTheFirstPageThroughTheChainIntoTheFirstLevel) {
    SceneryHarness h("Hikaye1");
    const std::vector<std::string> next = {"Hikaye2", "Hikaye3", "Hikaye4", "Hikaye5", "ilkLevel"};
    for (const std::string& to : next) {
        const std::string page = h.engine->sceneName();
        h.frames(1);
        // Every page is fitted so that its markers lie just outside the view.
        std::vector<Vec3> markers;
        KameraHizasi::InvisiblePoints(markers);
        EXPECT_FALSE(KameraHizasi::AreVisible(markers)) << page;
        EXPECT_NEAR(h.camera().orthographicSize, 4.5f, 0.15f) << page;
        EXPECT_EQ(h.settings.getInt("HikayeOk"), page == "Hikaye5" ? 1 : 0) << page;
        h.frames(30);
        EXPECT_EQ(h.engine->sceneName(), page) << "a page waits for its tap";
        h.touch(B, {0, -3.4f});  // on the caption
        EXPECT_EQ(h.engine->sceneName(), to) << "from " << page;
    }
}

// The story's music starts with its first page and plays on to its last; the level after it
// has music of its own, so the story's stops there.
TEST(Story, TheMusicRunsOnAcrossThePages) {
    SceneryHarness h("Hikaye1");
    const std::string play = "\"clip\":\"muzik\",\"op\":\"play\"", stop = "\"clip\":\"muzik\",\"op\":\"stop\"";
    for (int page = 1; page <= 5; ++page) {
        h.frames(10);
        EXPECT_EQ(h.traced(play), 1) << "Hikaye" << page;
        EXPECT_EQ(h.traced(stop), 0) << "Hikaye" << page;
        h.touch(B, {0, -3.4f});
    }
    ASSERT_EQ(h.engine->sceneName(), "ilkLevel");
    EXPECT_EQ(h.traced(stop), 1) << h.traceOut.str();
}

// Pages and the ending run their snow, clouds, eyes and stars without a fault.
TEST(Story, EveryPageRunsCleanly) {
    for (const char* page : {"Hikaye1", "Hikaye2", "Hikaye3", "Hikaye4", "Hikaye5", "level100"}) {
        SceneryHarness h(page);
        h.frames(120);
        EXPECT_EQ(h.errors(), 0) << page << "\n" << h.traceOut.str();
    }
}

// The test page's panel is a 2 x 2 box at (3, 0).
TEST(Story, OnlyAPointerGoingDownOnThePanelTurnsThePage) {
    struct Step {
        int kind;  // 0 finger, 1 mouse button down, 2 finger and mouse in the same frame
        TouchPhase phase;
        Vec2 at;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool turns;
    } cases[] = {
        {"a finger touching down on the panel", {{0, B, {3, 0}}}, true},
        {"a finger touching down beside it", {{0, B, {0, 0}}}, false},
        {"a finger moved onto the panel after touching down elsewhere", {{0, B, {0, 0}}, {0, Mv, {3, 0}}, {0, St, {3, 0}}}, false},
        {"a click on the panel", {{1, B, {3, 0}}}, true},
        {"a click beside it", {{1, B, {0, 0}}}, false},
        {"a click on it while a finger is down elsewhere", {{2, B, {0, 0}}}, false},
    };
    for (const Case& c : cases) {
        SceneryHarness h("masal");
        h.frames(1);
        for (const Step& s : c.steps) {
            if (s.kind != 1) h.finger.queue(s.phase, h.screenOf(s.at));
            if (s.kind != 0) h.finger.queueMouse(1, h.screenOf(s.kind == 2 ? Vec2{3, 0} : s.at));
            h.frames(1);
        }
        EXPECT_EQ(h.engine->sceneName(), c.turns ? "masal_son" : "masal") << c.what;
    }
}

TEST(Story, APanelWithoutAColliderNeverTurns) {
    SceneryHarness h("masal_yalin");
    h.frames(1);
    h.touch(B, {0, 0});
    h.mouse(1, {0, 0});
    EXPECT_EQ(h.engine->sceneName(), "masal_yalin");
    EXPECT_EQ(h.errors(), 0);
}

// The page sets a size of 3; its markers ask for about 4.5.
TEST(Story, EachVisitFitsAgainFromTheSizeThePageSets) {
    SceneryHarness h("masal");
    h.frames(1);
    const float first = h.camera().orthographicSize;
    EXPECT_NEAR(first, 4.5f, 0.15f);
    ASSERT_TRUE(h.engine->loadSceneNow("masal"));
    h.frames(1);
    EXPECT_FLOAT_EQ(h.camera().orthographicSize, first);
}

TEST(Story, TheEndingGivesLevelHundredThreeStarsWhateverWasStored) {
    for (int stored : {0, 1, 5}) {
        SceneryHarness h("level100");
        h.settings.setInt("level100star", stored);
        h.frames(1);
        EXPECT_EQ(h.settings.getInt("level100star"), 3) << "stored " << stored;
        EXPECT_EQ(h.settings.getInt("HikayeOk"), 0) << "the ending is not the story's last page";
        h.touch(B, {0, -3.4f});
        EXPECT_EQ(h.engine->sceneName(), "AnaMenu");
    }
}

}  // namespace
