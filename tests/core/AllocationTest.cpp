/*
 * Proves that a running scene allocates nothing once it is warm. Twenty objects keep repeating
 * calls, delayed calls and waiting routines going; after 60 frames the counter is started, 100
 * more are run, and it must read zero.
 */
#include <gtest/gtest.h>


#include "support/AllocationCounter.h"
#include "TestBehaviours.h"
#include "support/EngineFixture.h"


namespace {

using namespace tb;
using namespace tbtest;

class Busy : public Recorder {
public:
    static void describe(TypeBuilder<Busy>& t) { t.method("Tick", &Busy::Tick).method("Once", &Busy::Once); }
    void onCreate() override {}
    void onEnable() override {}
    void onStart() override { invokeRepeating("Tick", 0.05f, 0.05f); }
    void onFrame() override {
        // Every tenth frame starts new work, so the measured stretch covers calls and routines
        // being created and finished, not just old ones ticking on.
        if (++frames % 10 == 0) {
            invoke("Once", 0.03f);
            startRoutine(pause());
        }
    }
    void onStep() override {}
    void onAfterFrame() override {}
    void Tick() { ++count; }
    void Once() { ++count; }
    Routine pause() {
        co_await wait(0.02f);
        ++count;
    }
    int frames = 0;
};

TEST(AllocationTest, StartedSceneFramesDoNotTouchTheHeap) {
    registerTestComponents();
    Registry::instance().add<Busy>("Busy");
    EngineHarness h;
    for (int i = 0; i < 20; ++i) h.engine->create("busy")->addComponent<Busy>();
    h.frames(60);  // warm up: pools and vectors reach their working size
    tbtest::AllocationCounter::start();
    h.frames(100);
    long allocs = tbtest::AllocationCounter::stop();
    EXPECT_EQ(allocs, 0);
    EXPECT_GT(h.engine->find("busy")->getComponent<Busy>()->count, 40);
}

}  // namespace
