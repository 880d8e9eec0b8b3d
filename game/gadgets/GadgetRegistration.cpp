/*
 * Adds the scenery effects and the gadget components to the shared Registry, each under a string
 * equal to its class name. The string is written apart from the type, so renaming a class in C++
 * does not change the name it is registered under.
 */
#include "GadgetRegistration.h"

#include "Bomba.h"
#include "BuzBomba.h"
#include "DinamitliT.h"
#include "NukeSc.h"
#include "SabunKopuk.h"
#include "UcakSc.h"
#include "Yildizkopuk.h"
#include "game/scenery/Deactive3.h"
#include "game/scenery/FadeBuyut.h"
#include "game/scenery/FadeTitre.h"
#include "game/scenery/SaniyeBekle.h"
#include "game/scenery/ZamanlaGizle.h"
#include "platform/content/Registry.h"

namespace tb {

void registerGadgetComponents() {
    Registry& r = Registry::instance();
    r.add<FadeBuyut>("FadeBuyut");
    r.add<FadeTitre>("FadeTitre");
    r.add<SaniyeBekle>("SaniyeBekle");
    r.add<ZamanlaGizle>("ZamanlaGizle");
    r.add<Deactive3>("Deactive3");
    r.add<SabunKopuk>("SabunKopuk");
    r.add<Yildizkopuk>("Yildizkopuk");
    r.add<Bomba>("Bomba");
    r.add<BuzBomba>("BuzBomba");
    r.add<DinamitliT>("DinamitliT");
    r.add<NukeSc>("NukeSc");
    r.add<UcakSc>("UcakSc");
}

}  // namespace tb
