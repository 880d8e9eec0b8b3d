/*
 * Adds the gadget behaviours to the shared registry, each under a string equal to its class name.
 */
#include "MoreGadgetsRegistration.h"

#include "BigBossSc.h"
#include "BossGostergesi.h"
#include "CatlakBuz.h"
#include "GecikmeliSil.h"
#include "Havali.h"
#include "JoystikKolu.h"
#include "Lastik.h"
#include "Rotaterr.h"
#include "Sapsik.h"
#include "Tahtaparca.h"
#include "TopAtar.h"
#include "UstAsansor.h"
#include "Ventilator.h"
#include "YanAsansor.h"
#include "YarimDonme.h"
#include "iceCream.h"
#include "platform/content/Registry.h"

namespace tb {

void registerMoreGadgetComponents() {
    Registry& r = Registry::instance();
    // The key is a plain string that the compiler does not compare with the type, so renaming a
    // class leaves its key unchanged.
    r.add<UstAsansor>("UstAsansor");
    r.add<BossGostergesi>("BossGostergesi");
    r.add<YanAsansor>("YanAsansor");
    r.add<YarimDonme>("YarimDonme");
    r.add<Rotaterr>("Rotaterr");
    r.add<JoystikKolu>("JoystikKolu");
    r.add<CatlakBuz>("CatlakBuz");
    r.add<Tahtaparca>("Tahtaparca");
    // Tahtaparca also attaches this type itself, to its "buzluparca" children that lack one.
    r.add<GecikmeliSil>("GecikmeliSil");
    r.add<iceCream>("iceCream");
    r.add<Lastik>("Lastik");
    r.add<Havali>("Havali");
    r.add<Ventilator>("Ventilator");
    r.add<Sapsik>("Sapsik");
    r.add<TopAtar>("TopAtar");
    r.add<BigBossSc>("BigBossSc");
}

}  // namespace tb
