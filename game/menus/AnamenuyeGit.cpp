/*
 * A button whose release hook loads the scene "AnaMenu".
 */
#include "AnamenuyeGit.h"

#include "platform/core/Engine.h"

namespace tb {

void AnamenuyeGit::ButtReleased() { engine().loadScene("AnaMenu"); }

}  // namespace tb
