/*
 * Adds the level controller, throwing rig, win menu and level select to the shared registry, each
 * under its class name.
 */
#include "KontrolerSc.h"
#include "LevelKontrol.h"
#include "NextMenuSc.h"
#include "TombikMainSc.h"
#include "game/GameRegistration.h"
#include "platform/content/Registry.h"

namespace tb {

void registerLevelFlowComponents() {
    Registry& r = Registry::instance();
    r.add<KontrolerSc>("KontrolerSc");
    r.add<TombikMainSc>("TombikMainSc");
    r.add<NextMenuSc>("NextMenuSc");
    r.add<LevelKontrol>("LevelKontrol");
}

}  // namespace tb
