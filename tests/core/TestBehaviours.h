/*
 * Logs the hooks a behaviour receives into one list common to its instances, so the order of calls
 * can be compared across objects.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace tbtest {

// Records its hooks into a shared journal as "name:hook".
class Recorder : public tb::Behaviour {
public:
    // Outlives the test that filled it, so old entries stay until the list is cleared.
    static std::vector<std::string>& journal();
    static void describe(tb::TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).field("count", &Recorder::count).field("target", &Recorder::target)
            .method("Ping", &Recorder::Ping);
    }
    std::string label = "r";
    int count = 0;
    tb::Ref<tb::SceneObject> target;

    // Reads the label at the moment of the call: with the default one, onStart() adds "r:start".
    void note(const char* hook) { journal().push_back(label + ":" + hook); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onStep() override { note("step"); }
    void onAfterFrame() override { note("after"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { ++count; note("ping"); }
};

void registerTestComponents();

}  // namespace tbtest
