/*
 * Reloads the running scene by name when the button is released.
 */
#include "ResetGame.h"

#include "platform/core/Engine.h"

namespace tb {

void ResetGame::ButtReleased() { engine().loadScene(engine().sceneName()); }

}  // namespace tb
