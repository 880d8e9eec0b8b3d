/*
 * Backs the recording test component: its one shared journal and its registration by name.
 */
#include "TestBehaviours.h"

#include "platform/content/Registry.h"

namespace tbtest {

std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> j;
    return j;
}

void registerTestComponents() { tb::Registry::instance().add<Recorder>("Recorder"); }

}  // namespace tbtest
