/*
 * Adds the menu components to the one shared Registry, each under a string equal to its class
 * name.
 */
#include "game/GameRegistration.h"
#include "game/menus/AnamenuyeGit.h"
#include "game/menus/EloSc.h"
#include "game/menus/KameraSlide.h"
#include "game/menus/KontrolerMain.h"
#include "game/menus/LevelSc.h"
#include "game/menus/MainButton.h"
#include "game/menus/MenuXsc.h"
#include "game/menus/OpenMenuSc.h"
#include "game/menus/PauseSc.h"
#include "game/menus/ResetGame.h"
#include "game/menus/TekButon.h"
#include "platform/content/Registry.h"

namespace tb {

void registerMenuComponents() {
    Registry& r = Registry::instance();
    // The string is given by hand and does not follow the type: renaming a class leaves its
    // registered name as it was until the string is edited too.
    r.add<TekButon>("TekButon");
    r.add<AnamenuyeGit>("AnamenuyeGit");
    r.add<ResetGame>("ResetGame");
    r.add<MainButton>("MainButton");
    r.add<KontrolerMain>("KontrolerMain");
    r.add<PauseSc>("PauseSc");
    r.add<LevelSc>("LevelSc");
    r.add<KameraSlide>("KameraSlide");
    r.add<OpenMenuSc>("OpenMenuSc");
    r.add<MenuXsc>("MenuXsc");
    r.add<EloSc>("EloSc");
}

}  // namespace tb
