// The touch-button protocol of every kind of menu button, driven by scripted touches and mouse
// input: press look, drag-off, slide-on, second fingers, cancels and the mouse paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/menus/MenuHarness.h"
#include "platform/render/SpriteRenderer.h"

using namespace menutest;

namespace {

// kKinds is the number of kinds and sizes the arrays below. A new kind goes before it and needs
// its entry in kKindNames and in each expectation list, in the same order.
enum Kind { Tek, Main, Pause, Level, kKinds };
const char* const kKindNames[] = {"TekButon", "MainButton", "PauseSc", "LevelSc"};

// Where a pointer stands: on the button, just off it, or far from it.
enum Spot { On, Off, Far };
// Off is 1.3 to the side. The buttons reach 0.5 from their centre, or 0.55 when grown by the press
// look, so the spot is outside in both states.
Vec2 spot(Spot s) { return s == On ? Vec2{0, 0} : s == Off ? Vec2{1.3f, 0} : Vec2{5, 3}; }

// Everything of one frame: touches (finger, phase, spot) or a mouse (spot, button).
struct Ev {
    bool mouse;
    int finger;
    TouchPhase phase;
    Spot where;
    // In the frames below, 1 is the press, 0 the release and -1 a move without a change of the
    // button.
    int button;
};
Ev T(int finger, TouchPhase p, Spot s) { return {false, finger, p, s, -1}; }
Ev M(Spot s, int button = -1) { return {true, 0, TouchPhase::Began, s, button}; }
using Frame = std::vector<Ev>;

constexpr auto B = TouchPhase::Began, Mv = TouchPhase::Moved, E = TouchPhase::Ended, C = TouchPhase::Canceled;

// One button of each kind at the origin, with what its action leaves in the trace.
struct ButtonScene {
    // Each instance starts its own game. play() feeds one frame of input, actions() counts what
    // the button did, and pressed() and atRest() compare its size with the one it had after the
    // start.
    Kind kind;
    std::string path;
    MenuGame g;

    explicit ButtonScene(Kind k) : kind(k) {
        // MainButton and PauseSc get the same two pictures as children, "acik" shown and "kapali"
        // hidden.
        const std::string icons =
            R"("children":[{"name":"acik","components":[{"type":"SpriteRenderer","sprite":"btn_ses_acik"}]},
                           {"name":"kapali","active":false,"components":[{"type":"SpriteRenderer","sprite":"btn_ses_kapali"}]}])";
        switch (k) {
            case Tek:
                path = "tek";
                // The uneven scale shows whether the press look grows each axis from its own size.
                g.scene("Buttons", R"({"name":"tek","scale":[1,1.5,1],
                    "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1]},{"type":"TekButon"}]})");
                break;
            case Main:
                path = "ses";
                g.scene("Buttons", R"({"name":"ses","components":[{"type":"CircleCollider2D","isTrigger":true,"radius":0.5},
                    {"type":"MainButton"}],)" + icons + "}");
                break;
            case Pause:
                path = "ses";
                g.scene("Buttons", R"({"name":"Kontroller","components":[{"type":"AudioSource","clip":"muzik","loop":true}]},
                    {"name":"ses","components":[{"type":"CircleCollider2D","isTrigger":true,"radius":0.5},
                    {"type":"PauseSc"}],)" + icons + "}");
                break;
            default:
                // The scene text calls the button level_0, but it must answer to level_1 once
                // start() returns, because the constructor then looks it up by this path and uses
                // the result unchecked.
                path = "level_1";
                // The scene the level button loads must exist too, since its loading is what
                // actions() counts.
                g.scene("level1");
                g.scene("Buttons", R"({"name":"level_0","components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1]},
                    {"type":"LevelSc","Sayilar":["digit_0","digit_1"]}]},
                    {"name":"LevelKontrolER","components":[{"type":"LevelKontrol","ToplamLevel":1}]})");
                break;
        }
        g.start("Buttons");
        // Taken after the start and before any input, so it is the size without the press look.
        rest = g.at(path)->transform().localScale();
    }

    // Each kind is judged by a trace entry its action leaves: a log line, a scene load or a write
    // of the sound setting.
    int actions() const {
        switch (kind) {
            case Tek: return g.count({{"ev", "log"}, {"text", "Parent Basildi"}});
            case Level: return g.count({{"ev", "scene"}, {"name", "level1"}});
            default: return g.count({{"ev", "store"}, {"key", "Sesvar"}});
        }
    }
    bool pressed() const {
        // Looked up again on each call, because the action of a level button loads another scene
        // and the button is gone. pressed() is then false and atRest() true.
        Ref<SceneObject> b = g.at(path);
        return b && b->transform().localScale() == rest * 1.1f;
    }
    bool atRest() const {
        Ref<SceneObject> b = g.at(path);
        return !b || b->transform().localScale() == rest;
    }
    void play(const Frame& f) {
        for (const Ev& e : f) {
            if (e.mouse)
                g.mouse(spot(e.where), e.button);
            else
                g.touch(e.finger, e.phase, spot(e.where));
        }
        // One run after all events are queued, so two fingers in the same Frame reach the button
        // together.
        g.frames();
    }
    Vec3 rest;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    int actions[kKinds];  // after the last frame, by kind
};

// Touch 0 is what every kind reads; MainButton and PauseSc read every other finger too.
const Case kTouchCases[] = {
    {"tap", {{T(0, B, On)}, {T(0, E, On)}}, {1, 1, 1, 1}},
    {"drag off, lift off", {{T(0, B, On)}, {T(0, Mv, Off)}, {T(0, E, Off)}}, {0, 0, 0, 0}},
    // A slide onto a level button is a scroll: the press did not begin there.
    {"slide on, lift on", {{T(0, B, Far)}, {T(0, Mv, On)}, {T(0, E, On)}}, {1, 1, 1, 0}},
    // No moved frame while off: the bound finger still fires; a level button sees the travel.
    {"leave and lift in one frame", {{T(0, B, On)}, {T(0, E, Off)}}, {1, 1, 1, 0}},
    {"second finger", {{T(0, B, Far)}, {T(0, Mv, Far), T(1, B, On)}, {T(1, E, On)}}, {0, 1, 1, 0}},
    // A cancelled press lets go: the next touch with the same id cannot fire it from elsewhere.
    {"cancel, then a tap elsewhere", {{T(0, B, On)}, {T(0, C, On)}, {T(0, B, Far)}, {T(0, E, Far)}}, {0, 0, 0, 0}},
};

// MainButton acts on the press, so it fires even when released elsewhere. PauseSc acts on a
// release over it, wherever the press began. TekButon and LevelSc want both on the button and lose
// the press when the pointer leaves in between.
const Case kMouseCases[] = {
    {"click", {{M(On, 1)}, {M(On, 0)}}, {1, 1, 1, 1}},
    {"press, drag off and back, release", {{M(On, 1)}, {M(Off)}, {M(On)}, {M(On, 0)}}, {0, 1, 1, 0}},
    {"press, release off", {{M(On, 1)}, {M(Off)}, {M(Off, 0)}}, {0, 1, 0, 0}},
    {"press elsewhere, release on", {{M(Far, 1)}, {M(On)}, {M(On, 0)}}, {0, 0, 1, 0}},
};

void runCases(const Case* cases, size_t n) {
    for (int k = 0; k < kKinds; ++k)
        for (size_t i = 0; i < n; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(kKindNames[k]) + ": " + c.name);
            // A new scene for each case, so the count starts at zero and no finger stays bound
            // from the case before.
            ButtonScene b{Kind(k)};
            for (const Frame& f : c.frames) b.play(f);
            EXPECT_EQ(b.actions(), c.actions[k]);
            EXPECT_TRUE(b.atRest()) << "the press look stays after the gesture";
        }
}

}  // namespace

TEST(TouchButtons, TouchGesturesActOnlyForTheBoundFinger) { runCases(kTouchCases, std::size(kTouchCases)); }

TEST(TouchButtons, MouseGesturesFollowEachKindsPointerPath) { runCases(kMouseCases, std::size(kMouseCases)); }

TEST(TouchButtons, PressLookGrowsOnceAndDropsOnDragOff) {
    for (int k = 0; k < kKinds; ++k) {
        SCOPED_TRACE(kKindNames[k]);
        ButtonScene b{Kind(k)};
        // Repeated because a wrong rest size would add up: growing from an already grown button
        // gives 1.21 instead of 1.1.
        for (int i = 0; i < 3; ++i) {
            b.play({T(0, B, On)});
            EXPECT_TRUE(b.pressed());
            b.play({T(0, Mv, On)});
            EXPECT_TRUE(b.pressed()) << "pressing on never grows the button further";
            b.play({T(0, Mv, Off)});
            EXPECT_TRUE(b.atRest());
            // Ends touch 0 before the next round starts it again. The finger was dragged off
            // first, so the lift must not act.
            b.play({T(0, E, Off)});
        }
        EXPECT_EQ(b.actions(), 0);
    }
}

TEST(TouchButtons, MousePressLookOnlyWhereThePressWaits) {
    // MainButton acts at once on the mouse press and so never shows the press look.
    const bool looks[kKinds] = {true, false, true, true};
    const int actedOnPress[kKinds] = {0, 1, 0, 0};
    for (int k = 0; k < kKinds; ++k) {
        SCOPED_TRACE(kKindNames[k]);
        ButtonScene b{Kind(k)};
        // No release follows, so the look and the count below come from the press alone.
        b.play({M(On, 1)});
        EXPECT_EQ(b.pressed(), looks[k]);
        EXPECT_EQ(b.actions(), actedOnPress[k]);
    }
}

TEST(TouchButtons, TekButonKeepsItsShapeAndMainAndPauseTintTheirPicture) {
    ButtonScene tek(Tek);
    tek.play({T(0, B, On)});
    // A rest scale of 1, 1.5, 1 becomes 1.1, 1.65, 1.1.
    EXPECT_EQ(tek.g.at("tek")->transform().localScale(), (Vec3{1, 1.5f, 1} * 1.1f)) << "each axis grows by its own rest scale";

    // The two kinds share the scene layout but use different tints, red for MainButton and a light
    // grey for PauseSc.
    for (auto [kind, tint] : {std::pair{Main, Color{1, 0, 0, 1}}, {Pause, Color{0.8f, 0.8f, 0.8f, 1}}}) {
        ButtonScene b(kind);
        SpriteRenderer& icon = *b.g.at("ses/acik")->getComponent<SpriteRenderer>();
        b.play({T(0, B, On)});
        EXPECT_EQ(icon.color, tint);
        // Dragging off must bring back the white tint along with the size.
        b.play({T(0, Mv, Off)});
        EXPECT_EQ(icon.color, (Color{1, 1, 1, 1}));
    }
}

TEST(TouchButtons, ButtonWithoutColliderIgnoresInput) {
    MenuGame g;
    g.scene("Buttons", R"({"name":"tek","components":[{"type":"TekButon"}]},
        {"name":"ses","components":[{"type":"MainButton"}],"children":[{"name":"acik"},{"name":"kapali"}]})");
    g.start("Buttons");
    // Errors logged while the scene starts are left out. Only those caused by the input count.
    const int errors = g.log.errorCount();
    g.tap({0, 0});
    g.mouse({0, 0}, 1);
    g.frames();
    g.mouse({0, 0}, 0);
    g.frames();
    EXPECT_EQ(g.count({{"ev", "log"}, {"text", "Parent Basildi"}}), 0);
    // No key is given, so a write of any setting would fail the test.
    EXPECT_EQ(g.count({{"ev", "store"}}), 0);
    EXPECT_EQ(g.log.errorCount(), errors);
}

TEST(TouchButtons, BackAndRestartButtonsLoadTheirScenes) {
    MenuGame g;
    g.scene("AnaMenu");
    g.scene("Oda", R"({"name":"geri","position":[-2,0],"components":[{"type":"BoxCollider2D","size":[1,1]},{"type":"AnamenuyeGit"}]},
        {"name":"bastan","position":[2,0],"components":[{"type":"BoxCollider2D","size":[1,1]},{"type":"ResetGame"}]})");
    g.start("Oda");
    g.tap({2, 0});
    EXPECT_EQ(g.engine->sceneName(), "Oda");
    // One load from start() and one from the restart button: the name stays the same, so only the
    // count shows the reload.
    EXPECT_EQ(g.count({{"ev", "scene"}, {"name", "Oda"}}), 2);
    // Tapped in the reloaded scene, so this also shows that its buttons work after a restart.
    g.tap({-2, 0});
    EXPECT_EQ(g.engine->sceneName(), "AnaMenu");
}
