/*
 * Fans one call out to seven per-area registration functions, four declared in GameRegistration.h
 * and three in the gadget and scenery headers.
 */
#include "GameRegistration.h"

#include "gadgets/GadgetRegistration.h"
#include "gadgets/MoreGadgetsRegistration.h"
#include "scenery/SceneryRegistration.h"

namespace tb {

void registerGameComponents() {
    registerLevelFlowComponents();
    registerThrowingComponents();
    registerMenuComponents();
    registerAdsComponents();
    registerGadgetComponents();
    registerMoreGadgetComponents();
    registerSceneryComponents();
}

}  // namespace tb
