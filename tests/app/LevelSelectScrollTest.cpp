// The level select scrolled by a mouse wheel or the arrow keys: each step glides the strip on
// by one column of buttons, never past its ends.
#include <gtest/gtest.h>

#include "app/common/GameApp.h"
#include "platform/render/Camera.h"

namespace {

using namespace tb;

struct Wheel : InputSource {
    long frame = -1;
    float steps = 0;
    void poll(Input& in, long f) override {
        if (f == frame) in.addScroll(steps);
    }
};

TEST(LevelSelectScroll, EachStepGlidesOneColumnAndTheEndsHold) {
    GameAppConfig cfg;
    cfg.scene = "LevelSec";
    GameApp app(cfg);
    ASSERT_TRUE(app.start()) << app.startError();
    Wheel wheel;
    app.setInputSource(&wheel);
    auto run = [&](float steps) {
        wheel.steps = steps;
        wheel.frame = app.engine().time().frameCount + 1;
        for (int i = 0; i < 240; ++i) app.tick(1.f / 60);
        return Camera::main()->transform().position().x;
    };
    const float left = app.engine().find("SolSinir")->transform().position().x;
    const float right = app.engine().find("SagSinir")->transform().position().x;
    const float start = run(0);
    EXPECT_NEAR(run(2), start + 5, 0.01f) << "two wheel notches, two columns";
    EXPECT_NEAR(run(-1), start + 2.5f, 0.01f);
    EXPECT_NEAR(run(-100), left, 0.01f);
    EXPECT_NEAR(run(1000), right, 0.01f);
}

}  // namespace
