// The menus against the game's own scenes and templates: the main menu and its exit dialog, the
// level's pause, win and lose buttons, the level select's strip and camera, the intro's digits,
// the panel frames and the two-frame decorations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/menus/MenuHarness.h"
#include "game/ads/AdsCenter.h"
#include "game/level/KontrolerSc.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

using namespace menutest;
using ::testing::ElementsAre;

namespace {

constexpr auto B = TouchPhase::Began, Mv = TouchPhase::Moved, E = TouchPhase::Ended;

// ------------------------------------------------------------------ main menu

// The shipped main menu, with every scene its buttons load standing by.
struct MainMenu {
    MenuGame g;
    // The stored values go into the settings before start(), because the scene takes them up as it
    // starts: a stored Sesvar of 2 must already have picked the icon when a test first looks.
    explicit MainMenu(std::vector<std::pair<std::string, int>> stored = {}) {
        // A load of an unknown scene logs an error and leaves the current scene running, so the
        // scenes the buttons ask for are registered before the menu starts.
        for (const char* s : {"Hikaye1", "LevelSec", "level1", "level3", "level9"}) g.scene(s);
        for (auto& [k, v] : stored) g.settings.setInt(k, v);
        g.start("AnaMenu");
    }
    // Expected addresses are read from the links resource itself, so a changed address there needs
    // no change in the tests. The key must exist, since the value is converted to a string at
    // once.
    std::string link(const char* key) const { return g.resources.readJson("", "links")[key].get<std::string>(); }
    bool shown(const std::string& path) const { return g.at(path) != nullptr; }
    // What a gesture did, in words.
    std::string outcome(bool dialogBefore) const {
        std::vector<std::string> did;
        if (g.engine->sceneName() != "AnaMenu") did.push_back("scene " + g.engine->sceneName());
        for (auto& e : g.events({{"ev", "link"}})) did.push_back("link " + e["url"].get<std::string>());
        if (g.engine->quitRequested()) did.push_back("quit");
        // The dialog flag is static and stays set while the dialog is open, so only a change from
        // its state before the gesture counts as something the gesture did.
        if (KontrolerMain::RenderAktif != dialogBefore) did.push_back(KontrolerMain::RenderAktif ? "dialog" : "no dialog");
        for (auto& e : g.events({{"ev", "store"}, {"key", "Sesvar"}})) did.push_back("Sesvar " + e["value"].dump());
        std::string s;
        for (auto& d : did) s += (s.empty() ? "" : ", ") + d;
        return s.empty() ? "nothing" : s;
    }
};

// Each case gets a fresh menu, as outcome() reads the whole event log. Nine rows run with the
// dialog closed and open, and the dialog's own two buttons only with it open, which makes 20
// menus. With the dialog open, "ses" is the one outside button that still acts.
TEST(MainMenu, ButtonsActByNameAndMostWaitBehindTheExitDialog) {
    struct Row {
        const char* button;
        std::string closed, open;  // what a tap does with the dialog closed / open
    };
    MainMenu links;
    const std::string other = "link " + links.link("otherGame");
    const std::vector<Row> rows = {
        {"exit", "dialog", "nothing"},
        {"video", "scene Hikaye1", "nothing"},
        {"levels", "scene LevelSec", "nothing"},
        {"play", "scene level1", "nothing"},
        {"others", other, "nothing"},
        {"kardesoyun", other, "nothing"},
        {"policy", "link " + links.link("privacyPolicy"), "nothing"},
        {"NoAds", "link " + links.link("developerPage"), "nothing"},
        {"ses", "Sesvar 2", "Sesvar 2"},
        {"MainKontroler/ExitMenu/no", "", "no dialog"},
        {"MainKontroler/ExitMenu/yes", "", "quit"},
    };
    for (const Row& r : rows)
        for (bool dialog : {false, true}) {
            // An empty "closed" text marks a button of the dialog itself, which cannot be tapped
            // while the dialog is hidden.
            if (!dialog && r.closed.empty()) continue;
            SCOPED_TRACE(std::string(r.button) + (dialog ? " with the dialog open" : ""));
            MainMenu m;
            if (dialog) {
                // The back key is taken up in the next frame, so one frame must run before the
                // dialog can be expected to be open.
                m.g.back();
                m.g.frames();
                ASSERT_TRUE(KontrolerMain::RenderAktif);
            }
            m.g.tap(m.g.where(r.button));
            EXPECT_EQ(m.outcome(dialog), dialog ? r.open : r.closed);
        }
}

TEST(MainMenu, BackKeyOpensTheDialogAtTheCameraAndNeverClosesIt) {
    MainMenu m;
    Ref<SceneObject> dialog = m.g.at("MainKontroler/ExitMenu");
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(KontrolerMain::RenderAktif);
    // Only x and y follow the camera. The dialog keeps its own z, so that is noted before the
    // first opening; taking the camera's -10 as well would fail the position check below.
    const float z = dialog->transform().position().z;
    // The second round presses back with the dialog already open: it must stay open and not toggle
    // shut. Putting the camera off the origin shows that the dialog is placed by the camera and
    // not at a fixed spot.
    for (int i = 0; i < 2; ++i) {
        Camera::main()->object().transform().setPosition({1.5f, -0.5f, -10});
        m.g.back();
        m.g.frames();
        EXPECT_TRUE(dialog->activeSelf());
        EXPECT_TRUE(KontrolerMain::RenderAktif);
        EXPECT_EQ(dialog->transform().position(), (Vec3{1.5f, -0.5f, z}));
    }
}

TEST(MainMenu, YesDestroysTheBannerBeforeQuitting) {
    MainMenu m;
    // Without an ad manager no banner events would be logged and the counts below would say
    // nothing about the quit button, so the test stops here if there is none.
    ASSERT_TRUE(AdsCenter::instance) << "the main menu holds the ad manager";
    EXPECT_EQ(m.g.count({{"ev", "ad"}, {"op", "banner_show"}}) > 0, true);
    m.g.back();
    m.g.frames();
    m.g.tap(m.g.where("MainKontroler/ExitMenu/yes"));
    EXPECT_EQ(m.g.count({{"ev", "ad"}, {"op", "banner_destroy"}}), 1);
    EXPECT_TRUE(m.g.engine->quitRequested());
}

TEST(MainMenu, PlayContinuesFromTheLastLevelUnfrozen) {
    struct Row {
        std::vector<std::pair<std::string, int>> stored;
        const char* scene;
    };
    // With nothing stored the game begins at level1, which is also what a stored 1 gives; a stored
    // 3 shows that the number really picks the scene.
    for (const Row& r : {Row{{}, "level1"}, Row{{{"KaldigimLevel", 1}}, "level1"}, Row{{{"KaldigimLevel", 3}}, "level3"}}) {
        SCOPED_TRACE(r.scene);
        MainMenu m(r.stored);
        // These values stand for a level left in the middle. Pause flag and star count are static
        // and outlive a scene change, so "play" has to reset them itself; starting from
        // non-default values makes a forgotten reset visible.
        m.g.engine->time().timeScale = 0.5f;
        KontrolerSc::GamePaused = true;
        KontrolerSc::ToplamYildiz = 4;
        m.g.tap(m.g.where("play"));
        EXPECT_EQ(m.g.engine->sceneName(), r.scene);
        EXPECT_EQ(m.g.engine->time().timeScale, 1);
        EXPECT_FALSE(KontrolerSc::GamePaused);
        EXPECT_EQ(KontrolerSc::ToplamYildiz, 0);
    }
}

TEST(MainMenu, StoredSoundSettingPicksTheIconAndTheFlag) {
    // Only a stored 2 means sound off. The values 1, 0 and even an unexpected 7 leave it on, so
    // the flag depends on "not 2" and not on "equal to 1".
    for (int stored : {2, 1, 0, 7}) {
        SCOPED_TRACE(stored);
        MainMenu m({{"Sesvar", stored}});
        const bool on = stored != 2;
        EXPECT_EQ(KontrolerSc::SesAcik, on);
        EXPECT_EQ(m.g.at("ses/acik")->activeSelf(), on);
        EXPECT_EQ(m.g.at("ses/kapali")->activeSelf(), !on) << "exactly one icon shows";
    }
}

TEST(MainMenu, SoundSwitchStoresAndSavesAtOnce) {
    MainMenu m;
    m.g.tap(m.g.where("ses"));
    m.g.tap(m.g.where("ses"));
    std::vector<std::string> seen;
    // The unfiltered log is walked so that stores and saves keep their order relative to each
    // other. The frame number in the text proves that each save falls in the same frame as the
    // store before it.
    for (auto& e : m.g.events({})) {
        if (e["ev"] == "store" && e["key"] == "Sesvar") seen.push_back("Sesvar " + e["value"].dump() + " @" + e["frame"].dump());
        if (e["ev"] == "save") seen.push_back("save @" + e["frame"].dump());
    }
    // Tap lifts land in frames 3 and 5 (the scene's first frame is 1).
    EXPECT_THAT(seen, ElementsAre("Sesvar 2 @3", "save @3", "Sesvar 1 @5", "save @5"));
    EXPECT_TRUE(KontrolerSc::SesAcik);
    EXPECT_TRUE(m.g.at("ses/acik")->activeSelf());
    EXPECT_FALSE(m.g.at("ses/kapali")->activeSelf());

    m.g.tap(m.g.where("ses"));
    ASSERT_TRUE(m.g.settings.waitForWrites());  // the store's writer thread has it on the disk
    // A second Settings object reads the file afresh, so the value cannot come from the first
    // one's memory. The three taps went 2, 1, 2, which is why 2 is expected.
    Settings reread(m.g.settings.file());
    EXPECT_EQ(reread.getInt("Sesvar"), 2) << "the choice is on disk before anything else happens";
}

TEST(MainMenu, LinkButtonsOpenOnlyWebAddresses) {
    MenuGame g;
    // A test's own link settings that point somewhere other than the web.
    std::ofstream(g.root.path / "links.json") << R"({"otherGame":"file:///etc/passwd","privacyPolicy":"https://x.example/p"})";
    // This small scene takes the name AnaMenu and holds just two buttons, three units apart so
    // that a tap hits one of them. "others" looks up otherGame, which is not a web address here,
    // and "NoAds" looks up developerPage, which the file above lacks.
    g.scene("AnaMenu", R"({"name":"others","components":[{"type":"CircleCollider2D","radius":0.5},{"type":"MainButton"}]},
        {"name":"NoAds","position":[3,0],"components":[{"type":"CircleCollider2D","radius":0.5},{"type":"MainButton"}]})");
    g.start("AnaMenu");
    // Counted after start(), so that errors from loading the scene are not mixed with the two that
    // the taps must add.
    const int errors = g.log.errorCount();
    g.tap({0, 0});
    g.tap({3, 0});
    EXPECT_EQ(g.count({{"ev", "link"}}), 0);
    EXPECT_EQ(g.log.errorCount(), errors + 2) << "a refused address and a missing one are each logged";
}

// ------------------------------------------------------------------ level menus

// A level of the shipped rig, with the level's overlays and their buttons.
struct LevelMenus {
    MenuGame g;
    explicit LevelMenus(const std::string& level, int balls = 3, std::vector<std::pair<std::string, int>> stored = {}) {
        g.kontrollerWithOverlays();
        for (const char* s : {"AnaMenu", "level1", "level9"}) g.scene(s);
        // The scene text is put together here so that the ball count can vary per test: "balls"
        // becomes TopSayisi. The stored settings follow before start(), as a stored RewardEkle has
        // to be in the count that the intro writes.
        g.scene(level, R"({"template":"TombikMain","name":"TombikMain","position":[-6,-2],
                "components":[{"type":"TombikMainSc","TopSayisi":)" + std::to_string(balls) + R"(}]},
            {"template":"Tombik","name":"Tombik","position":[-6,-2]},
            {"name":"Ledge","position":[3,-1],"scale":[5,0.5],"components":[{"type":"BoxCollider2D"}]},
            {"template":"BadGuy1","name":"Kotu1","position":[3,0]})");
        for (auto& [k, v] : stored) g.settings.setInt(k, v);
        g.start(level);
    }
    // The component is looked up afresh on each call, so the result fits the scene now running.
    // Don't keep the reference across a scene load. A scene without a Kontroller would be a null
    // dereference here.
    KontrolerSc& kontroller() { return *g.at("Kontroller")->getComponent<KontrolerSc>(); }
    bool shown(const std::string& path) { return g.at("Kontroller/" + path)->activeSelf(); }
    void tap(const std::string& path) { g.tap(g.where("Kontroller/" + path)); }
    // The digit objects under the intro, "t_D @A+X": D the digit, A the anchor it stands on
    // ("level" or "balls"), X its distance to the right of it.
    std::vector<std::string> digits() {
        // Anchors and digits are both children of OpenMenu, so their local positions can be
        // compared directly, whatever the menu's own place and scale are.
        const Vec3 level = g.at("Kontroller/OpenMenu/LeveladPos")->transform().localPosition();
        const Vec3 balls = g.at("Kontroller/OpenMenu/TopadPos")->transform().localPosition();
        std::vector<std::pair<float, std::string>> found;
        for (SceneObject* c : g.at("Kontroller/OpenMenu")->transform().children())
            if (c->name.rfind("t_", 0) == 0) {
                const Vec3 p = c->transform().localPosition();
                const bool onLevel = std::fabs(p.y - level.y) < 1e-4f && std::fabs(p.z - level.z) < 1e-4f;
                const bool onBalls = std::fabs(p.y - balls.y) < 1e-4f && std::fabs(p.z - balls.z) < 1e-4f;
                // A digit belongs to the anchor whose y and z it shares. One that matches neither
                // is measured from the balls anchor but labelled "nowhere", so the comparison with
                // the expected list fails with a readable text.
                const Vec3 a = onLevel ? level : balls;
                char buf[64];
                std::snprintf(buf, sizeof buf, "%s @%s+%.1f", c->name.c_str(),
                              onLevel ? "level" : onBalls ? "balls" : "nowhere", p.x - a.x);
                // The sort key puts the ball digits before the level digits: adding 100 to a level
                // digit's x moves it behind them, as menu coordinates are far smaller than 100.
                // Within each group x gives the order from left to right.
                found.push_back({(onLevel ? 100.f : 0.f) + p.x, buf});
            }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }
};

TEST(LevelMenus, IntroStartPausePauseAgainAndContinue) {
    LevelMenus l("level5");
    // A level opens paused behind its intro. This must hold first, or the unpaused state after the
    // tap would prove nothing about the start button.
    ASSERT_TRUE(KontrolerSc::GamePaused);
    l.tap("OpenMenu/LevelBasla");
    EXPECT_FALSE(KontrolerSc::GamePaused);
    EXPECT_FALSE(l.shown("OpenMenu"));

    // The second tap comes while the pause menu is already open. Time must stay at 0, so the pause
    // button sets the pause and does not toggle it.
    for (int i = 0; i < 2; ++i) {
        l.tap("PauseButt");
        EXPECT_TRUE(l.shown("PauseMenu"));
        EXPECT_TRUE(l.kontroller().MenuAcik);
        EXPECT_EQ(l.g.engine->time().timeScale, 0) << "the pause button freezes the level, again and again";
    }
    l.tap("PauseMenu/continue");
    EXPECT_FALSE(l.shown("PauseMenu"));
    EXPECT_FALSE(KontrolerSc::GamePaused);
    EXPECT_EQ(l.g.engine->time().timeScale, 1);
    // The home button is not touched in this test, so its scale serves as the rest scale for
    // "continue", which must not stay at a pressed size when the menu is opened again.
    EXPECT_EQ(l.g.at("Kontroller/PauseMenu/continue")->transform().localScale().x,
              l.g.at("Kontroller/PauseMenu/home")->transform().localScale().x) << "back at rest scale";
}

// After the last regular level "next" goes on to the boss.
TEST(LevelMenus, NextLoadsTheFollowingBuiltLevelUnfrozen) {
    // The pairs cover the change from the unnumbered ilkLevel to level1, an ordinary step by one,
    // and the step from 98 to 99.
    for (auto [level, next] : {std::pair{"ilkLevel", "level1"}, {"level8", "level9"}, {"level98", "level99"}}) {
        SCOPED_TRACE(level);
        LevelMenus l(level);
        // In the numbered levels the intro is tapped away first, so the pause asserted below comes
        // from the win and not from the intro. ilkLevel is played without that tap.
        if (level != std::string("ilkLevel")) l.tap("OpenMenu/LevelBasla");
        // The win is called straight on the controller, with no need to play it out; the frame
        // after it brings up the menu.
        l.kontroller().OyunuKazandi();
        l.g.frames();
        ASSERT_TRUE(KontrolerSc::GamePaused);
        l.tap("NextMenu/next");
        EXPECT_EQ(l.g.engine->sceneName(), next);
        EXPECT_FALSE(KontrolerSc::GamePaused);
        EXPECT_EQ(l.g.engine->time().timeScale, 1);
    }
}

TEST(LevelMenus, NextAfterTheLastBuiltLevelKeepsThePlayerInTheWinMenu) {
    LevelMenus l("level160");
    l.tap("OpenMenu/LevelBasla");
    l.kontroller().OyunuKazandi();
    l.g.frames();
    // Taken after the win and just before the tap, so the final count shows that the missing
    // level161 is reported once and that nothing else goes wrong along with it.
    const int errors = l.g.log.errorCount();
    l.tap("NextMenu/next");
    EXPECT_EQ(l.g.engine->sceneName(), "level160");
    EXPECT_EQ(l.g.count({{"ev", "error"}, {"text", "scene not found: \"level161\""}}), 1);
    EXPECT_EQ(l.g.log.errorCount(), errors + 1);
    EXPECT_TRUE(KontrolerSc::GamePaused) << "aiming stays blocked behind the win menu";
    EXPECT_TRUE(l.shown("NextMenu"));
}

TEST(LevelMenus, HomeAndReplyLeaveUnfrozen) {
    for (auto [button, scene] : {std::pair{"PauseMenu/home", "AnaMenu"}, {"PauseMenu/reply", "level5"}}) {
        SCOPED_TRACE(button);
        LevelMenus l("level5");
        l.tap("PauseButt");
        ASSERT_EQ(l.g.engine->time().timeScale, 0);
        l.tap(button);
        // The scene name alone cannot show a reply, as it is level5 before and after. The log has
        // one scene event per load: level5 counts 2, the start and the reply, while AnaMenu is
        // loaded once.
        EXPECT_EQ(l.g.count({{"ev", "scene"}, {"name", scene}}), scene == std::string("level5") ? 2 : 1);
        EXPECT_EQ(l.g.engine->time().timeScale, 1);
    }
}

TEST(LevelMenus, SoundSwitchStopsAndRestartsTheMusic) {
    LevelMenus l("level5");
    l.tap("PauseButt");
    // Music may already have been started by the level, so the plays are counted from here and the
    // second switch must add exactly one. Stops are counted from the start of the run and must
    // come to 1.
    const int plays = l.g.count({{"ev", "music"}, {"op", "play"}});
    l.tap("PauseMenu/ses");
    EXPECT_FALSE(KontrolerSc::SesAcik);
    EXPECT_FALSE(l.shown("PauseMenu/ses/acik"));
    EXPECT_TRUE(l.shown("PauseMenu/ses/kapali"));
    EXPECT_EQ(l.g.count({{"ev", "music"}, {"op", "stop"}}), 1);
    l.tap("PauseMenu/ses");
    EXPECT_TRUE(KontrolerSc::SesAcik);
    EXPECT_TRUE(l.shown("PauseMenu/ses/acik"));
    EXPECT_FALSE(l.shown("PauseMenu/ses/kapali"));
    EXPECT_EQ(l.g.count({{"ev", "music"}, {"op", "play"}}), plays + 1);
    std::vector<std::string> writes;
    // Keeps stores and saves in the order they happened, so that a save missing after either
    // switch, or made before its store, shows up.
    for (auto& e : l.g.events({}))
        if ((e["ev"] == "store" && e["key"] == "Sesvar") || e["ev"] == "save")
            writes.push_back(e["ev"] == "save" ? "save" : "Sesvar " + e["value"].dump());
    EXPECT_THAT(writes, ElementsAre("Sesvar 2", "save", "Sesvar 1", "save"));
    EXPECT_EQ(l.g.engine->time().timeScale, 0) << "the switch leaves the pause alone";
}

TEST(LevelMenus, VideoButtonNeverPromisesAVideoThatIsNotThere) {
    LevelMenus l("level5");
    l.kontroller().OyunuKaybetti();
    l.g.frames();
    // Whether an ad is loaded depends on the ad manager, which may also be absent, and that counts
    // as not ready. The test therefore fixes no value and demands that the icon and the rotater
    // match that state and never show together.
    const bool ready = AdsCenter::instance && AdsCenter::instance->isRewardLoaded();
    EXPECT_EQ(l.shown("LostMenu/reeklamizle/ikon"), ready);
    EXPECT_EQ(l.shown("LostMenu/reeklamizle/rotater"), !ready);
}

TEST(LevelMenus, IntroWritesLevelAndBallsInDigits) {
    struct Row {
        const char* level;
        int balls;
        std::vector<std::pair<std::string, int>> stored;
        std::vector<std::string> digits;  // balls first, then the level, each left to right
    };
    // Digits stand 0.4 apart from their anchor rightwards, so level100 is written at 0.0, 0.4 and
    // 0.8. Zero balls still gets its digit. With 3 balls and a stored bonus of 10 the intro shows
    // 13, and ilkLevel writes no digits at all.
    const std::vector<Row> rows = {
        {"level9", 12, {}, {"t_1 @balls+0.0", "t_2 @balls+0.4", "t_9 @level+0.0"}},
        {"level100", 0, {}, {"t_0 @balls+0.0", "t_1 @level+0.0", "t_0 @level+0.4", "t_0 @level+0.8"}},
        // A rewarded bonus is in the count the intro shows.
        {"level4", 3, {{"RewardEkle", 10}}, {"t_1 @balls+0.0", "t_3 @balls+0.4", "t_4 @level+0.0"}},
        {"ilkLevel", 5, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        LevelMenus l(r.level, r.balls, r.stored);
        EXPECT_EQ(l.digits(), r.digits);
        for (SceneObject* c : l.g.at("Kontroller/OpenMenu")->transform().children())
            if (c->name.rfind("t_", 0) == 0) {
                EXPECT_EQ(c->transform().localScale(), (Vec3{0.6f, 0.6f, 0.6f}));
                EXPECT_EQ(c->getComponent<SpriteRenderer>()->sortingLayer, "Menuler");
                EXPECT_EQ(c->getComponent<SpriteRenderer>()->order, 255);
            }
    }
}

// ------------------------------------------------------------------ panel frames, decorations

TEST(MenuFrame, CornersOutsideThePanelAndEdgesAsLongAsItsSides) {
    // A 4 x 2 panel at the origin, standing in a menu of scale 1 and of scale 1.25.
    for (float menu : {1.f, 1.25f}) {
        SCOPED_TRACE(menu);
        MenuGame g;
        // The scales turn the panel sprite of 6 x 4 units into 4 x 2 in the world. Dividing by the
        // menu's scale cancels it: at 1.25 the x scale is 0.533, and 6 * 0.533 * 1.25 is 4 again.
        // The same positions can thus be expected for both menus.
        const float sx = 4.f / 6.f / menu, sy = 2.f / 4.f / menu;
        g.scene("Frame", R"({"name":"Menu","scale":[)" + std::to_string(menu) + "," + std::to_string(menu) +
                             R"(,1],"children":[{"name":"Panel","scale":[)" + std::to_string(sx) + "," + std::to_string(sy) +
                             R"(,1],"components":[{"type":"SpriteRenderer","sprite":"panel"},{"type":"MenuXsc"}]}]})");
        g.start("Frame");
        auto piece = [&](const char* n) { return g.at(std::string("Menu/") + n); };
        // The scales pass through the scene text with six decimals, so positions and sizes can
        // only be compared with a small tolerance.
        auto near = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
        // The corners are 0.4 units square: their centres stand 0.2 outside the panel's corners.
        for (auto [n, at] : {std::pair{"menu_solalt", Vec2{-2.2f, -1.2f}}, {"menu_sagalt", {2.2f, -1.2f}},
                             {"menu_solust", {-2.2f, 1.2f}}, {"menu_sagust", {2.2f, 1.2f}}, {"menu_alt", {0, -1.2f}},
                             {"menu_ust", {0, 1.2f}}, {"menu_sol", {-2.2f, 0}}, {"menu_sag", {2.2f, 0}}}) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(piece(n));
            EXPECT_TRUE(near(piece(n)->transform().position().xy(), at));
            SpriteRenderer& sr = *piece(n)->getComponent<SpriteRenderer>();
            EXPECT_EQ(sr.order, 300);
            EXPECT_EQ(sr.sortingLayer, "Menuler");
        }
        EXPECT_TRUE(near(piece("menu_alt")->getComponent<SpriteRenderer>()->bounds().size(), {4, 0.4f}));
        EXPECT_TRUE(near(piece("menu_sol")->getComponent<SpriteRenderer>()->bounds().size(), {0.4f, 2}));
        EXPECT_EQ(g.at("Menu/Panel")->getComponent<SpriteRenderer>()->order, 301);
    }
}

TEST(MenuFrame, SheetWithoutAllPiecesLeavesThePanelUnframed) {
    MenuGame g;
    g.scene("Frame", R"({"name":"Panel","components":[{"type":"SpriteRenderer","sprite":"panel"},
        {"type":"MenuXsc","Spriteismi":"digits"}]})");
    // Unlike in the tap tests, the count is taken before start(), because the frame is built, and
    // its failure logged, while the scene starts.
    const int errors = g.log.errorCount();
    g.start("Frame");
    EXPECT_EQ(g.log.errorCount(), errors + 1);
    // The panel is a root object, so pieces placed beside it would be root objects too. Finding
    // none named digit_0 shows that nothing from the wrong sheet was put up in place of a frame
    // piece.
    EXPECT_FALSE(g.at("digit_0"));
}

TEST(Decoration, TakesTurnsWithItsChildEveryThirdOfASecond) {
    MenuGame g;
    g.scene("Elo", R"({"name":"Elo","components":[{"type":"SpriteRenderer","sprite":"tombik"},{"type":"EloSc"}],
        "children":[{"name":"Elo2","components":[{"type":"SpriteRenderer","sprite":"tombik_kolsalla"}]}]})");
    g.start("Elo");
    EXPECT_FALSE(g.at("Elo/Elo2")->activeSelf());
    // Gains a letter only when the visible sprite changes, so 60 frames shrink to the order of
    // turns. The first turn shows A once more, which makes the first stretch longer: still A at
    // frame 35, B by 38, and A again before the end.
    std::string shown;
    for (int frame = 1; frame <= 60; ++frame) {
        const std::string now = g.at("Elo")->getComponent<SpriteRenderer>()->sprite->name == "tombik" ? "A" : "B";
        if (shown.empty() || shown.back() != now[0]) shown += now;
        if (frame == 35) {
            EXPECT_EQ(now, "A") << "the first turn shows its own sprite again";
        }
        if (frame == 38) {
            EXPECT_EQ(now, "B");
        }
        g.frames();
    }
    EXPECT_EQ(shown, "ABA");
}

// ------------------------------------------------------------------ level select

// The shipped level select at 1280 x 720: 72 pixels to the unit.
struct LevelSelect {
    MenuGame g;
    explicit LevelSelect(std::vector<std::pair<std::string, int>> stored = {}) {
        for (const char* s : {"level12", "AnaMenu"}) g.scene(s);
        for (auto& [k, v] : stored) g.settings.setInt(k, v);
        g.start("LevelSec");
        g.frames();  // the camera's first jump
    }
    Vec2 screenOf(const std::string& path) const { return Pointer::screen(g.where(path)); }
    float cameraX() const { return g.cameraPosition().x; }
    // A finger drag of dx pixels over `frames` moved frames, starting at a screen point.
    void drag(Vec2 from, float dx, int frames = 6, bool lift = true) {
        g.touchScreen(0, B, from);
        g.frames();
        for (int i = 1; i <= frames; ++i) {
            g.touchScreen(0, Mv, {from.x + dx * float(i) / float(frames), from.y});
            g.frames();
        }
        if (!lift) return;
        // The lift repeats the place of the last move, so it adds no travel of its own.
        g.touchScreen(0, E, {from.x + dx, from.y});
        g.frames();
    }
    std::vector<std::string> shownStars(const std::string& button) const {
        std::vector<std::string> out;
        for (SceneObject* c : g.at(button)->transform().children())
            if (c->name.rfind("yildiz_", 0) == 0 && c->activeSelf()) out.push_back(c->name);
        return out;
    }
};

TEST(LevelSelect, ButtonsShowTheirStarsAndTheTotal) {
    // A button shows three neighbouring stars of its six, starting at the number won plus one: 2
    // won gives 3 to 5, 3 won gives 4 to 6, none gives 1 to 3. The counter adds up the stored
    // values, 2 + 3 + 1 = 6.
    LevelSelect s({{"level7star", 2}, {"level3star", 3}, {"level20star", 1}});
    EXPECT_THAT(s.shownStars("level_7"), ElementsAre("yildiz_3", "yildiz_4", "yildiz_5"));
    EXPECT_THAT(s.shownStars("level_3"), ElementsAre("yildiz_4", "yildiz_5", "yildiz_6"));
    EXPECT_THAT(s.shownStars("level_20"), ElementsAre("yildiz_2", "yildiz_3", "yildiz_4"));
    EXPECT_THAT(s.shownStars("level_8"), ElementsAre("yildiz_1", "yildiz_2", "yildiz_3"));
    EXPECT_EQ(s.g.at("Main Camera/YildizSayac/sayar")->getComponent<TextLabel>()->text, "6 Stars");
    EXPECT_FALSE(s.g.engine->find("yildizlar")) << "the reward display waits for 100 stars";
    for (int n = 1; n <= 100; ++n)
        EXPECT_FALSE(s.g.at("level_" + std::to_string(n) + "/levelkilit")->activeSelf()) << "every level is open: " << n;
}

// The button to play next (the stored "sonLevel", or the first with nothing won) stands out.
TEST(LevelSelect, TheLevelToPlayNextStandsOut) {
    for (auto [stored, next] : {std::pair{0, 1}, {1, 1}, {15, 15}, {64, 64}}) {
        SCOPED_TRACE(stored);
        LevelSelect s({{"sonLevel", stored}});
        auto look = [&](int n) {
            const std::string b = "level_" + std::to_string(n);
            return std::pair{s.g.at(b)->transform().localScale().x, s.g.at(b + "/Zemin")->getComponent<SpriteRenderer>()->color};
        };
        // The reference has to be a button that does not stand out: the first one, or the second
        // when the first is the level to play next.
        const auto [restScale, restColor] = look(next == 1 ? 2 : 1);
        const auto [scale, color] = look(next);
        EXPECT_GT(scale, restScale * 1.1f);
        EXPECT_NE(color, restColor);
        EXPECT_EQ(look(next + 1).second, restColor) << "only the one";
    }
}

TEST(LevelSelect, NumbersAreCentredAndShrinkWithMoreDigits) {
    LevelSelect s;
    struct Digit {
        std::string name;
        float x, scale;
    };
    auto digits = [&](const std::string& button) {
        std::vector<Digit> out;
        for (SceneObject* c : s.g.at(button)->transform().children())
            if (c->name.rfind("t_", 0) == 0) {
                EXPECT_FLOAT_EQ(c->transform().localPosition().y, 0.45f);
                EXPECT_EQ(c->getComponent<SpriteRenderer>()->sortingLayer, "ForeGround");
                out.push_back({c->name, c->transform().localPosition().x, c->transform().localScale().x});
            }
        return out;
    };
    auto d7 = digits("level_7"), d12 = digits("level_12"), d100 = digits("level_100");
    // The sizes are asserted before the digits are indexed, so a missing digit ends the test
    // instead of reading past the vector. Positions are symmetrical about 0, with the middle one
    // of three exactly there.
    ASSERT_EQ(d7.size(), 1u);
    EXPECT_EQ(d7[0].name, "t_7");
    EXPECT_FLOAT_EQ(d7[0].x, 0);
    ASSERT_EQ(d12.size(), 2u);
    EXPECT_EQ(d12[0].name + d12[1].name, "t_1t_2");
    EXPECT_FLOAT_EQ(d12[0].x, -0.35f);
    EXPECT_FLOAT_EQ(d12[1].x, 0.35f);
    EXPECT_FLOAT_EQ(d12[0].scale, 0.9f);
    ASSERT_EQ(d100.size(), 3u);
    EXPECT_FLOAT_EQ(d100[0].x, -0.47f);
    EXPECT_FLOAT_EQ(d100[1].x, 0);
    EXPECT_FLOAT_EQ(d100[2].x, 0.47f);
    EXPECT_FLOAT_EQ(d100[2].scale, 0.7f);
}

TEST(LevelSelect, TapLoadsTheLevelAndAScrollDoesNot) {
    struct Row {
        float travel;  // pixels the finger moves between press and lift
        bool loads;
    };
    // 0.5 world units are 36 pixels.
    for (Row r : {Row{0, true}, {30, true}, {-30, true}, {40, false}, {300, false}}) {
        SCOPED_TRACE(r.travel);
        LevelSelect s;
        s.drag(s.screenOf("level_12"), r.travel, 3);
        EXPECT_EQ(s.g.engine->sceneName(), r.loads ? "level12" : "LevelSec");
    }
}

TEST(LevelSelect, DragFollowsTheFingerAndALongOneGlidesOn) {
    struct Row {
        float pixels;
        float glideTo;  // camera x at rest after the lift
    };
    // Dragging left by d units moves the camera right by d; past 2 units it glides on by d / 2.
    for (Row r : {Row{-144, 2}, {-216, 4.5f}, {216, -4.5f}}) {
        SCOPED_TRACE(r.pixels);
        LevelSelect s;
        s.drag({640, 300}, r.pixels, 6, false);
        EXPECT_NEAR(s.cameraX(), -r.pixels / 72, 1e-3);
        EXPECT_NEAR(s.g.cameraPosition().y, -1.85f, 1e-4);
        s.g.touchScreen(0, E, {640 + r.pixels, 300});
        s.g.frames(240);
        EXPECT_NEAR(s.cameraX(), r.glideTo, 1e-2);
    }
}

TEST(LevelSelect, GlideTargetOnOrPastABoundStaysPut) {
    LevelSelect s;
    // Dragging right by 6 units leaves the camera at -6; gliding on would pass SolSinir (-7.75).
    s.drag({640, 300}, 432, 6);
    s.g.frames(120);
    // Half of 6 more would end at -9. The glide is dropped as a whole and not shortened to end at
    // the bound, so the camera stays at -6.
    EXPECT_NEAR(s.cameraX(), -6, 1e-3);
}

TEST(LevelSelect, PressDuringAGlideStopsIt) {
    LevelSelect s;
    s.drag({640, 300}, -216, 6);
    s.g.frames(10);
    const float caught = s.cameraX();
    // The two limits make sure the glide from 3 to 4.5 was really caught on its way; otherwise a
    // camera already at rest would pass the check below.
    ASSERT_GT(caught, 3.1f);
    ASSERT_LT(caught, 4.4f);
    s.g.touchScreen(0, B, {640, 300});
    s.g.frames(30);
    EXPECT_FLOAT_EQ(s.cameraX(), caught);
}

TEST(LevelSelect, TouchDragPassesTheBoundsAndPointerDragStopsAtThem) {
    {
        // The inner scope ends this game before the mouse one starts, so the two never run side by
        // side.
        LevelSelect touch;
        touch.drag({640, 300}, 720, 6, false);  // 10 units right: the camera to -10, past SolSinir
        EXPECT_NEAR(touch.cameraX(), -10, 1e-3);
    }
    LevelSelect mouse;
    mouse.g.mouseScreen({640, 300}, 1);
    mouse.g.frames();
    for (int i = 1; i <= 10; ++i) {
        mouse.g.mouseScreen({640 + 72.f * float(i), 300});
        mouse.g.frames();
    }
    // The camera moves one unit a frame. The step to -8 would pass -7.75 and is refused as a
    // whole, so it rests at -7 and is not moved up to the bound itself.
    EXPECT_NEAR(mouse.cameraX(), -7, 1e-3) << "the last place inside the bounds";
}

TEST(LevelSelect, OpensAtTheFurthestLevelReached) {
    // Level 15 opens at -7.7 + 17.5 = 9.8. A stored 0, 1 or 101, the last being past the hundred
    // buttons checked above, opens at 0.
    for (auto [stored, x] : {std::pair{0, 0.f}, {1, 0.f}, {15, -7.7f + 2.5f * 7}, {101, 0.f}}) {
        SCOPED_TRACE(stored);
        LevelSelect s({{"sonLevel", stored}});
        EXPECT_FLOAT_EQ(s.cameraX(), x);
        EXPECT_FLOAT_EQ(s.g.cameraPosition().y, -1.85f);
    }
}

}  // namespace
