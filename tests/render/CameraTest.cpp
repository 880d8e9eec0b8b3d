/*
 * Checks how a camera maps between screen pixels, viewport fractions and the world, which camera
 * counts as the main one, and how the view reacts to narrow screens. The mapping and narrow-screen
 * tests run once per screen shape: they set the engine's screen size, make a camera through the
 * fixture and compare its answers with values worked out from the view's half height and aspect.
 * The narrow-screen test also follows an object on a canvas from its world position, through the
 * canvas shift, to its place on screen.
 */
#include <algorithm>

#include "RenderFixture.h"
#include "platform/render/Canvas.h"

namespace {

using namespace tb;
using tbtest::RenderFixture;

class MainCameraTest : public RenderFixture {};

// A failure is reported at a line of this helper, so the label is what tells the calls apart.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// One screen in pixels with a camera: size is half the height of the view in world units, and cam
// is the camera's position.
struct View {
    int w, h;
    float size;
    Vec3 cam;
};

class CameraTest : public RenderFixture, public ::testing::WithParamInterface<View> {};

TEST_P(CameraTest, ScreenWorldAndViewportAgreeAtAnyDepth) {
    const View v = GetParam();
    h.engine->setScreenSize(v.w, v.h);
    auto cam = camera(v.cam, v.size);
    // The half width follows from the aspect: 5 * 1280 / 720 is 8.889 units.
    float halfW = v.size * float(v.w) / float(v.h);

    EXPECT_EQ(cam->pixelWidth(), v.w);
    EXPECT_EQ(cam->pixelHeight(), v.h);
    EXPECT_FLOAT_EQ(cam->aspect(), float(v.w) / float(v.h));
    EXPECT_NEAR(cam->halfExtents().x, halfW, 1e-4f);

    // Corners of the screen (origin bottom-left) are the view's corners; depth is added to the camera's z.
    expectNear(cam->screenToWorld({0, 0, 0}), {v.cam.x - halfW, v.cam.y - v.size, v.cam.z}, "bottom-left");
    // For the first view this is pixel (1280, 720) at depth 5, which lands on (8.889, 5, -5).
    expectNear(cam->screenToWorld({float(v.w), float(v.h), 5}), {v.cam.x + halfW, v.cam.y + v.size, v.cam.z + 5},
               "top-right at depth 5");
    expectNear(cam->screenToWorld({0, float(v.h), 0}), {v.cam.x - halfW, v.cam.y + v.size, v.cam.z}, "top-left");
    // The camera's own point is the middle of the screen, as far in front as the point is from it.
    expectNear(cam->worldToScreen({v.cam.x, v.cam.y, 0}), {v.w / 2.f, v.h / 2.f, -v.cam.z}, "centre");
    // Viewport coordinates run from 0 to 1 with the origin at the bottom left, so the top-left
    // corner is (0, 1). The third value is the distance from the camera: 11 for a camera at z -10.
    expectNear(cam->worldToViewport({v.cam.x - halfW, v.cam.y + v.size, 1}), {0, 1, 1 - v.cam.z}, "viewport corner");
    expectNear(cam->viewportToWorld({0.5f, 0.5f, 10}), {v.cam.x, v.cam.y, v.cam.z + 10}, "viewport centre");

    // The round trip works because the depth travels along in z: with the camera at -10, a point
    // at z 4 has depth 14 and comes back as -10 + 14.
    for (Vec3 p : {Vec3{1.5f, -2.25f, 0}, Vec3{-7, 3, 4}, Vec3{v.cam.x + 0.01f, v.cam.y, -3}}) {
        expectNear(cam->screenToWorld(cam->worldToScreen(p)), p, "screen round trip");
        expectNear(cam->viewportToWorld(cam->worldToViewport(p)), p, "viewport round trip");
    }
}

// A wide screen, a small one with the camera off centre, an upright one whose half width is just
// 2.5, and a very wide one with the camera nearer, at z -5.
INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(View{1280, 720, 5, {0, 0, -10}}, View{800, 480, 3.2f, {3, -1.85f, -10}},
                                           View{400, 800, 5, {-2, 1, -10}}, View{2340, 1080, 4.5f, {12, 0, -5}}));

TEST_F(MainCameraTest, MainCameraIsTheTaggedOneThenAnyLiveOne) {
    // Without a camera the reference is empty, and reaching through it throws instead of crashing.
    EXPECT_FALSE(Camera::main());
    EXPECT_THROW((void)Camera::main()->orthographicSize, MissingRef);

    // The untagged camera is made first, so the tagged one wins by its tag and not by age.
    auto plain = camera({0, 0, -10}, 3, "Untagged");
    auto tagged = camera({5, 0, -10}, 4);
    EXPECT_EQ(Camera::main().get(), tagged.get());

    // An inactive object and a disabled component both take a camera out of the choice, and
    // reactivating brings it back: the answer follows the present state.
    tagged->object().setActive(false);
    EXPECT_EQ(Camera::main().get(), plain.get());
    plain->setEnabled(false);
    EXPECT_FALSE(Camera::main());

    tagged->object().setActive(true);
    EXPECT_EQ(Camera::main().get(), tagged.get());
    // Moving the camera moves the view.
    tagged->object().transform().setPosition({8, 1, -10});
    expectNear(Camera::main()->worldToScreen({8, 1, 0}), {640, 360, 10}, "moved camera");
}

struct Narrow {
    int w, h;
    float view;  // the half height shown for a scene laid out 8.88 wide either side at size 5
};

class NarrowScreenTest : public RenderFixture, public ::testing::WithParamInterface<Narrow> {};

TEST_P(NarrowScreenTest, TheViewGrowsTallerToKeepItsWidthAndTheInterfaceKeepsItsPlaceOnScreen) {
    const Narrow n = GetParam();
    h.engine->setScreenSize(n.w, n.h);
    auto cam = camera({0, 0, -10}, 5);
    cam->minHalfWidth = 8.88f;
    // The view grows only when the width falls short. At 1280x800 the aspect is 1.6 and 5 * 1.6 =
    // 8 is under 8.88, so the half height becomes 8.88 / 1.6 = 5.55. At 1280x720 the half width is
    // already 8.889 and the size stays 5.
    EXPECT_NEAR(cam->viewSize(), n.view, 1e-3f);
    EXPECT_NEAR(cam->halfExtents().x, std::max(8.88f, 5.f * cam->aspect()), 1e-3f);
    EXPECT_EQ(cam->orthographicSize, 5) << "the designer's size stays as it was set";

    // A counter laid out at the top-left of the interface stays at the top-left of the screen.
    auto hud = h.engine->create("HUD");
    hud->transform().setPosition({100, 100, 0});
    hud->addComponent<Canvas>();
    auto counter = h.engine->create("Counter", hud.get());
    counter->transform().setLocalPosition({-7.75f, 4.5f, 0});
    auto sprite = counter->addComponent<SpriteRenderer>();
    // The shift is what drawing adds to the object's world position, here near (100, 100), to
    // bring it in front of the camera.
    const Vec2 shift = sprite->canvasShift(*cam);
    const Vec3 drawn = cam->worldToScreen(counter->transform().position() + Vec3{shift.x, shift.y, 0});
    // Laid out at y 4.5 in a view from -5 to 5, the counter sits at 9.5 / 10 of the height. On the
    // 1024x768 screen the half height is 6.66, so it has to be drawn at y 5.99 to keep that
    // fraction.
    EXPECT_NEAR(drawn.y / float(n.h), 0.95f, 1e-3f) << "as high up as on the wide screen it was laid out for";
    EXPECT_NEAR(drawn.x, cam->worldToScreen({-7.75f, 0, 0}).x, 1e-2f) << "as far left of the centre in the world";
}

INSTANTIATE_TEST_SUITE_P(Screens, NarrowScreenTest,
                         ::testing::Values(Narrow{1280, 720, 5}, Narrow{2340, 1080, 5}, Narrow{1280, 800, 5.55f},
                                           Narrow{1024, 768, 6.66f}));

}  // namespace
