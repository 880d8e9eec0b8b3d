// Camera fitting, edge walls, the camera-step button, snowfall and the decorations, in small
// scenes of their own (the story pages are StoryTest's).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/scenery/SceneryHarness.h"
#include "game/scenery/Goz.h"
#include "game/scenery/HizaOranla.h"
#include "game/scenery/KameraHizasi.h"
#include "game/scenery/SugarSugar.h"
#include "game/scenery/WinterTekKar.h"
#include "platform/physics/BoxCollider2D.h"

using namespace tb;
using namespace tbtest;

namespace {

// The log lines of the run, in order.
std::vector<std::string> logLines(const SceneryHarness& h) {
    // The parse is told not to throw: a line that is not JSON comes back as a discarded value,
    // fails is_object() and is skipped, as are events other than "log". A log event has to carry a
    // string under "text", or get() throws.
    std::vector<std::string> out;
    std::istringstream in(h.traceOut.str());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("ev", "") == "log") out.push_back(j["text"].get<std::string>());
    }
    return out;
}

// The tag, not the name, tells the fit's markers apart from other objects; callers place as many
// as the case needs before the fit runs.
SceneObject& marker(SceneryHarness& h, Vec2 at) {
    SceneObject& m = *h.engine->create("Ayar");
    m.tag = "KameraAyar";
    m.transform().setPosition({at.x, at.y, 0});
    return m;
}

// ---------------------------------------------------------------- camera fit

// On a 1280 x 640 screen a camera of size 5 at the origin shows x -10..10 and y -5..5, at exactly
// 64 pixels per unit.
TEST(CameraFit, AMarkerCountsOnScreenOnlyInsideTheLeftAndBottomInclusiveRule) {
    // A point lands on pixel ((x + 10) * 64, (y + 5) * 64), so (9.9, 4.9) is at about (1273.6,
    // 633.6), just inside. The cases pin the edges one by one: x = 0 still counts, while y = 0, x
    // = 1280 and y = 640 do not, and the corner (-10, -5) fails on its y alone.
    SceneryHarness h("sahne", 1280, 640);
    struct Case {
        Vec3 at;
        bool onScreen;
    } cases[] = {
        {{-10, 0, 0}, true},   // screen x = 0
        {{0, -5, 0}, false},   // screen y = 0
        {{10, 0, 0}, false},   // screen x = width
        {{0, 5, 0}, false},    // screen y = height
        {{-10, -5, 0}, false},
        {{9.9f, 4.9f, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KameraHizasi::AreVisible({c.at}), c.onScreen) << c.at.x << ", " << c.at.y;
    // An empty list has no point on screen, so it gives false rather than counting as trivially
    // visible.
    EXPECT_FALSE(KameraHizasi::AreVisible({}));
    EXPECT_TRUE(KameraHizasi::AreVisible({{30, 0, 0}, {0, 0, 0}})) << "any one on screen is enough";
}

// Each iteration moves the size by 0.1, inwards while a marker shows and outwards while none does,
// so the size ends up swinging between two neighbouring values and the parity of the step count
// decides which one is left.
TEST(CameraFit, StepsUntilTheLastMarkerLeavesTheViewThenAlternates) {
    // With a marker at 4.45 the sizes run 4.9, 4.8 ... 4.5, and the sixth step reaches 4.4, where
    // it is hidden. The seventh goes back to 4.5, so 32 steps end on 4.4 and 65 on 4.5. With a
    // second marker at x 8.3 the view is twice as wide as high, so that one stays visible down to
    // size 4.15: the swing is then between 4.2 and 4.1.
    struct Case {
        const char* what;
        std::vector<Vec2> markers;
        int iterations;
        float size;  // after the fit, from 5
    } cases[] = {
        {"off screen: zooms out 0.1 a step until it shows, then alternates", {{0, 5.55f}}, 32, 5.6f},
        {"the same, stopped on the other side", {{0, 5.55f}}, 7, 5.5f},
        {"on screen: zooms in until it leaves", {{0, 4.45f}}, 32, 4.4f},
        {"the marker nearest the centre, for the screen's shape, decides", {{0, 4.45f}, {8.3f, 0}}, 32, 4.2f},
        {"no steps", {{0, 4.45f}}, 0, 5},
        {"more steps than the fit needs go on alternating", {{0, 4.45f}}, 65, 4.5f},
    };
    for (const Case& c : cases) {
        // A fit leaves the camera's size changed, so each case needs a harness of its own to start
        // from 5 again.
        SceneryHarness h("sahne", 1280, 640);
        for (Vec2 m : c.markers) marker(h, m);
        SugarSugar& s = *h.engine->create("Sugar")->addComponent<SugarSugar>();
        s.iterations = c.iterations;
        h.call(s, "KameraHizala");
        EXPECT_NEAR(h.camera().orthographicSize, c.size, 1e-4f) << c.what;
        // The flag is set even by the case of zero iterations, where the size stays at 5: it tells
        // that markers were found, not that the camera moved.
        EXPECT_TRUE(s.KameraTamam) << c.what;
    }
}

// Without markers nothing shows, which the fit could take for a reason to zoom out; it has to
// leave both the size and the flag alone instead.
TEST(CameraFit, WithoutMarkersNothingChanges) {
    SceneryHarness h("sahne");
    SugarSugar& s = *h.engine->create("Sugar")->addComponent<SugarSugar>();
    h.call(s, "KameraHizala");
    EXPECT_EQ(h.camera().orthographicSize, 5);
    EXPECT_FALSE(s.KameraTamam);
}

// A marker at the very centre is on screen at every size; the fit must not zoom the view to
// nothing or turn it inside out.
TEST(CameraFit, AMarkerAtTheCentreNeverTakesTheSizeToZero) {
    SceneryHarness h("sahne");
    marker(h, {0, 0});
    SugarSugar& s = *h.engine->create("Sugar")->addComponent<SugarSugar>();
    // From 5 the size reaches 0.1 after 49 steps of 0.1, so 64 steps would carry it below zero if
    // nothing held it there.
    s.iterations = 64;
    h.call(s, "KameraHizala");
    EXPECT_GT(h.camera().orthographicSize, 0);
    EXPECT_NEAR(h.camera().orthographicSize, 0.1f, 1e-4f);
}

// Frames of a quarter second, so the logged game times read 0.25, 0.5 ...
TEST(CameraFit, APressOnTheTuningButtonFitsAndLogsEveryStep) {
    SceneryHarness h("sahne", 1280, 640);
    marker(h, {0, 4.45f});
    SceneObject& b = *h.engine->create("Ayarla");
    b.transform().setPosition({5, -3, 0});
    b.addComponent<BoxCollider2D>();
    // Two steps from 5 give 4.8, and the marker at 4.45 is visible before both, which is why each
    // iteration logs the same pair of lines after its number.
    b.addComponent<HizaOranla>()->iterations = 2;
    // The first frame brings the game time to 0.25 with no press, so the press is handled in the
    // second frame and logged as 0.5.
    h.frames(1, 0.25f);
    h.finger.queueMouse(1, h.screenOf({5, -3}));
    h.frames(1, 0.25f);
    EXPECT_NEAR(h.camera().orthographicSize, 4.8f, 1e-4f);
    EXPECT_EQ(logLines(h), (std::vector<std::string>{"iteration:0", "Gorunur 0.5", "Yaklas 0.5", "iteration:1",
                                                      "Gorunur 0.5", "Yaklas 0.5"}));
}

TEST(CameraFit, TheTuningButtonAnswersOnlyAPressOnItsCollider) {
    struct Case {
        const char* what;
        bool collider;
        int pressKind;  // 0 mouse, 1 touch down, 2 touch moved
        Vec2 at;
        // Whether a fit ran is read from the camera: the marker at 4.45 shows at size 5, so the
        // first step zooms in, and the later swing between 4.4 and 4.5 does not come back to 5.
        // The marker lies on the vertical axis, so the screen's width plays no part.
        bool fits;
    } cases[] = {
        {"mouse on it", true, 0, {5, -3}, true},
        {"finger touching down on it", true, 1, {5, -3}, true},
        {"finger already down, moving on it", true, 2, {5, -3}, false},
        {"mouse beside it", true, 0, {3, -3}, false},
        {"no collider", false, 0, {5, -3}, false},
    };
    for (const Case& c : cases) {
        SceneryHarness h("sahne");
        marker(h, {0, 4.45f});
        SceneObject& b = *h.engine->create("Ayarla");
        b.transform().setPosition({5, -3, 0});
        if (c.collider) b.addComponent<BoxCollider2D>();
        b.addComponent<HizaOranla>();
        h.frames(1);
        if (c.pressKind == 0)
            h.mouse(1, c.at);
        else
            h.touch(c.pressKind == 1 ? TouchPhase::Began : TouchPhase::Moved, c.at);
        EXPECT_EQ(h.camera().orthographicSize != 5, c.fits) << c.what;
    }
}

// ---------------------------------------------------------------- edge walls

TEST(EdgeWalls, CloseBothScreenEdgesAtAnyAspectRatio) {
    // The three shapes put the walls at different places: 1280 x 720 gives a half width of 7.11
    // and walls at -4.11 and 10.11, while 1024 x 768 gives 5.33 and walls at -2.33 and 8.33.
    for (auto [w, hgt] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}}) {
        SceneryHarness h("sapan", w, hgt);
        h.frames(1);
        // The camera stands at (3, 1) with a size of 4: the view is 8 high.
        const float half = 4.f * w / hgt;
        struct Wall {
            const char* name;
            float x;
        } walls[] = {{"DuvarSol", 3 - half}, {"DuvarSag", 3 + half}};
        for (const Wall& wall : walls) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt) + " " + wall.name);
            ASSERT_EQ(h.named(wall.name).size(), 1u);
            SceneObject& o = h.object(wall.name);
            // The wall's centre stands on the screen edge, so half of its 0.3 thickness reaches
            // into the view.
            EXPECT_NEAR(o.transform().position().x, wall.x, 1e-4f);
            EXPECT_NEAR(o.transform().position().y, 1, 1e-5f);
            EXPECT_EQ(o.transform().position().z, 5);
            EXPECT_NEAR(o.transform().localScale().x, 0.3f, 1e-6f);
            EXPECT_NEAR(o.transform().localScale().y, 8, 1e-4f);
            // The collider is checked apart from the transform, since it is what stops a ball: it
            // must be solid, and its bounds must come out as large as the scaled wall.
            const BoxCollider2D& box = *o.getComponent<BoxCollider2D>();
            EXPECT_FALSE(box.isTrigger);
            EXPECT_NEAR(box.bounds().size().x, 0.3f, 1e-4f);
            EXPECT_NEAR(box.bounds().size().y, 8, 1e-3f);
        }
    }
}

TEST(EdgeWalls, TheSandboxHidesItsBallAndPutsOneCopyInPlayAtTheSlingshot) {
    SceneryHarness h("sapan");
    h.frames(1);
    EXPECT_EQ(h.traced("\"duvar yapp\""), 1);
    // By default named() leaves out hidden objects, so this finds the copy alone; passing false
    // further down counts the hidden original as well.
    std::vector<SceneObject*> balls = h.named("Top");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->transform().parentObject(), &h.object("Sapan"));
    EXPECT_EQ(balls[0]->transform().position(), (Vec3{-2, 0.5f, 0}));
    EXPECT_EQ(h.named("Top", false).size(), 2u) << "the original stays, hidden";
    EXPECT_EQ(h.errors(), 0);
}

TEST(EdgeWalls, TheBackKeyQuitsTheSandbox) {
    // Declared before the harness so that it is destroyed after it: the engine is handed a plain
    // pointer to this source.
    struct Back : InputSource {
        void poll(Input& in, long) override { in.pressBack(); }
    } back;
    SceneryHarness h("sapan");
    // A frame without the key comes first, to show that the quit request stems from the key and
    // not from starting the scene.
    h.frames(1);
    EXPECT_FALSE(h.engine->quitRequested());
    h.engine->setInputSource(&back);
    h.frames(1);
    EXPECT_TRUE(h.engine->quitRequested());
}

// No markers are placed and no frame is run, so the walls have to come from the named call itself
// and not from the camera fit.
TEST(EdgeWalls, TheLineSceneBuildsThemWhenAskedByName) {
    SceneryHarness h("sahne");
    SugarSugar& s = *h.engine->create("Sugar")->addComponent<SugarSugar>();
    h.call(s, "KenarDuvarlar");
    EXPECT_EQ(h.named("DuvarSol").size(), 1u);
    EXPECT_EQ(h.named("DuvarSag").size(), 1u);
}

// ---------------------------------------------------------------- camera-step button

TEST(CameraStep, ARestingFingerSlidesTheCameraBetweenTheSceneLimits) {
    // The target lies 10 units from the camera's present x, and a frame covers dt of that way, at
    // most all of it. From -1 the target is -11, inside the limit of -12, so a quarter second
    // gives -1 - 2.5 = -3.5. From -2 the target is exactly -12 and the camera stays: a target on a
    // limit is already refused.
    struct Case {
        const char* what;
        const char* button;
        float cameraX, dt, after;
    } cases[] = {
        {"left: a quarter of the way to 10 units left", "Sola", 0, 0.25f, -2.5f},
        {"right", "Saga", 0, 0.25f, 2.5f},
        {"the scene's limit of -12, not the default -10, bounds the target", "Sola", -1, 0.25f, -3.5f},
        {"a target exactly on the left limit", "Sola", -2, 0.25f, -2},
        {"a target exactly on the right limit", "Saga", 2, 0.25f, 2},
        {"a frame over a second gets there at once", "Sola", 0, 1.5f, -10},
    };
    for (const Case& c : cases) {
        SceneryHarness h("kameragit");
        h.frames(1);
        Transform& cam = h.camera().transform();
        cam.setPosition({c.cameraX, 0, -10});
        h.touch(TouchPhase::Began, h.object(c.button).transform().position().xy(), c.dt);
        EXPECT_NEAR(cam.position().x, c.after, 1e-5f) << c.what;
        EXPECT_EQ(cam.position().y, 0);
        EXPECT_EQ(cam.position().z, -10);
    }
}

TEST(CameraStep, KeepsMovingWhileTheFingerRestsAndLogsEachTouchedFrame) {
    SceneryHarness h("kameragit");
    h.frames(1);
    Transform& cam = h.camera().transform();
    // The target is taken anew from where the camera stands, so both frames cover the same 1 unit:
    // 0 to -1 towards -10, then -1 to -2 towards -11.
    h.touch(TouchPhase::Began, {-5, -3}, 0.1f);
    h.touch(TouchPhase::Stationary, {-5, -3}, 0.1f);
    EXPECT_NEAR(cam.position().x, -2, 1e-5f) << "a tenth of the way to 10 units left, twice";
    h.touch(TouchPhase::Moved, {0, 3}, 0.1f);
    h.touch(TouchPhase::Ended, {0, 3}, 0.1f);
    EXPECT_NEAR(cam.position().x, -2, 1e-5f) << "off the button";
    h.mouse(1, {-5, -3});
    h.mouse(-1, {-5, -3});
    EXPECT_NEAR(cam.position().x, -2, 1e-5f) << "the mouse is not looked at";
    // Each button logs each frame a finger is down anywhere.
    EXPECT_EQ(h.traced("\"Truetest0.1\""), 4);
    EXPECT_EQ(h.traced("\"Falsetest0.1\""), 4);
}

// ---------------------------------------------------------------- snowfall

std::vector<SceneObject*> flakes(const SceneryHarness& h) { return h.named("Kar"); }

TEST(Snowfall, AScatteredStartShowsOnlyThePoolsTwentyFiveFlakesInsideTheArea) {
    SceneryHarness h("kar");
    h.frames(1);
    // The area is the snowfall's picture: 20 x 12 around the origin.
    ASSERT_EQ(flakes(h).size(), 25u);
    EXPECT_EQ(h.named("Kar", false).size(), 25u) << "the pool never grows";
    std::set<int> sizes;
    for (SceneObject* f : flakes(h)) {
        const Vec3 p = f->transform().position();
        // Flakes start half a unit inside the area's sides. The lower bound on y sits 0.1 under
        // the area's edge at -6, which leaves room for five steps of falling at 0.02 each.
        EXPECT_GE(p.x, -9.5f);
        EXPECT_LE(p.x, 9.5f);
        EXPECT_GE(p.y, -6.1f);
        EXPECT_LE(p.y, 6);
        const Vec3 s = f->transform().localScale();
        EXPECT_EQ(s.x, s.y);
        // The scale is a multiple of 0.1 held in a float, so it is rounded to whole tenths before
        // it goes into the set; otherwise equal sizes could count as different ones.
        const int tenths = int(std::lround(s.x * 10));
        EXPECT_NEAR(s.x, tenths * 0.1f, 1e-6f);
        sizes.insert(tenths);
    }
    // The smallest and largest are compared exactly, so the 25 flakes must not only stay within
    // 0.3 to 0.7 but also reach both ends.
    EXPECT_EQ(*sizes.begin(), 3);
    EXPECT_EQ(*sizes.rbegin(), 7);
    EXPECT_FALSE(h.object("snow1").activeSelf());
    EXPECT_FALSE(h.object("snow2").activeSelf());
}

TEST(Snowfall, WithoutWindTheAreaBesideItCoversTheViewAndGravityStays) {
    SceneryHarness h("kar");
    // Ninety frames are about 1.5 s, past the one second after which wind would slant gravity, so
    // the last check shows that it stays straight for good reason.
    h.frames(90);
    const Transform& alan = h.object("KarAlani").transform();
    // The camera at (1, 0.5) shows 17.78 x 10: 1.5 view widths are 26.67.
    EXPECT_NEAR(alan.localScale().x, 80, 1e-3f);
    EXPECT_NEAR(alan.localScale().y, 30, 1e-3f);
    EXPECT_EQ(alan.localScale().z, 3);
    EXPECT_NEAR(alan.position().x, 1, 1e-5f);
    EXPECT_NEAR(alan.position().y, 0.5f, 1e-5f);
    EXPECT_EQ(PhysicsWorld::current().gravity(), (Vec2{0, -9.81f}));
}

TEST(Snowfall, WindlessFlakesFallSteadilyAndSwayTogether) {
    SceneryHarness h("kar");
    h.frames(1);
    std::vector<SceneObject*> all = flakes(h);
    std::vector<Vec3> start;
    for (SceneObject* f : all) start.push_back(f->transform().position());
    h.steps(10);
    // The sway depends only on the game time, so one value, read after the steps, holds for all
    // flakes. It is computed in float as the flakes' own positions are, to stay within the
    // tolerance.
    const float sway = 0.1f * std::sin(float(h.engine->time().time));
    for (size_t i = 0; i < all.size(); ++i) {
        const Vec3 p = all[i]->transform().position();
        if (!all[i]->activeSelf()) continue;  // fell out below the area
        EXPECT_NEAR(p.y, start[i].y - 0.2f, 1e-4f);
        EXPECT_NEAR(p.x, all[i]->getComponent<WinterTekKar>()->ilkyeri.x - sway, 1e-5f);
        // The recorded start is the centre of the sway, and the flake may already have swung up to
        // 0.1 away from it when its position was taken.
        EXPECT_NEAR(all[i]->getComponent<WinterTekKar>()->ilkyeri.x, start[i].x, 0.1f);
    }
}

TEST(Snowfall, NewFlakesComeInAtTheTopEveryIntervalUntilThePoolRunsOut) {
    SceneryHarness h("kar_sakin");
    auto count = [&] { return flakes(h).size(); };
    h.frames(1, 0.05f);
    EXPECT_EQ(count(), 2u) << "one on start, one as the spawner starts";
    for (SceneObject* f : flakes(h)) {
        const Vec2 start = f->getComponent<WinterTekKar>()->ilkyeri;
        EXPECT_FLOAT_EQ(start.y, 5.6f);  // the template's area: 0.6 above the view's top edge
        EXPECT_LE(std::fabs(start.x), 12.5f);
    }
    // The counts bracket the arrivals rather than time them exactly: the third flake comes between
    // 0.3 and 0.4 s, the fourth between 0.4 and 0.7 s.
    h.frames(5, 0.05f);  // 0.3 s
    EXPECT_EQ(count(), 2u);
    h.frames(2, 0.05f);  // 0.4 s
    EXPECT_EQ(count(), 3u);
    h.frames(6, 0.05f);  // 0.7 s
    EXPECT_EQ(count(), 4u);
    h.frames(166, 0.05f);  // 9 s: 25 falling, the first leaves after 11.2 s of falling
    // No flake has left by 9 s, so a count of 25 here means that the spawner finds the pool empty
    // and adds nothing, not that arrivals and exits balance.
    EXPECT_EQ(count(), 25u);
    EXPECT_EQ(h.named("Kar", false).size(), 25u);
}

TEST(Snowfall, AFlakeLeavesBelowTheAreaAndIsReusedSwayingAroundItsNewStart) {
    SceneryHarness h("kar_sakin");
    h.frames(1, 0.05f);
    SceneObject& first = *flakes(h)[0];
    const Vec2 firstStart = first.getComponent<WinterTekKar>()->ilkyeri;
    // From y 5.6 to below -5.6 at 0.02 a step: 560 steps.
    int fell = 0;
    // The cap makes a flake that does not leave fail the test instead of hanging it; the loop
    // below has one for a flake that is not taken again.
    while (first.activeSelf() && fell < 700) {
        h.steps(1);
        ++fell;
    }
    // The margin around 560 absorbs rounding in the repeated 0.02 and the falling done in the
    // opening frame.
    EXPECT_GE(fell, 559);
    EXPECT_LE(fell, 562);
    while (!first.activeSelf() && fell < 2000) {
        h.steps(1);
        ++fell;
    }
    ASSERT_TRUE(first.activeSelf()) << "taken again for a new fall";
    const WinterTekKar& k = *first.getComponent<WinterTekKar>();
    EXPECT_NE(k.ilkyeri.x, firstStart.x);
    EXPECT_FLOAT_EQ(k.ilkyeri.y, 5.6f);
    // One more step lets the reused flake place itself around its new start; the sway is then
    // compared at the time after that step.
    h.steps(1);
    EXPECT_NEAR(first.transform().position().x, k.ilkyeri.x - 0.1f * std::sin(float(h.engine->time().time)), 1e-5f);
}

TEST(Snowfall, StopsWithTheGlobalTimeScale) {
    SceneryHarness h("kar");
    h.frames(10);
    const size_t n = flakes(h).size();
    const Vec3 p = flakes(h)[0]->transform().position();
    h.engine->time().timeScale = 0;
    h.frames(120);
    EXPECT_EQ(flakes(h).size(), n);
    // Exact equality is meant: neither the fall nor the sway may go on, so the sway has to follow
    // the scaled time too.
    EXPECT_EQ(flakes(h)[0]->transform().position(), p);
}

TEST(Snowfall, WindDriftsTheFlakesShiftsTheAreaUpwindAndSlantsGravityAfterASecond) {
    SceneryHarness h("ruzgar");
    h.frames(1);
    // A wind of -2 is a drift of -0.02 a step; the area moves 10 x 26.67 x 0.02 towards +x.
    const Transform& alan = h.object("KarAlani").transform();
    EXPECT_NEAR(alan.localScale().x, 80, 1e-3f);
    EXPECT_NEAR(alan.localScale().y, 30, 1e-3f);
    // The shift is 10 * 26.67 * 0.02 = 5.33, which puts the area's centre at about 6.33, on the
    // side the wind comes from.
    EXPECT_NEAR(alan.position().x, 1 + 10 * 26.6667f * 0.02f, 1e-3f);
    EXPECT_NEAR(alan.position().y, 0.5f, 1e-5f);
    EXPECT_EQ(alan.position().z, -10);
    ASSERT_FALSE(flakes(h).empty());
    SceneObject& f = *flakes(h)[0];
    EXPECT_NEAR(f.getComponent<WinterTekKar>()->ilkyeri.y, 0.5f + 15, 1e-3f) << "the top of the resized area";
    EXPECT_FLOAT_EQ(f.getComponent<WinterTekKar>()->sagsol, -0.02f);
    const Vec3 p = f.transform().position();
    h.steps(5);
    // Five steps of 0.02 account for the whole change in x: with wind a flake drifts in a straight
    // line, without the sine sway of the windless scene.
    EXPECT_NEAR(f.transform().position().x, p.x - 0.1f, 1e-4f);
    EXPECT_NEAR(f.transform().position().y, p.y - 0.1f, 1e-4f);

    // One frame and fifty more at 1/60 s make 0.85 s, and the five steps of 0.02 s add 0.1. Six
    // more frames bring it to 1.05 s, just past the second.
    h.frames(50);  // 0.95 s
    EXPECT_EQ(PhysicsWorld::current().gravity(), (Vec2{0, -9.81f}));
    h.frames(6);
    EXPECT_NEAR(PhysicsWorld::current().gravity().x, -0.02f * 9.81f, 1e-5f);
    EXPECT_FLOAT_EQ(PhysicsWorld::current().gravity().y, -9.81f);
}

// ---------------------------------------------------------------- decorations

TEST(Clouds, DriftLeftAndWrapPastTheLeftMarkerByTheirUnscaledWidth) {
    SceneryHarness h("bulut");
    h.frames(1);
    SceneObject& b1 = h.object("B1");
    SceneObject& b2 = h.object("B2");
    const float x0 = b2.transform().position().x;
    // B1's sprite is 2 wide, so it wraps once it is more than 1 left of the marker at -10,
    // whatever its scale of 3: at step 400 from -9.0025.
    b1.transform().setPosition({-9.0025f, 3, 2});
    h.steps(399);
    EXPECT_NEAR(b1.transform().position().x, -9.0025f - 399 * 0.005f, 1e-3f);
    EXPECT_NEAR(b2.transform().position().x, x0 - 399 * 0.005f, 1e-3f);
    h.steps(1);
    const Vec3 p = b1.transform().position();
    EXPECT_EQ(p.x, 10) << "comes back at the right marker";
    EXPECT_GE(p.y, 2);
    EXPECT_LE(p.y, 4);
    EXPECT_EQ(p.z, 2);
    EXPECT_NEAR(b2.transform().position().x, x0 - 400 * 0.005f, 1e-3f) << "the other goes on";
    std::set<float> heights;
    // Each round sets the cloud just past the limit, so a single step sends it back in and yields
    // a new height.
    for (int i = 0; i < 5; ++i) {
        b1.transform().setPosition({-11.004f, 3, 2});
        h.steps(1);
        heights.insert(b1.transform().position().y);
    }
    EXPECT_GT(heights.size(), 1u) << "re-entry heights vary";
}

TEST(Eyes, ThePupilLooksAtTheBallBeforeThePlayerWithinItsReach) {
    SceneryHarness h("goz");
    h.frames(1);
    SceneObject& pupil = *h.object("Bakan").transform().find("goz");
    const Vec3 eye{1, 1, 0};
    // The player is far: the pupil goes the eye's reach of 0.04 towards it.
    h.steps(1);
    Vec3 d = Vec3{10, 0, 0} - eye;
    // The offset is the direction to the player cut to a length of 0.04: (9, -1) is 9.055 long,
    // which puts the pupil at about (1.0398, 0.9956).
    Vec3 expect = eye + d * (0.04f / d.length());
    EXPECT_NEAR(pupil.transform().position().x, expect.x, 1e-5f);
    EXPECT_NEAR(pupil.transform().position().y, expect.y, 1e-5f);

    // A ball in the air wins over the player; closer than the reach, the difference is taken as it is.
    SceneObject& ball = *h.engine->create("Top");
    ball.tag = "KartopAktif";
    ball.transform().setPosition({1.01f, 1.02f, 0});
    // Read before the step, because the direction to the ball is measured from the pupil's present
    // place while the offset is laid from the eye's centre. Here it is about (-0.030, 0.024), some
    // 0.0385 long and so under the reach, and is not stretched to 0.04.
    const Vec3 before = pupil.transform().position();
    h.steps(1);
    expect = eye + (ball.transform().position() - before);
    EXPECT_NEAR(pupil.transform().position().x, expect.x, 1e-5f);
    EXPECT_NEAR(pupil.transform().position().y, expect.y, 1e-5f);

    // Nothing to look at: the pupil rests, and nothing goes wrong.
    ball.setActive(false);
    h.object("Oyuncu").setActive(false);
    const Vec3 rest = pupil.transform().position();
    h.steps(5);
    EXPECT_EQ(pupil.transform().position(), rest);
    EXPECT_EQ(h.errors(), 0);
}

TEST(Eyes, TurningPupilsSpinFiveDegreesAStepEitherWay) {
    SceneryHarness h("goz");
    h.frames(1);
    // The starting angles are read after the first frame, so any turning done in it does not count
    // towards the three steps.
    const float a0 = h.object("Donen").transform().find("goz")->transform().localRotation();
    const float b0 = h.object("TersDonen").transform().find("goz")->transform().localRotation();
    h.steps(3);
    EXPECT_FLOAT_EQ(h.object("Donen").transform().find("goz")->transform().localRotation(), a0 - 15);
    EXPECT_FLOAT_EQ(h.object("TersDonen").transform().find("goz")->transform().localRotation(), b0 + 15);
}

TEST(StarField, EachStarGetsItsOwnSizeAndTurnOnce) {
    SceneryHarness h("yildizlar");
    // No frame is run before the checks, so the sizes and turns must be in place as soon as the
    // scene is loaded.
    std::set<int> sizes;
    for (SceneObject* c : h.object("Gok").transform().children()) {
        const Transform& t = c->transform();
        // Children of another name keep the scale and rotation the scene gave them; only those
        // named "yildiz" are varied.
        if (c->name != "yildiz") {
            EXPECT_EQ(t.localScale(), (Vec3{2, 2, 1}));
            EXPECT_EQ(t.localRotation(), 7);
            continue;
        }
        const int tenths = int(std::lround(t.localScale().x * 10));
        EXPECT_GE(tenths, 2);
        EXPECT_LE(tenths, 10);
        EXPECT_NEAR(t.localScale().x, tenths * 0.1f, 1e-6f);
        EXPECT_EQ(t.localScale().y, t.localScale().x);
        const float turn = t.localRotation() - 10;  // each star stood at 10 degrees
        // Turns are whole degrees, and small whole numbers are exact in a float, so plain equality
        // with the floor is enough.
        EXPECT_EQ(turn, std::floor(turn));
        EXPECT_GE(turn, 0);
        EXPECT_LE(turn, 179);
        sizes.insert(tenths);
    }
    // Nine sizes are possible, 0.2 to 1.0 in tenths; at least five different ones must turn up,
    // which one size shared by all the stars would fail.
    EXPECT_GT(sizes.size(), 4u);
    const Vec3 s = h.object("Gok").transform().children()[0]->transform().localScale();
    h.frames(30);
    EXPECT_EQ(h.object("Gok").transform().children()[0]->transform().localScale(), s) << "once, on creation";
}

}  // namespace
