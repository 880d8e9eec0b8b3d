/*
 * Sets the "HikayeOk" setting to 1 when the object starts.
 */
#include "HikayeBitti.h"

#include "platform/core/Engine.h"
#include "platform/store/Settings.h"

namespace tb {

void HikayeBitti::onStart() { engine().settings().setInt("HikayeOk", 1); }

}  // namespace tb
