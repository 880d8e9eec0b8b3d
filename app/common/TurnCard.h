#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tb {

class Engine;

// The card a screen held upright shows over the paused game: the levels are laid out across
// the screen, so the player is asked to turn the device (or to widen the window). It lives
// through scene loads and is made the first time it is needed.
class TurnCard {
public:
    explicit TurnCard(Engine& engine) : engine_(engine) {}
    // Shows the card, sized to the view as it is now, or hides it.
    void show(bool upright);

private:
    void build();

    Engine& engine_;
    Ref<SceneObject> root_, backdrop_;
};

}  // namespace tb
