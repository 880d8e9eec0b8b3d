// The simulated ads laid out on screens of every shape, under a camera that grows taller on a
// narrow screen as the game's menus do: every part on screen, the close button hit where drawn.
#include <gtest/gtest.h>

#include "AdsHarness.h"
#include "game/ads/AdsCenter.h"
#include "platform/ads/SimulatedAdsView.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using tb::SimulatedAdsView;
using tb::Vec2;
using tbtest::AdsHarness;

struct Size {
    int w, h;
};
constexpr Size kScreens[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {1280, 800}, {720, 1280}, {960, 720}};

// The screen box a part of the ads is drawn in, the interface's canvas shift included.
struct Drawn {
    Vec2 min, max;
};
// Both corners of the sprite's box go through the main camera into screen pixels. Call it only
// with a scene loaded, since it uses that camera at once.
Drawn drawn(const tb::SpriteRenderer& r) {
    tb::Ref<tb::Camera> cam = tb::Camera::main();
    Vec2 shift = r.canvasShift(*cam);
    tb::Bounds b = r.bounds();
    return {cam->worldToScreen(tb::Vec3(b.min() + shift)).xy(), cam->worldToScreen(tb::Vec3(b.max() + shift)).xy()};
}

void expectOnScreen(AdsHarness& a, const char* under, Size s) {
    int parts = 0;
    for (auto& o : a.h.engine->objects()) {
        auto r = o->getComponent<tb::SpriteRenderer>();
        // The match is a plain substring of the path, so "AdBanner" takes in the object of that
        // name, what hangs below it and names that begin with it, such as "AdBannerStrip".
        // Inactive objects have nothing on screen to check.
        if (!r || !o->activeInHierarchy() || o->path().find(under) == std::string::npos) continue;
        ++parts;
        Drawn d = drawn(*r);
        EXPECT_GE(d.min.x, -1) << o->path();
        EXPECT_GE(d.min.y, -1) << o->path();
        EXPECT_LE(d.max.x, s.w + 1) << o->path();
        EXPECT_LE(d.max.y, s.h + 1) << o->path();
    }
    // Without this the loop would pass when it matched no object at all.
    EXPECT_GT(parts, 2) << "nothing of " << under << " drawn";
}

// The half width has to be set after the load, because the camera comes with the scene. To keep
// 8.88 units on either side of the middle, a 1280x720 screen needs a half height of about 5 and a
// 720x1280 one about 15.8.
void openLevel(AdsHarness& a, const std::string& scene, Size s) {
    a.h.engine->setScreenSize(s.w, s.h);
    a.load(scene);
    tb::Camera::main()->minHalfWidth = 8.88f;
    a.h.frames(2);
}

TEST(AdLayout, TheBannerLiesAlongTheBottomOfEveryScreen) {
    for (Size s : kScreens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        AdsHarness a;
        openLevel(a, "AnaMenu", s);
        expectOnScreen(a, "AdBanner", s);
        Drawn strip = drawn(*a.h.engine->find("AdBannerStrip")->getComponent<tb::SpriteRenderer>());
        EXPECT_NEAR(strip.min.y, 0, 1);
        EXPECT_NEAR(strip.max.x - strip.min.x, s.w, 1) << "full width";
    }
}

TEST(AdLayout, FullScreenAdsFitAndCloseWhereTheirCloseButtonIsDrawn) {
    for (bool video : {false, true}) {
        for (Size s : kScreens) {
            SCOPED_TRACE(std::string(video ? "video " : "interstitial ") + std::to_string(s.w) + "x" + std::to_string(s.h));
            // The ad has to stay up until it is tapped, and a headless video closes by itself when
            // it ends.
            AdsHarness a("ready", false);
            openLevel(a, "level1", s);
            if (video) {
                // The video must be asked for and given a frame to arrive before it can be shown.
                // The interstitial needs no such step: loading level1 has already requested one.
                tb::AdsCenter::instance->RewardLoadUzak();
                a.h.frames(1);
                tb::AdsCenter::instance->RewardGoster();
            } else {
                tb::AdsCenter::instance->InterGoster();
            }
            a.h.frames(1);
            expectOnScreen(a, "AdScreen", s);
            Drawn x = drawn(*a.h.engine->find("AdClose")->getComponent<tb::SpriteRenderer>());
            Vec2 centre = SimulatedAdsView::closeButtonCenter(s.w, s.h);
            EXPECT_NEAR((x.min.x + x.max.x) / 2, centre.x, 1);
            EXPECT_NEAR((x.min.y + x.max.y) / 2, centre.y, 1);
            EXPECT_GE(x.max.x - x.min.x, 48) << "too small for a finger";

            float r = SimulatedAdsView::closeButtonRadius(s.w, s.h);
            // Four pixels outside the hit circle, level with its centre, must leave the ad open.
            // The three frames that follow cover finger down, finger up and one more.
            a.tap({centre.x - r - 4, centre.y});
            a.h.frames(3);
            EXPECT_TRUE(a.h.engine->find("AdScreen")) << "a tap beside the button closed the ad";
            // Three pixels inside the drawn left edge must close the ad, so together the two taps
            // hold the hit area to the drawn size from both sides.
            a.tap({x.min.x + 3, (x.min.y + x.max.y) / 2});  // the drawn edge of the button
            a.h.frames(3);
            EXPECT_FALSE(a.h.engine->find("AdScreen")) << "the drawn button did not close the ad";
        }
    }
}

}  // namespace
