#include "game/GameRegistration.h"
#include "platform/content/Registry.h"

namespace tb {

void registerLevelFlowComponents() {}

}  // namespace tb
