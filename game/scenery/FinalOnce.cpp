/*
 * Writes 3 under "level100star" at start, whatever was stored before.
 */
#include "FinalOnce.h"

#include "platform/core/Engine.h"
#include "platform/store/Settings.h"

namespace tb {

void FinalOnce::onStart() { engine().settings().setInt("level100star", 3); }

}  // namespace tb
