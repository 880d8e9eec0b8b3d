/*
 * Adds the three ads components to the shared Registry, each under a string equal to its class
 * name.
 */
#include "game/GameRegistration.h"
#include "game/ads/AdsCenter.h"
#include "game/ads/AdsRemover.h"
#include "game/ads/MenuANIMajax.h"
#include "platform/content/Registry.h"

namespace tb {

void registerAdsComponents() {
    auto& r = Registry::instance();
    r.add<AdsCenter>("AdsCenter");
    r.add<MenuANIMajax>("MenuANIMajax");
    r.add<AdsRemover>("AdsRemover");
}

}  // namespace tb
