#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../content/Registry.h"
#include "../core/Behaviour.h"
#include "AnimatorController.h"
#include "SpriteRenderer.h"

namespace tb {

// Plays the state machine of content/animations/NAME.json on its object: sprite frames on the
// object's sprite renderer, keyframed local position, rotation, scale and colour, and calls of
// behaviour methods at given moments. Game code drives it through named parameters.
//
// The file:
//   {
//     "parameters": {"mutlu": "bool", "kolsalla": "trigger"},
//     "start": "idle",                                  (optional; the first state otherwise)
//     "states": [
//       {"name": "idle", "loop": true, "fps": 4, "frames": ["hero_idle0", "hero_idle1"]},
//       {"name": "swing", "length": 0.5,                (optional; the last key, frame or event otherwise)
//        "rotation": [[0, 0], [0.2, -40], [0.5, 0]],    [time, degrees]
//        "position": [[0, [0, 0]], [0.2, [0.1, 0.3]]],  [time, [x, y(, z)]], local
//        "scale":    [[0, [1, 1]], [0.2, [1.2, 0.8]]],  [time, [sx, sy(, sz)]]
//        "color":    [[0, [1, 1, 1]], [0.5, [1, 1, 1, 0]]],  [time, [r, g, b(, a)]], the renderer's tint
//        "events": [{"time": 0.2, "method": "KartopAt"}]}
//     ],
//     "transitions": [
//       {"from": "any", "to": "swing", "trigger": "kolsalla"},
//       {"from": "idle", "to": "aim", "when": {"mutlu": true}},
//       {"from": "swing", "to": "idle", "atEnd": true}
//     ]
//   }
// A clip does not loop unless it says so; it holds its last pose at its end. Keyframes are
// joined linearly and hold their first and last values outside their times.
//
// Each frame, after the game's frame hooks, timed calls and routines (so a parameter set
// anywhere in the frame counts in that frame): the state advances by the scaled frame time
// times `speed`, firing the events it passes, and shows its pose; then the first transition
// in file order whose conditions all hold moves to its state, which shows its first pose at
// once. A trigger stays set until a transition uses it; "atEnd" holds once the clip has played
// to its end (for a looping clip: in the frame it wraps). A transition from "any" re-enters the
// state already playing only when it uses a trigger. A speed of 0 (or a stopped game clock)
// freezes the animator entirely: no time, no events, no transitions (a negative speed too).
// Reactivating the object starts over from the start state with every parameter cleared.
// An event calls the registered method of that name on every enabled behaviour of the object.
class Animator : public Behaviour {
public:
    static const char* kindName() { return "animator"; }
    static void describe(TypeBuilder<Animator>& t) {
        t.field("controller", &Animator::controller).field("speed", &Animator::speed);
    }

    std::string controller;
    float speed = 1;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Jumps to a state at its start, whatever the transitions say.
    void play(std::string_view state);
    // The name of the playing state ("" before the controller is loaded).
    const std::string& currentState() const;
    // Seconds into the playing state's clip.
    float stateTime() const { return time_; }

    void onCreate() override { ready(); }
    // Loads the controllers of every animator in the scene, inactive ones too, so a menu that
    // opens in play reads no file then. Runs at each scene load.
    static void preloadScene(Engine& engine);
    void onEnable() override;
    void onAfterFrame() override;
    void dumpExtra(nlohmann::json& out) const override;

private:
    // Loads the controller named by the field, again whenever the field changes.
    bool ready();
    int param(std::string_view name, AnimatorController::Kind kind, const char* op);
    void enter(int state);
    void advance(float dt);
    void fireEvents(float from, float to, bool includeFrom);
    void callEvent(const std::string& method);
    void applyPose();
    void transition();

    std::shared_ptr<const AnimatorController> ctrl_;
    std::string loaded_;
    Ref<SpriteRenderer> renderer_;
    std::vector<bool> values_;
    int state_ = -1;
    float time_ = 0;
    bool atEnd_ = false;
    bool fresh_ = false;  // nothing of the state has played yet: events at 0 are still due
    unsigned entries_ = 0;  // counts state changes, so an event that changes state ends the advance
};

}  // namespace tb
