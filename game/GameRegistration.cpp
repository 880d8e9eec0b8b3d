#include "GameRegistration.h"

#include "gadgets/GadgetRegistration.h"
#include "scenery/SceneryRegistration.h"

namespace tb {

void registerGameComponents() {
    registerLevelFlowComponents();
    registerThrowingComponents();
    registerMenuComponents();
    registerAdsComponents();
    registerGadgetComponents();
    registerSceneryComponents();
}

}  // namespace tb
