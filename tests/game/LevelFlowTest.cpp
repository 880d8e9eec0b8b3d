// The level flow against the game's own content: the controller and its overlays, the level
// state and its win sequence, the star rating and the stored progress, the level select's strip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/GameRegistration.h"
#include "game/level/DaireOk.h"
#include "game/level/KontrolerSc.h"
#include "game/level/LevelKontrol.h"
#include "game/level/NextMenuSc.h"
#include "game/level/TombikMainSc.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/TextLabel.h"
#include "support/EngineFixture.h"

using namespace tb;
using tbtest::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Presses the back key in the frames it is told to.
struct BackKey : InputSource {
    // One-shot request: poll() clears it after use, so one press can't carry over into the next
    // frame.
    bool pressNext = false;
    void poll(Input& in, long) override {
        if (pressNext) in.pressBack();
        pressNext = false;
    }
};

// The real game's content and art behind a folder of scenes the test writes, so each test
// names its scene as the game would ("level5", "ilkLevel") and builds it from the shipped
// templates.
struct FlowGame {
    // The test's own folder comes first among the content roots, ahead of the shipped content and
    // art. The settings file sits in a fresh temporary folder, so each FlowGame starts with no
    // stored progress unless the test seeds it.
    explicit FlowGame(int width = 1280, int height = 720)
        : resources({scenesRoot.path, TOMBIK_CONTENT_DIR, TOMBIK_ART_DIR}), settings(data.path / "settings.json") {
        registerPhysicsComponents();
        registerRenderComponents();
        registerAudioComponents();
        registerGameComponents();
        std::filesystem::create_directories(scenesRoot.path / "scenes");
        // The sink is set before the engine is built, so count() also sees the events of engine
        // set-up and of every later frame.
        trace.setSink(&traceOut);
        log.setQuiet(true);
        EngineConfig cfg;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        engine = std::make_unique<Engine>(resources, settings, input, log, cfg);
        physics = std::make_unique<PhysicsWorld>(*engine);
        // The engine is handed the address of a member, so keys has to outlive it; the destructor
        // resets the engine before the members go.
        engine->setInputSource(&keys);
        addLevelFlags(*engine);
        // What the project's own settings cost is not this scene's doing.
        baseErrors = log.errorCount();
    }
    // The physics world was built on the engine and so goes first. Both go while the settings,
    // input and log they were given are still alive.
    ~FlowGame() {
        physics.reset();
        engine.reset();
    }

    // A scene with a main camera of the given size and the given objects (JSON array text).
    void scene(const std::string& name, const std::string& objects, float cameraSize = 5) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before start() reads it. The comma is written only when there are objects, so
        // an empty text still gives valid JSON with just the camera.
        std::ofstream(scenesRoot.path / "scenes" / (name + ".json"))
            << R"({"objects":[{"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],)"
            << R"("components":[{"type":"Camera","orthographicSize":)" << cameraSize << "}]}"
            << (objects.empty() ? "" : ",") << objects << "]}";
    }
    // Loads the scene and runs its first frame, so every start has run.
    void start(const std::string& name) {
        // A failed ASSERT leaves start() but not the test that called it, so the checks after a
        // failed load still run. The content error in the message is then the one to read first.
        ASSERT_TRUE(engine->loadSceneNow(name)) << engine->contentError();
        frames(1);
    }
    // Fixed steps of 1/60 s, independent of the real clock, make the timed sequences land on the
    // same frame in every run.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->tick(1.f / 60.f);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 2.5 s is 150 frames, and a
    // product that lands just under a whole number loses none.
    void seconds(float s) { frames(int(s * 60.f + 0.5f)); }
    // Sends the press through the input source, as a player's would come, and runs the frame that
    // handles it, so the result can be checked on return.
    void back() {
        keys.pressNext = true;
        frames(1);
    }

    // Paths are taken below Kontroller, which the scene texts here don't contain: it is made when
    // the level rig starts. Call this only after start() on a scene with the rig.
    Ref<SceneObject> at(const std::string& path) const {
        auto k = engine->find("Kontroller");
        return path.empty() ? k : k->transform().find(path);
    }
    KontrolerSc& kontroller() const { return *at("")->getComponent<KontrolerSc>(); }
    // Reads the object's own active flag, not that of its parents.
    bool shown(const std::string& path) const { return at(path)->activeSelf(); }
    // Which overlays are up, as "intro pause lost won" with the missing ones left out.
    std::string overlays() const {
        std::string s;
        // The order of this list fixes the order of the words, which the tests compare as one
        // string.
        for (auto [name, word] : {std::pair{"OpenMenu", "intro"}, {"PauseMenu", "pause"}, {"LostMenu", "lost"},
                                  {"NextMenu", "won"}})
            if (shown(name)) s += (s.empty() ? "" : " ") + std::string(word);
        return s;
    }
    // Trace events that carry every field of the pattern.
    int count(const nlohmann::json& pattern) const {
        // The trace holds one JSON object per line and is parsed afresh from the beginning, so
        // counts are totals since the FlowGame was built, not since the last call.
        std::istringstream in(traceOut.str());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            const auto ev = nlohmann::json::parse(line);
            bool all = true;
            // The contains() test has to come before the lookup: ev is const, and reading a
            // missing key of a const JSON object is undefined behaviour.
            for (auto& [k, v] : pattern.items()) all = all && ev.contains(k) && ev[k] == v;
            n += all;
        }
        return n;
    }
    int sounds(const std::string& clip) const { return count({{"ev", "sound"}, {"clip", clip}}); }
    int ads(const std::string& op) const { return count({{"ev", "ad"}, {"op", op}}); }
    // Counts from the baseline taken at the end of the constructor, so errors from set-up are left
    // out and a clean scene gives 0.
    int errors() const { return log.errorCount() - baseErrors; }
    std::string traceText() const { return traceOut.str(); }

    // Members are built in this order and destroyed in reverse. The folders come before the
    // resources and settings that use their paths, the trace before the log that writes to it, and
    // the engine and physics last.
    TempDir scenesRoot, data;
    std::ostringstream traceOut;
    Trace trace;
    Log log{trace};
    Resources resources;
    Settings settings;
    Input input;
    BackKey keys;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    int baseErrors = 0;
};

// The shipped throwing rig and hero, two bad guys on a ledge, and the ad manager.
std::string rig(int balls, int badGuys = 2) {
    // Returns objects separated by commas but without the surrounding brackets, as scene() expects
    // them.
    std::string s = R"({"name":"Ads","components":[{"type":"AdsCenter"}]},
        {"template":"TombikMain","name":"TombikMain","position":[-6,-2],
         "components":[{"type":"TombikMainSc","TopSayisi":)" + std::to_string(balls) + R"(}]},
        {"template":"Tombik","name":"Tombik","position":[-6,-2]},
        {"name":"Ledge","position":[3,-1],"scale":[5,0.5],"components":[{"type":"BoxCollider2D"}]})";
    // Bad guys are named Kotu1, Kotu2 and so on, the names knockOut() looks up, and stand 1 apart:
    // Kotu1 at x 2.5, Kotu2 at x 3.5. With badGuys 0 the loop adds none.
    for (int i = 1; i <= badGuys; ++i)
        s += R"(,{"template":"BadGuy1","name":"Kotu)" + std::to_string(i) + R"(","position":[)" +
             std::to_string(1.5 + i) + ",0]}";
    return s;
}

// The controller's flags are static and outlive a FlowGame. They are reset before and after each
// test, so that no test sees the sound, pause or star values another one left.
struct Flags : ::testing::Test {
    void SetUp() override {
        KontrolerSc::SesAcik = true;
        KontrolerSc::GamePaused = false;
        KontrolerSc::ToplamYildiz = 0;
    }
    void TearDown() override { SetUp(); }
};

// ------------------------------------------------------------------ level controller

using Controller = Flags;

TEST_F(Controller, StartShowsTheIntroPausesAimingAndRemembersTheLevel) {
    FlowGame g;
    g.scene("level12", rig(3));
    // This star count and the time scale below stand for what an earlier level left behind. Both
    // are set before the start, which has to bring them back to 0 and 1.
    KontrolerSc::ToplamYildiz = 4;
    g.engine->time().timeScale = 0.5f;
    g.start("level12");

    EXPECT_EQ(g.overlays(), "intro");
    EXPECT_TRUE(KontrolerSc::GamePaused);
    // The intro pauses the game without counting as an open menu, so MenuAcik and GamePaused
    // differ here.
    EXPECT_FALSE(g.kontroller().MenuAcik);
    EXPECT_EQ(KontrolerSc::ToplamYildiz, 0);
    EXPECT_EQ(g.engine->time().timeScale, 1);
    EXPECT_EQ(g.settings.getInt("KaldigimLevel"), 12);
    EXPECT_EQ(g.count({{"ev", "music"}, {"op", "play"}, {"clip", "muzik"}}), 1);
    // A camera larger than 4 shows the three end menus larger; the intro keeps its own size.
    EXPECT_EQ(g.at("PauseMenu")->transform().localScale(), (Vec3{1.25f, 1.25f, 1.25f}));
    EXPECT_EQ(g.at("NextMenu")->transform().localScale(), (Vec3{1.25f, 1.25f, 1.25f}));
    EXPECT_EQ(g.at("LostMenu")->transform().localScale(), (Vec3{1.25f, 1.25f, 1.25f}));
    EXPECT_EQ(g.errors(), 0) << g.traceText();
}

TEST_F(Controller, FirstLevelStartsAtOnceAndStoresNoLevel) {
    FlowGame g;
    g.scene("ilkLevel", rig(3));
    g.start("ilkLevel");
    EXPECT_EQ(g.overlays(), "");
    EXPECT_FALSE(KontrolerSc::GamePaused);
    EXPECT_FALSE(g.settings.hasKey("KaldigimLevel"));
}

// The intro depends on the scene not being ilkLevel, not on a number being found in its name; only
// the storing of the level needs the number.
TEST_F(Controller, SceneNameThatIsNoLevelNumberStoresNothingAndStillSetsUp) {
    FlowGame g;
    g.scene("levelBonus", rig(3));
    g.start("levelBonus");
    EXPECT_FALSE(g.settings.hasKey("KaldigimLevel"));
    EXPECT_EQ(g.overlays(), "intro");
    EXPECT_THAT(g.traceText(), Not(HasSubstr("KontrolerSc"))) << "the controller starts without a fault";
}

TEST_F(Controller, OverlaysFollowTheirStateMachine) {
    // Each step: "dondur" (back key), "devam", "kazandi", "kaybetti"; then the overlays shown.
    struct Case {
        std::vector<std::string> steps;
        std::string overlays;
        bool menuAcik, paused;
    };
    // While play runs, the first end reached stays and a later one is ignored. When both are
    // reached behind the pause menu, the win is shown whichever came first. The back key changes
    // nothing while the pause menu or an end menu is up, yet over the intro it adds the pause
    // menu.
    const std::vector<Case> cases = {
        {{"devam"}, "", false, false},
        {{"dondur"}, "intro pause", true, true},
        {{"devam", "dondur", "devam"}, "", false, false},
        {{"devam", "kaybetti", "kazandi"}, "lost", true, true},
        {{"devam", "kazandi", "kaybetti"}, "won", true, true},
        {{"devam", "kazandi", "dondur"}, "won", true, true},
        {{"devam", "kaybetti", "dondur"}, "lost", true, true},
        {{"devam", "dondur", "dondur"}, "pause", true, true},
        // An end reached behind the pause menu opens as soon as play resumes.
        {{"devam", "dondur", "kazandi"}, "pause", true, true},
        {{"devam", "dondur", "kazandi", "devam"}, "won", true, true},
        {{"devam", "dondur", "kaybetti", "devam"}, "lost", true, true},
        {{"devam", "dondur", "kaybetti", "kazandi", "devam"}, "won", true, true},
        {{"devam", "dondur", "kazandi", "kaybetti", "devam"}, "won", true, true},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not per case, so the static flags are reset by
        // hand here.
        SetUp();
        FlowGame g;
        g.scene("level3", rig(3));
        g.start("level3");
        std::string all;
        for (const std::string& s : c.steps) {
            all += s + " ";
            // The pause goes through the real key path; the other steps call the controller
            // directly, and no frame is run after them.
            if (s == "dondur") g.back();
            if (s == "devam") g.kontroller().OyunDevam();
            if (s == "kazandi") g.kontroller().OyunuKazandi();
            if (s == "kaybetti") g.kontroller().OyunuKaybetti();
        }
        EXPECT_EQ(g.overlays(), c.overlays) << all;
        EXPECT_EQ(g.kontroller().MenuAcik, c.menuAcik) << all;
        EXPECT_EQ(KontrolerSc::GamePaused, c.paused) << all;
        // The loss sound belongs to the lose menu opening, not to the call: a loss reached behind
        // the pause menu and then overtaken by a win must stay silent.
        EXPECT_EQ(g.sounds("kaybetti"), c.overlays == "lost" ? 1 : 0) << all;
        EXPECT_EQ(g.errors(), 0) << all << g.traceText();
    }
}

// Pausing is a matter of the flags alone. Physics and timers go on behind the menu, which is why a
// level can still be won while it is up.
TEST_F(Controller, BackKeyPausesWithoutFreezingTime) {
    FlowGame g;
    g.scene("level3", rig(3));
    g.start("level3");
    g.kontroller().OyunDevam();
    g.back();
    EXPECT_EQ(g.overlays(), "pause");
    EXPECT_EQ(g.engine->time().timeScale, 1);
    // The overlay opens where the camera looks.
    auto cam = Camera::main();
    // The pause menu has already opened once at the origin, so the second opening shows that the
    // position is taken anew each time: x and y from the camera, z 0 instead of the camera's -10.
    cam->object().transform().setPosition({3, -1, -10});
    g.kontroller().OyunDevam();
    g.back();
    EXPECT_EQ(g.at("PauseMenu")->transform().position(), (Vec3{3, -1, 0}));
}

TEST_F(Controller, SoundOffPlaysNoEffectButTheMenusStillOpen) {
    FlowGame g;
    g.scene("level3", rig(3));
    // Has to be off before the start, since the music is asked for there and the test expects no
    // music event at all.
    KontrolerSc::SesAcik = false;
    g.start("level3");
    g.kontroller().OyunDevam();
    g.kontroller().OyunuKazandiSES();
    g.kontroller().SesVer(0);
    g.kontroller().OyunuKaybetti();
    EXPECT_EQ(g.overlays(), "lost");
    EXPECT_EQ(g.count({{"ev", "sound"}}), 0);
    EXPECT_EQ(g.count({{"ev", "music"}}), 0);

    // The same calls with sound on do play, which shows that the silence above came from the flag.
    // They play even with the lose menu up.
    KontrolerSc::SesAcik = true;
    g.kontroller().OyunuKazandiSES();
    g.kontroller().SesVer(6);
    EXPECT_EQ(g.sounds("kazandi"), 1);
    EXPECT_EQ(g.sounds("vurus2"), 1);
}

TEST_F(Controller, SoundIndexWithoutAClipIsOneErrorAndTheCallerGoesOn) {
    FlowGame g;
    g.scene("level3", rig(3));
    g.start("level3");
    // Leaves indices 0 and 1 only. The calls with -1 and 4 then give one error each, which makes
    // up the 2 expected below.
    g.kontroller().Sesler.resize(2);
    g.kontroller().OyunDevam();
    g.kontroller().SesVer(-1);
    g.kontroller().OyunuKaybetti();  // its sound, index 4, is missing
    EXPECT_EQ(g.overlays(), "lost");
    EXPECT_EQ(g.errors(), 2);
    EXPECT_THAT(g.traceText(), HasSubstr("no sound 4"));
}

TEST_F(Controller, PauseButtonTakesACornerCellThatGrowsOnNarrowScreens) {
    struct Case {
        int w, h;
        float divisor;
    };
    // The widths sit on both sides of each limit: below 400 the view width is divided by 6, from
    // 400 to 699 by 8, and from 700 by 10.
    for (Case c : {Case{399, 300, 6}, Case{400, 300, 8}, Case{699, 400, 8}, Case{700, 400, 10}, Case{1280, 720, 10}}) {
        FlowGame g(c.w, c.h);
        g.scene("level3", rig(3));
        g.start("level3");
        // The camera size 5 is half the view height, so half the width is 5 times the aspect
        // ratio.
        const float halfW = 5.f * float(c.w) / float(c.h);
        // The side of the corner cell. At 1280x720 the view is 17.78 wide and the cell 1.778, so
        // the button has scale 0.853 and its centre, half a cell in from both edges, is at (8,
        // 4.11).
        const float u = 2 * halfW / c.divisor;
        const Transform& t = g.at("PauseButt")->transform();
        EXPECT_NEAR(t.localScale().x, 0.48f * u, 1e-4f) << c.w;
        EXPECT_NEAR(t.localScale().y, 0.48f * u, 1e-4f) << c.w;
        EXPECT_NEAR(t.position().x, halfW - 0.5f * u, 1e-4f) << c.w;
        EXPECT_NEAR(t.position().y, 5 - 0.5f * u, 1e-4f) << c.w;
    }
}

TEST_F(Controller, SmallCameraKeepsTheMenusAtTheirSize) {
    // The limit is exclusive: a size of exactly 4 keeps scale 1, and anything just above it
    // already gets 1.25.
    for (auto [size, scale] : {std::pair{4.f, 1.f}, {4.01f, 1.25f}}) {
        FlowGame g;
        g.scene("level3", rig(3), size);
        g.start("level3");
        EXPECT_FLOAT_EQ(g.at("PauseMenu")->transform().localScale().x, scale) << size;
    }
}

// ------------------------------------------------------------------ level state and outcome

using LevelState = Flags;

TombikMainSc& state(const FlowGame& g) { return *g.engine->find("TombikMain")->getComponent<TombikMainSc>(); }
std::string label(const FlowGame& g, const std::string& path) {
    return g.engine->find("TombikMain")->transform().find(path)->getComponent<TextLabel>()->text;
}
// Drops a bad guy through the floor border, the way a knocked-off one leaves.
void knockOut(FlowGame& g, const std::string& name) {
    // Moves the bad guy below the visible area directly instead of simulating a hit, so tests
    // don't depend on throws. Callers expect the win sound right after this call, so the frames
    // run here must be enough for the fall to be counted.
    g.engine->find(name)->transform().setPosition({3, -7.2f, 0});
    g.frames(2);
}

TEST_F(LevelState, StartMakesTheControllerAndFillsTheDisplay) {
    FlowGame g;
    g.scene("level12", rig(4));
    g.start("level12");
    auto k = g.engine->find("Kontroller");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(label(g, "Canvas/leveltxt"), "Level: 12");
    EXPECT_EQ(label(g, "Canvas/Image/TopText"), "4");
    EXPECT_FALSE(g.engine->find("TombikMain")->transform().find("Canvas/addtext")->activeSelf());
    EXPECT_EQ(PhysicsWorld::current().gravity(), (Vec2{0, -9.81f}));

    // The ball counter sits in the top-left corner, 0.7 of its size in from the edges.
    const Vec3 counter = g.engine->find("TombikMain")->transform().find("topsayar")->transform().position();
    EXPECT_NEAR(counter.x, -5 * 16.f / 9.f + 0.7f * 0.7f, 1e-3f);
    EXPECT_NEAR(counter.y, 5 - 0.7f * 0.7f, 1e-3f);
    auto marker = g.engine->find("KotuSay");
    ASSERT_TRUE(marker) << "the marker is detached to the scene root";
    EXPECT_EQ(marker->transform().parentObject(), nullptr);
    // The marker's position is a fraction of the view width, not a world position: 0.14 right of
    // the counter is 0.63 from the left edge, and 0.63 / 17.78 gives about 0.035.
    EXPECT_NEAR(marker->transform().position().x, (counter.x + 0.14f + 5 * 16.f / 9.f) / (10 * 16.f / 9.f), 1e-3f);
    EXPECT_EQ(g.engine->find("LevelSay")->transform().position(), (Vec3{0.5f, 0.98f, 0}));
    EXPECT_EQ(g.errors(), 0) << g.traceText();
}

TEST_F(LevelState, FirstLevelShowsNoLevelLabel) {
    FlowGame g;
    g.scene("ilkLevel", rig(3));
    g.start("ilkLevel");
    EXPECT_EQ(label(g, "Canvas/leveltxt"), "");
}

TEST_F(LevelState, SpendingBallsCountsDownToMinusOneWhileTheLabelStopsAtZero) {
    FlowGame g;
    g.scene("level5", rig(2));
    g.start("level5");
    TombikMainSc& s = state(g);
    // Columns are the returned value, the count left and the label. TopAzalt() returns the count
    // from before the call, so a caller with no ball left gets 0 while the stored count goes to
    // -1.
    const std::vector<std::tuple<int, int, std::string>> want = {{2, 1, "1"}, {1, 0, "0"}, {0, -1, "0"}};
    for (auto [returned, left, shown] : want) {
        EXPECT_EQ(s.TopAzalt(), returned);
        EXPECT_EQ(s.TopSayisi, left);
        EXPECT_EQ(label(g, "Canvas/Image/TopText"), shown);
    }
}

TEST_F(LevelState, RewardedBallsAreAddedOnceWithTheBonusLabelForTwoSeconds) {
    for (int reward : {0, 10}) {
        FlowGame g;
        // The start reads this key, so it is written before the scene loads. With no reward the
        // key is left unset, which covers a player who never earned one.
        if (reward) g.settings.setInt("RewardEkle", reward);
        g.scene("level5", rig(3));
        g.start("level5");
        auto rigObj = g.engine->find("TombikMain");
        auto addtext = rigObj->transform().find("Canvas/addtext");
        auto& snow = *rigObj->transform().find("BlazesPar")->getComponent<ParticleSystem>();
        EXPECT_EQ(state(g).TopSayisi, 3 + reward);
        EXPECT_EQ(label(g, "Canvas/Image/TopText"), std::to_string(3 + reward));
        EXPECT_EQ(addtext->activeSelf(), reward > 0);
        EXPECT_EQ(snow.isPlaying(), reward > 0);
        // The start sets the stored reward back to 0, or the next level would grant the same balls
        // again.
        EXPECT_EQ(g.settings.getInt("RewardEkle"), 0);
        // The intro counts the granted balls too.
        std::string digits;
        // Digits are read from the names of the children that start with "t_", joined in child
        // order: the level first, then the balls. Level 5 with 3 + 10 balls gives "513".
        for (SceneObject* c : g.at("OpenMenu")->transform().children())
            if (c->name.rfind("t_", 0) == 0) digits += c->name.substr(2);
        EXPECT_EQ(digits, "5" + std::to_string(3 + reward));
        // Just past the two seconds. The intro is still up, so the bonus display times out without
        // waiting for play to begin.
        g.seconds(2.1f);
        EXPECT_FALSE(addtext->activeSelf());
        EXPECT_FALSE(snow.isPlaying());
    }
}

TEST_F(LevelState, LastBadGuyDownRunsTheWinSequence) {
    FlowGame g;
    g.scene("level5", rig(3));
    g.start("level5");
    g.kontroller().OyunDevam();
    // Set after the start, which zeroes the count; the win menu later stores this value as the
    // level's rating.
    KontrolerSc::ToplamYildiz = 2;
    knockOut(g, "Kotu1");
    EXPECT_EQ(g.sounds("kazandi"), 0);
    knockOut(g, "Kotu2");
    EXPECT_EQ(g.sounds("kazandi"), 1) << "the win sound at once";
    // Aiming is ended together with the win sound, long before the menu appears, so no further
    // ball can be thrown during the wait.
    EXPECT_TRUE(g.engine->find("AtmaNoktasi")->getComponent<DaireOk>()->OyunBitti);
    EXPECT_EQ(g.ads("inter_show"), 0);
    g.seconds(1);
    EXPECT_EQ(g.ads("inter_show"), 1) << "the interstitial at 1 s";
    EXPECT_EQ(g.overlays(), "");
    g.seconds(1);
    EXPECT_EQ(g.overlays(), "won") << "the win menu at 2 s";
    EXPECT_EQ(g.settings.getInt("level5star"), 2);
    EXPECT_EQ(g.settings.getInt("sonLevel"), 6);
    // Later counts, and the second request at 3.5 s, change nothing.
    state(g).KotuAzalt();
    // Takes the clock to about 4 s after the win, beyond the second request at 3.5 s, so a
    // repeated sound or interstitial would show up in the counts.
    g.seconds(2);
    EXPECT_EQ(g.sounds("kazandi"), 1);
    EXPECT_EQ(g.ads("inter_show"), 1);
    EXPECT_EQ(g.errors(), 0) << g.traceText();
}

TEST_F(LevelState, OnlyTheFirstLevelWinShowsNoInterstitial) {
    // The exception is for level1 alone: ilkLevel, which comes before it and stores no progress,
    // does show the interstitial.
    for (auto [scene, shows] : {std::pair{"level1", 0}, {"level2", 1}, {"ilkLevel", 1}}) {
        FlowGame g;
        g.scene(scene, rig(3, 1));
        g.start(scene);
        g.kontroller().OyunDevam();
        knockOut(g, "Kotu1");
        g.seconds(2.5f);
        EXPECT_EQ(g.ads("inter_show"), shows) << scene;
        EXPECT_EQ(g.overlays(), "won") << scene;
    }
}

TEST_F(LevelState, LevelWithoutBadGuysIsNeverWon) {
    FlowGame g;
    g.scene("level5", rig(3, 0));
    g.start("level5");
    g.kontroller().OyunDevam();
    // With a goal of 0, extra counts must not be taken for reaching it. The wait that follows is
    // longer than the whole win sequence.
    for (int i = 0; i < 3; ++i) state(g).KotuAzalt();
    g.seconds(4);
    EXPECT_EQ(g.overlays(), "");
    EXPECT_EQ(g.sounds("kazandi"), 0);
}

TEST_F(LevelState, BadGuysAddedAfterStartDoNotMoveTheGoal) {
    FlowGame g;
    g.scene("level5", rig(3, 1));
    g.start("level5");
    g.kontroller().OyunDevam();
    auto extra = g.engine->instantiateTemplate("BadGuy1");
    // The new name lets knockOut() find this one. The frame run below lets it start before the
    // other bad guy is knocked out.
    extra->name = "Kotu9";
    extra->transform().setPosition({3, 0, 0});
    g.frames(1);
    knockOut(g, "Kotu1");
    EXPECT_EQ(g.sounds("kazandi"), 1) << "the count taken at start is the goal";
    knockOut(g, "Kotu9");
    g.seconds(4);
    EXPECT_EQ(g.sounds("kazandi"), 1);
}

TEST_F(LevelState, WinBehindTheBackKeyPauseOpensWhenPlayResumes) {
    FlowGame g;
    g.scene("level5", rig(3, 1));
    g.start("level5");
    g.kontroller().OyunDevam();
    g.back();
    knockOut(g, "Kotu1");
    g.seconds(4);  // both requests for the win menu come while the pause menu is up
    EXPECT_EQ(g.overlays(), "pause");
    // Progress is stored when the win menu opens, not when the last bad guy falls, so nothing is
    // written while the pause menu holds it back.
    EXPECT_FALSE(g.settings.hasKey("sonLevel"));
    g.kontroller().OyunDevam();
    // Checked without running a frame: OyunDevam() itself opens the waiting win menu and stores
    // the progress.
    EXPECT_EQ(g.overlays(), "won");
    EXPECT_EQ(g.settings.getInt("sonLevel"), 6);
}

// ------------------------------------------------------------------ stars and saved progress

using Rating = Flags;

// The win menu's star children that are still shown, in child order.
std::string starsShown(const FlowGame& g) {
    std::string s;
    // Takes what follows the 7 characters of "yildiz_", so the result lists child numbers such as
    // "234", not a count of stars.
    for (SceneObject* c : g.at("NextMenu")->transform().children())
        if (c->name.rfind("yildiz_", 0) == 0 && c->activeSelf()) s += c->name.substr(7);
    return s;
}

// Slot n shows child n when empty and child n + 3 when full. With 1 star, slot 1 is full (child 4)
// and slots 2 and 3 are empty (children 2 and 3), which reads "234" in child order. Counts outside
// 0 to 3 are shown as the nearest end.
TEST_F(Rating, WinMenuShowsTheStarsOfTheLevel) {
    // Slots 1-3 empty (children 1-3) or full (children 4-6).
    for (auto [stars, shown] : {std::pair{0, "123"}, {1, "234"}, {2, "345"}, {3, "456"}, {4, "456"}, {-1, "123"}}) {
        FlowGame g;
        g.scene("level3", rig(3));
        g.start("level3");
        g.kontroller().OyunDevam();
        KontrolerSc::ToplamYildiz = stars;
        g.kontroller().OyunuKazandi();
        EXPECT_EQ(g.overlays(), "won");
        EXPECT_EQ(starsShown(g), shown) << stars;
    }
}

TEST_F(Rating, WinningStoresTheBestStarsAndTheFurthestLevel) {
    using Store = std::map<std::string, int>;
    struct Case {
        std::string scene;
        int stars;
        Store before, after;
    };
    // KaldigimLevel comes from the start, the other keys from the win. Both of those only ever
    // rise: 1 star leaves a stored 2 alone, and winning level2 leaves sonLevel at 10 instead of
    // setting it to 3.
    const std::vector<Case> cases = {
        {"level5", 2, {}, {{"KaldigimLevel", 5}, {"level5star", 2}, {"sonLevel", 6}}},
        {"level5", 1, {{"level5star", 2}, {"sonLevel", 6}}, {{"KaldigimLevel", 5}, {"level5star", 2}, {"sonLevel", 6}}},
        {"level5", 3, {{"level5star", 2}, {"sonLevel", 6}}, {{"KaldigimLevel", 5}, {"level5star", 3}, {"sonLevel", 6}}},
        {"level2", 3, {{"sonLevel", 10}}, {{"KaldigimLevel", 2}, {"level2star", 3}, {"sonLevel", 10}}},
        // No stars: nothing stored under the level's star key, yet the next level is reached.
        {"level7", 0, {}, {{"KaldigimLevel", 7}, {"sonLevel", 8}}},
        // More star bubbles than slots still rate the level three stars.
        {"level4", 5, {}, {{"KaldigimLevel", 4}, {"level4star", 3}, {"sonLevel", 5}}},
        {"ilkLevel", 3, {}, {}},
    };
    for (const Case& c : cases) {
        FlowGame g;
        for (auto& [k, v] : c.before) g.settings.setInt(k, v);
        g.scene(c.scene, rig(3));
        g.start(c.scene);
        g.kontroller().OyunDevam();
        KontrolerSc::ToplamYildiz = c.stars;
        g.kontroller().OyunuKazandi();
        // The whole store is compared, not single keys, so a key written by mistake fails the case
        // too. That is what makes the empty result for ilkLevel meaningful.
        Store stored = g.settings.all();
        stored.erase("RewardEkle");  // the level state's, written at every start
        EXPECT_EQ(stored, c.after) << c.scene << " with " << c.stars << " stars";
    }
}

TEST_F(Rating, BrokenStarRowStillStoresTheProgress) {
    FlowGame g;
    g.scene("level5", rig(3));
    g.start("level5");
    // Renamed, the child leaves the row: slot 2's full star is gone.
    g.at("NextMenu/yildiz_5")->name = "bos";
    Camera::main()->object().transform().setPosition({2, 1, -10});
    g.kontroller().OyunDevam();
    // With 1 star the missing child would not be shown anyway; the row is still reported as
    // broken, once, and the storing goes on.
    KontrolerSc::ToplamYildiz = 1;
    g.kontroller().OyunuKazandi();
    EXPECT_EQ(g.errors(), 1);
    EXPECT_THAT(g.traceText(), HasSubstr("yildiz_5"));
    EXPECT_EQ(g.settings.getInt("level5star"), 1);
    EXPECT_EQ(g.settings.getInt("sonLevel"), 6);
    EXPECT_EQ(g.at("NextMenu")->transform().position(), (Vec3{2, 1, 0})) << "the menu still comes to the camera";
}

// ------------------------------------------------------------------ level select strip

using Strip = Flags;

const char* levelSelect(int levels, const char* extra = "") {
    // Static, so that the returned pointer stays valid after the return. The next call overwrites
    // the text, so it has to be used before then. The extra objects are appended as given and must
    // bring their own leading comma.
    static std::string s;
    s = R"({"name":"level_0","position":[-7.7,0,2],"rotation":30},
           {"name":"yildizlar"},
           {"name":"Sayac","components":[{"type":"TextLabel"}]},
           {"name":"LevelKontrolER","components":[{"type":"LevelKontrol","ToplamLevel":)" +
        std::to_string(levels) + R"(,"sayarText":"Sayac"}]})" + extra;
    return s.c_str();
}

TEST_F(Strip, ButtonsStandInColumnsOfTwo) {
    FlowGame g;
    g.scene("LevelSec", levelSelect(5));
    g.start("LevelSec");
    // level_0 is only the pattern for the buttons and is gone once they are made.
    EXPECT_FALSE(g.engine->find("level_0"));
    // Columns are 2.5 apart and filled from top to bottom, the second row 3.2 lower. Button 4 is
    // the second of column 2: x = -7.7 + 2.5 = -5.2, y = -3.2. The depth 2 comes from the pattern.
    const Vec3 want[] = {{-7.7f, 0, 2}, {-7.7f, -3.2f, 2}, {-5.2f, 0, 2}, {-5.2f, -3.2f, 2}, {-2.7f, 0, 2}};
    for (int i = 1; i <= 5; ++i) {
        auto b = g.engine->find("level_" + std::to_string(i));
        ASSERT_TRUE(b) << i;
        const Vec3 p = b->transform().position();
        EXPECT_NEAR(p.x, want[i - 1].x, 1e-4f) << i;
        EXPECT_NEAR(p.y, want[i - 1].y, 1e-4f) << i;
        EXPECT_NEAR(p.z, want[i - 1].z, 1e-4f) << i;
        // The pattern is turned by 30 degrees, so this shows that the buttons don't take over its
        // rotation.
        EXPECT_EQ(b->transform().rotation(), 0) << i;
    }
    EXPECT_FALSE(g.engine->find("level_6"));
}

TEST_F(Strip, RewardDisplayNeedsAHundredStars) {
    for (auto [total, shown] : {std::pair{100, true}, {99, false}}) {
        FlowGame g;
        g.scene("LevelSec", levelSelect(0));
        g.start("LevelSec");
        auto& lk = *g.engine->find("LevelKontrolER")->getComponent<LevelKontrol>();
        // Adding in two steps shows that the stars are summed and stored: 99 + 1 just reaches the
        // limit, 98 + 1 stays one short of it.
        lk.YildizArtir(total - 1);
        lk.YildizArtir(1);
        lk.SandikGoster();
        // Below the limit, SandikGoster() leaves the object no longer to be found by name.
        EXPECT_EQ(bool(g.engine->find("yildizlar")), shown) << total;
        EXPECT_EQ(g.settings.getInt("Tumyildizlar"), total);
        EXPECT_EQ(g.engine->find("Sayac")->getComponent<TextLabel>()->text, std::to_string(total) + " Stars");
    }
}

TEST_F(Strip, BackKeyReturnsToTheMainMenu) {
    FlowGame g;
    g.scene("LevelSec", levelSelect(0));
    // The target scene has to exist for the load to succeed; a camera alone is enough.
    g.scene("AnaMenu", "");
    g.start("LevelSec");
    // A few frames without the key show that the scene stays until the press, so the change below
    // is due to the key.
    g.frames(3);
    EXPECT_EQ(g.engine->sceneName(), "LevelSec");
    g.back();
    EXPECT_EQ(g.engine->sceneName(), "AnaMenu");
}

}  // namespace
