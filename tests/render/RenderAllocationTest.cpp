
/*
 * Fills a scene with sprites, labels, a canvas and a looping particle effect, then counts heap
 * allocations while frames are drawn and expects none. The render system is added to the engine,
 * so stepping a frame also draws it. Warm-up frames come first, since creating resources and
 * growing buffers may allocate.
 */
#include "support/AllocationCounter.h"
#include "RenderFixture.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel.h"


namespace {

using namespace tb;
using tbtest::RenderFixture;

class RenderAllocationTest : public RenderFixture {};

TEST_F(RenderAllocationTest, DrawnFramesDoNotTouchTheHeap) {
    camera();
    RenderSystem rs(*h.engine);
    h.engine->addSystem(&rs);
    const char* layers[] = {"Background", "Default", "ForeGround", "Menuler"};
    auto box = solid("box", 40, 40, {200, 100, 50, 255});
    for (int i = 0; i < 200; ++i) {
        // A grid of 20 by 10 sprites sharing one picture, with layers, orders and turns mixed so
        // that sorting and rotated drawing have work to do.
        auto r = sprite("s", box, {float(i % 20) - 10, float(i / 20) - 5}, layers[i % 4], i % 7);
        r->transform().setLocalRotation(float(i * 13));
    }
    for (int i = 0; i < 5; ++i) {
        auto l = h.engine->create("label")->addComponent<TextLabel>();
        l->text = "Level: " + std::to_string(i);
        l->transform().setPosition({0, float(i) - 2, 0});
    }
    auto hud = h.engine->create("HUD");
    hud->addComponent<Canvas>();
    h.engine->create("score", hud.get())->addComponent<TextLabel>()->text = "12";
    auto fx = h.engine->create("fx")->addComponent<ParticleSystem>();
    // With lives of at most 0.8 s, particles are born and die throughout the two seconds measured.
    fx->rate = 120;
    fx->burst = 10;
    fx->duration = 0.5f;
    fx->lifetime = {0.3f, 0.8f};

    h.frames(60);  // warm up: textures, fonts, the draw list and the pool reach their working size
    tbtest::AllocationCounter::start();
    h.frames(120);
    // Counting ends before the checks, so that nothing they allocate is included.
    long allocs = tbtest::AllocationCounter::stop();
    EXPECT_EQ(allocs, 0);
    EXPECT_GT(fx->particleCount(), 0);
    h.engine->removeSystem(&rs);
}

}  // namespace
