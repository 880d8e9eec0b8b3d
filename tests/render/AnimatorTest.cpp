/*
 * Checks how an Animator moves through the states of a JSON controller, poses its object, calls
 * methods on behaviours and reports mistakes in content. The fixture writes a small content
 * folder, then starts an engine on it; load opens a scene and fetches the hero's components, after
 * which a test sets parameters and runs frames. A frame is 1/60 s, and expected values are counted
 * in frames, so an extra frame shifts them. The last test hands broken controllers straight to the
 * parser, without an engine.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioRegistration.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using namespace tb;
using namespace tbtest;

// The behaviour that the animations call back; it notes the state time of every call.
class Thrower : public Behaviour {
public:
    // Events in the controller name their methods as text, so these strings must match the ones in
    // kHero.
    static void describe(TypeBuilder<Thrower>& t) { t.method("Release", &Thrower::Release).method("Step", &Thrower::Step); }
    void Release() { releases.push_back(object().getComponent<Animator>()->stateTime()); }
    void Step() { ++steps; }
    std::vector<float> releases;
    int steps = 0;
};

// Frame counts in the tests follow from these times: idle loops every 0.2 s, or 12 frames, swing
// lasts 30 frames and shake 12. Idle is listed first and is the state the tests expect at the
// start.
const char* kHero = R"({
  "parameters": {"mutlu": "bool", "kolsalla": "trigger", "levelbitti": "bool", "salla": "trigger"},
  "states": [
    {"name": "idle", "loop": true, "fps": 10, "frames": ["f0", "f1"], "events": [{"time": 0, "method": "Step"}]},
    {"name": "aim", "frames": ["f2"]},
    {"name": "swing", "length": 0.5, "rotation": [[0, 0], [0.5, -50]], "position": [[0, [1, 2]], [0.5, [2, 2]]],
     "events": [{"time": 0.25, "method": "Release"}]},
    {"name": "shake", "length": 0.2},
    {"name": "win", "color": [[0, [1, 1, 1]], [1, [1, 0, 0, 0.5]]]}
  ],
  "transitions": [
    {"from": "any", "to": "swing", "trigger": "kolsalla"},
    {"from": "idle", "to": "shake", "trigger": "salla"},
    {"from": "idle", "to": "aim", "when": {"mutlu": true}},
    {"from": "aim", "to": "idle", "when": {"mutlu": false}},
    {"from": "swing", "to": "idle", "atEnd": true},
    {"from": "shake", "to": "idle", "atEnd": true},
    {"from": "any", "to": "win", "when": {"levelbitti": true}}
  ]
})";

void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// The picture stays blank because the tests compare sprite names, never pixels.
void writeSprite(const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::create_directories(dir / "sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(s, (dir / "sprites" / (name + ".png")).string().c_str());
    SDL_FreeSurface(s);
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        registerRenderComponents();
        registerAudioComponents();
        Registry::instance().add<Thrower>("Thrower");
        for (const char* n : {"f0", "f1", "f2"}) writeSprite(content.path, n);
        write(content.path / "project.json", R"({"firstScene": "hero"})");
        write(content.path / "animations" / "hero.json", kHero);
        write(content.path / "scenes" / "hero.json", R"({"objects": [{"name": "Tombik", "components": [
            {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "hero"}, {"type": "Thrower"}]}]})");
        write(content.path / "scenes" / "broken.json", R"({"objects": [{"name": "Kotu", "components": [
            {"type": "Animator", "controller": "nosuch"}]}]})");
        // Comes last, once the component types are registered and every file is written, so the
        // engine finds both from the start.
        h = std::make_unique<EngineHarness>(content.path);
    }
    // The assertion leaves only this function, not the calling test. In a scene without Tombik
    // hero becomes null and the other three references keep their earlier values.
    void load(const char* scene = "hero") {
        ASSERT_TRUE(h->engine->loadSceneNow(scene));
        hero = h->engine->find("Tombik");
        if (!hero) return;
        anim = hero->getComponent<Animator>();
        sprite = hero->getComponent<SpriteRenderer>();
        thrower = hero->getComponent<Thrower>();
    }
    std::string spriteName() const { return sprite->sprite ? sprite->sprite->name : ""; }

    // Declared before the engine, so it is destroyed after it and the folder outlives everything
    // that may read from it.
    TempDir content;
    std::unique_ptr<EngineHarness> h;
    Ref<SceneObject> hero;
    Ref<Animator> anim;
    Ref<SpriteRenderer> sprite;
    Ref<Thrower> thrower;
};

TEST_F(AnimatorTest, StartStateLoopsItsFramesOnScaledTime) {
    load();
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(spriteName(), "f0");  // the first pose shows before the first frame
    // 10 frames per second over two frames: 0.05 s -> f0, 0.15 s -> f1, 0.25 s wraps to f0.
    h->frames(3);
    EXPECT_EQ(spriteName(), "f0");
    h->frames(6);
    EXPECT_EQ(spriteName(), "f1");
    h->frames(6);
    EXPECT_EQ(spriteName(), "f0");
    // Fifteen frames make 0.25 s, and the state time of a loop counts within the cycle: 0.25 - 0.2
    // = 0.05.
    EXPECT_NEAR(anim->stateTime(), 0.05f, 1e-4);
}

TEST_F(AnimatorTest, BoolsMoveBetweenStatesBothWays) {
    load();
    anim->setBool("mutlu", true);
    EXPECT_TRUE(anim->getBool("mutlu"));
    h->frames(1);
    EXPECT_EQ(anim->currentState(), "aim");
    EXPECT_EQ(spriteName(), "f2");
    h->frames(5);
    EXPECT_EQ(anim->currentState(), "aim");
    anim->setBool("mutlu", false);
    h->frames(1);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimatorTest, TriggerPlaysTheSwingOnceAndItsEndReturnsToIdle) {
    load();
    anim->setBool("mutlu", true);
    h->frames(1);
    // Two ways out of aim now hold, back to idle and from "any" to swing. The swing is expected,
    // and it stands first in the list.
    anim->setBool("mutlu", false);
    anim->setTrigger("kolsalla");  // from "any": also out of the aiming pose
    h->frames(1);
    EXPECT_EQ(anim->currentState(), "swing");
    h->frames(15);  // 0.25 s in: halfway along both tracks; the trigger was used up, no restart
    EXPECT_NEAR(anim->stateTime(), 0.25f, 1e-4);
    EXPECT_NEAR(hero->transform().localRotation(), -25.f, 0.01f);
    EXPECT_NEAR(hero->transform().localPosition().x, 1.5f, 0.001f);
    // 28 frames into the swing are 0.467 s, just short of its end.
    h->frames(13);
    EXPECT_EQ(anim->currentState(), "swing");
    h->frames(3);  // the clip reaches its end at 0.5 s and the exit moves on in that frame
    EXPECT_EQ(anim->currentState(), "idle");
    // Idle has no rotation track, so nothing overwrites the angle.
    EXPECT_FLOAT_EQ(hero->transform().localRotation(), -50.f);  // the last pose of the swing stays
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesItAndResetDropsIt) {
    load();
    anim->setTrigger("salla");
    h->frames(1);
    EXPECT_EQ(anim->currentState(), "shake");
    anim->setTrigger("salla");  // "shake" has no way out on it: it waits
    h->frames(15);              // shake ends after 0.2 s, idle, and the waiting trigger starts it again
    EXPECT_EQ(anim->currentState(), "shake");
    // Tells the second shake from the first, whose time would be past 0.2 s by now: about 12
    // frames end it, one more leaves idle, and only some two frames, 0.033 s, remain.
    EXPECT_LT(anim->stateTime(), 0.05f);
    anim->setTrigger("salla");
    anim->resetTrigger("salla");
    h->frames(30);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimatorTest, EventCallsTheMethodOnceWhenTheClipPassesItsTime) {
    load();
    anim->setTrigger("kolsalla");
    h->frames(1);
    h->frames(14);  // 0.233 s
    EXPECT_TRUE(thrower->releases.empty());
    h->frames(2);  // 0.267 s
    ASSERT_EQ(thrower->releases.size(), 1u);
    // One frame of tolerance, because the call comes in the frame that passes the event's time.
    EXPECT_NEAR(thrower->releases[0], 0.25f, 1.f / 60);
    h->frames(60);
    EXPECT_EQ(thrower->releases.size(), 1u);
}

TEST_F(AnimatorTest, EventAtTheStartOfALoopFiresOncePerCycle) {
    load();
    h->frames(1);
    EXPECT_EQ(thrower->steps, 1);
    // 61 frames are 1.017 s, so cycles have begun at 0, 0.2, 0.4, 0.6, 0.8 and 1.0: six calls. The
    // odd frame keeps the count clear of the boundary at 1.0.
    h->frames(60);  // one second of a 0.2 s loop: five more starts
    EXPECT_EQ(thrower->steps, 6);
}

TEST_F(AnimatorTest, SpeedZeroOrAStoppedClockFreezesEverything) {
    for (bool bySpeed : {true, false}) {
        SCOPED_TRACE(bySpeed ? "speed 0" : "time scale 0");
        load();
        // Nine frames stop the clip at 0.15 s, in the middle of f1, where any further movement
        // would show.
        h->frames(9);
        if (bySpeed)
            anim->speed = 0;
        else
            h->engine->time().timeScale = 0;
        float t = anim->stateTime();
        int steps = thrower->steps;
        anim->setTrigger("kolsalla");
        h->frames(60);
        EXPECT_EQ(anim->currentState(), "idle");
        EXPECT_EQ(anim->stateTime(), t);
        EXPECT_EQ(spriteName(), "f1");
        EXPECT_EQ(thrower->steps, steps);
        anim->speed = 1;
        h->engine->time().timeScale = 1;
        h->frames(1);
        EXPECT_EQ(anim->currentState(), "swing");  // the trigger waited
    }
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
    load();
    anim->speed = 2;
    h->frames(3);
    EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-4);
    anim->speed = 0.5f;
    h->frames(6);
    // Three frames at double speed gave 0.1 s; six at half speed add 0.05. A new speed affects
    // only the time still to come.
    EXPECT_NEAR(anim->stateTime(), 0.15f, 1e-4);
}

TEST_F(AnimatorTest, ColourTrackTintsTheRendererAndAnyStateDoesNotRestartItself) {
    load();
    anim->setBool("levelbitti", true);
    h->frames(1);
    EXPECT_EQ(anim->currentState(), "win");
    h->frames(30);
    // The bool stays true, so the "any" transition holds in every frame; entering win again each
    // time would keep this near 0.
    EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-4);
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-3);
    // The first colour key has three numbers and so an alpha of 1; halfway to 0.5 is 0.75.
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-3);
}

TEST_F(AnimatorTest, ReactivationStartsOverWithClearedParameters) {
    load();
    anim->setBool("mutlu", true);
    h->frames(1);
    hero->setActive(false);
    hero->setActive(true);
    // No frame has run since the switch, so the reset must happen within the reactivation itself.
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_FALSE(anim->getBool("mutlu"));
}

TEST_F(AnimatorTest, PlayJumpsToAState) {
    load();
    anim->play("aim");
    EXPECT_EQ(anim->currentState(), "aim");
    // The pose changes with the call, without waiting for a frame.
    EXPECT_EQ(spriteName(), "f2");
}

TEST_F(AnimatorTest, ContentMistakesAreLoggedAndTheGameGoesOn) {
    load();
    anim->setTrigger("nosuch");
    anim->setBool("kolsalla", true);  // a trigger, not a bool
    anim->play("nosuch");
    EXPECT_EQ(h->log.errorCount(), 3);
    // The trace is JSON, so quotes inside a message appear there with a backslash, which the
    // search text has to include.
    EXPECT_NE(h->trace().find("no trigger \\\"nosuch\\\" in animations/hero.json"), std::string::npos);
    thrower->setEnabled(false);  // nobody left to receive the events
    h->frames(1);
    EXPECT_EQ(h->log.errorCount(), 4);
    EXPECT_NE(h->trace().find("no behaviour of the object has a method \\\"Step\\\""), std::string::npos);

    // A missing controller must not stop the scene: load still asserts that it opened, and the
    // error names the object and the file.
    load("broken");
    EXPECT_NE(h->trace().find("Kotu"), std::string::npos);
    EXPECT_NE(h->trace().find("animations/nosuch.json: not found"), std::string::npos);
    h->frames(2);  // an animator without a controller does nothing
}

TEST(AnimatorControllerTest, BrokenFilesNameWhereTheyBreak) {
    Resources res({});
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"states": []})", "a.json: \"states\": expected a list of states"},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "state \"a\": the name is used twice"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "atEnd": true}]})", "\"to\": no state \"b\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "any", "to": "a"}]})", "needs a \"trigger\""},
        {R"({"parameters": {"p": "bool"}, "states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a", "trigger": "p"}]})",
         "\"p\" is not a trigger parameter"},
        {R"({"states": [{"name": "a", "rotation": [[0.5, 1], [0.2, 2]]}]})", "\"rotation\" keyframe 1: times must rise"},
        {R"({"states": [{"name": "a", "length": 1, "events": [{"time": 2, "method": "X"}]}]})", "lies after the end"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AnimatorController::parse(nlohmann::json::parse(c.json), "a.json", res);
            // Reached only when the parser accepts the broken controller.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
