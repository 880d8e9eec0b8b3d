/*
 * Adds the pool, the hero, both kinds of bad guy, the object sounds and the other throwing
 * components to the shared registry. Each name string equals the class name, including TombikSc,
 * which is registered separately from its base Pooler.
 */
#include "DaireOk.h"
#include "DeadEnd.h"
#include "KartopEriyor.h"
#include "KartopPufu.h"
#include "Kotu.h"
#include "KotuDustu.h"
#include "Pooler.h"
#include "SesCalar.h"
#include "TombikSc.h"
#include "game/GameRegistration.h"
#include "platform/content/Registry.h"
#include "top.h"

namespace tb {

void registerThrowingComponents() {
    Registry& r = Registry::instance();
    r.add<Pooler>("Pooler");
    r.add<DaireOk>("DaireOk");
    r.add<DeadEnd>("DeadEnd");
    r.add<KartopEriyor>("KartopEriyor");
    r.add<top>("top");
    r.add<TombikSc>("TombikSc");
    r.add<Kotu>("Kotu");
    r.add<KotuDustu>("KotuDustu");
    r.add<SesCalar>("SesCalar");
    r.add<KartopPufu>("KartopPufu");
}

}  // namespace tb
