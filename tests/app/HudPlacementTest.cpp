// The level's head-up display on screens of every shape and after a resize: the ball count
// beside its icon in the top-left corner, the pause button in the top-right one, the level's
// name along the top, and the pause button still pressable where it is drawn; all of it again
// after the camera zooms in play (the look-out button).
#include <gtest/gtest.h>

#include "app/common/GameApp.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace {

using namespace tb;

struct Shape {
    int w, h;
    int resizedW = 0, resizedH = 0;  // 0: no resize
    float zoom = 1;                  // the camera's size grows by this much in play
};

// A mouse click at a screen point on the given frame.
struct Click : InputSource {
    long frame = -1;
    Vec2 at;
    void poll(Input& in, long f) override {
        if (f == frame || f == frame + 2) in.setMousePosition(at);
        if (f == frame) in.setMouseButton(true);
        if (f == frame + 2) in.setMouseButton(false);
    }
};

class HudPlacementTest : public ::testing::TestWithParam<Shape> {
protected:
    static Vec2 screenOf(GameApp& app, const std::string& name) {
        return *app.worldToScreen(app.engine().find(name)->transform().position().xy());
    }
    // Where a label under the camera-space canvas is drawn.
    static Vec2 drawnLabel(GameApp& app, const std::string& name) {
        Ref<SceneObject> o = app.engine().find(name);
        const TextLabel& label = *o->getComponent<TextLabel>();
        Vec2 about;
        const float zoom = label.canvasZoom(*Camera::main(), about);
        const Vec2 at = o->transform().position().xy() + label.canvasShift(*Camera::main());
        return *app.worldToScreen(about + (at - about) * zoom);
    }
};

TEST_P(HudPlacementTest, TheInterfaceHoldsToTheCornersOfTheScreen) {
    const Shape s = GetParam();
    GameAppConfig cfg;
    cfg.scene = "level3";
    cfg.screenWidth = s.w;
    cfg.screenHeight = s.h;
    GameApp app(cfg);
    ASSERT_TRUE(app.start()) << app.startError();
    Click click;
    app.setInputSource(&click);
    for (int i = 0; i < 5; ++i) app.tick(1.f / 60);
    int w = s.w, h = s.h;
    if (s.resizedW) {
        w = s.resizedW;
        h = s.resizedH;
        app.resize(w, h);
        for (int i = 0; i < 2; ++i) app.tick(1.f / 60);
    }
    const auto iconPixels = [&app] {
        return app.engine().find("topsayar")->getComponent<SpriteRenderer>()->bounds().size() *
               Camera::main()->pixelsPerUnit();
    };
    const Vec2 unzoomedIcon = iconPixels();
    if (s.zoom != 1) {
        Camera::main()->orthographicSize *= s.zoom;
        app.tick(1.f / 60);
    }
    const float ppu = Camera::main()->pixelsPerUnit();

    const Vec2 icon = screenOf(app, "topsayar");
    const Vec2 iconSize = iconPixels();
    EXPECT_NEAR(icon.x, 0.7f * iconSize.x, 2) << "the icon's centre from the left edge";
    EXPECT_NEAR(float(h) - icon.y, 0.7f * iconSize.y, 2) << "and from the top";
    EXPECT_NEAR(iconSize.x, unzoomedIcon.x, 1) << "a zoom leaves its size on screen";

    const Vec2 count = drawnLabel(app, "TopText");
    EXPECT_GT(count.x, icon.x + 0.5f * iconSize.x) << "the count starts right of the icon";
    EXPECT_LT(count.x, icon.x + iconSize.x) << "and close beside it";
    EXPECT_NEAR(count.y, icon.y, 0.5f * iconSize.y) << "on the icon's line";

    const Vec2 title = drawnLabel(app, "leveltxt");
    EXPECT_NEAR(title.x, 0.5f * float(w), 1);
    EXPECT_GT(title.y, float(h) - 0.1f * float(h)) << "along the top";

    const Vec2 pause = screenOf(app, "PauseButt");
    EXPECT_GT(pause.x, 0.85f * float(w));
    EXPECT_LT(pause.x, float(w));
    EXPECT_GT(pause.y, float(h) - 0.2f * float(h));
    EXPECT_LT(pause.y, float(h));
    EXPECT_NEAR(float(w) - pause.x, float(h) - pause.y, 1) << "in the middle of a square corner cell";
    const float cell = float(w) / (w < 400 ? 6.f : w < 700 ? 8.f : 10.f);
    const float drawn = app.engine().find("PauseButt")->transform().localScale().x * ppu;
    EXPECT_NEAR(drawn, 0.48f * cell, 1) << "sized for the screen it is on now";

    // The intro is up: the level starts, then the pause button is clicked where it now stands.
    Ref<SceneObject> start = app.engine().find("LevelBasla");
    ASSERT_TRUE(start);
    click.at = *app.worldToScreen(start->transform().position().xy());
    long f = app.engine().time().frameCount + 1;
    click.frame = f;
    for (int i = 0; i < 5; ++i) app.tick(1.f / 60);
    click.at = pause;
    click.frame = f + 10;
    for (int i = 0; i < 15; ++i) app.tick(1.f / 60);
    Ref<SceneObject> menu = app.engine().find("PauseMenu");
    EXPECT_TRUE(menu && menu->activeInHierarchy()) << "the pause button answers where it is drawn";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPlacementTest,
                         ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}, Shape{1024, 768}, Shape{1280, 800},
                                           Shape{1280, 720, 2400, 1080}, Shape{2400, 1080, 1024, 768},
                                           Shape{1280, 720, 0, 0, 1.6f}, Shape{1024, 768, 1280, 800, 1.3f}),
                         [](const auto& info) {
                             const Shape& s = info.param;
                             std::string n = std::to_string(s.w) + "x" + std::to_string(s.h);
                             if (s.resizedW) n += "_to_" + std::to_string(s.resizedW) + "x" + std::to_string(s.resizedH);
                             if (s.zoom != 1) n += "_zoomed";
                             return n;
                         });

}  // namespace
