#include "AdsSdk.h"

#include "SimulatedAds.h"

namespace tb {

// A phone build links its network's SDK here instead.
AdsSdk& AdsSdk::current() { return SimulatedAds::instance(); }

}  // namespace tb
