#include "GameRegistration.h"

namespace tb {

void registerGameComponents() {
    registerLevelFlowComponents();
    registerThrowingComponents();
    registerMenuComponents();
    registerAdsComponents();
}

}  // namespace tb
