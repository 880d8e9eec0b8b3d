#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TestBehaviours.h"
#include "support/EngineFixture.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts every heap allocation of this test program while counting is on.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocs{0};
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting) ++gAllocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    gAllocs = 0;
    gCounting = true;
    h.frames(100);
    gCounting = false;
    EXPECT_EQ(gAllocs.load(), 0);
    EXPECT_GT(h.engine->find("busy")->getComponent<Busy>()->count, 40);
}

}  // namespace
