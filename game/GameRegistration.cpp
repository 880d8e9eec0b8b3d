#include "GameRegistration.h"

#include "gadgets/GadgetRegistration.h"

namespace tb {

void registerGameComponents() {
    registerLevelFlowComponents();
    registerThrowingComponents();
    registerMenuComponents();
    registerAdsComponents();
    registerGadgetComponents();
}

}  // namespace tb
