/*
 * Draws scenes with the render system and reads the pixels back to check bounds, draw order,
 * tints, turns, textures, the interface canvas and particles. Most tests use sprites of known
 * colours, call render(), take a picture with capture() and look up world points in it; the caller
 * frees that picture. Others compare a renderer's bounds or its dump without drawing at all. A
 * render system added to the engine is removed again before it goes out of scope. One scene is
 * loaded from content files to exercise the same renderers by their registered names.
 */
#include <SDL_image.h>

#include <filesystem>

#include "platform/content/Resources.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/store/Settings.h"

#include "RenderFixture.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel.h"

namespace {

using namespace tb;
using tbtest::near;
using tbtest::RenderFixture;

class RenderTest : public RenderFixture {};
using tbtest::rgbAt;

// Read back as pixels, red is 0xDC2828 and blue is 0x283CDC, the values the tests compare with.
constexpr SDL_Color kRed{220, 40, 40, 255}, kBlue{40, 60, 220, 255}, kWhite{255, 255, 255, 255};

// Pixel of a world point for the default view: 1280x720, camera at the origin, size 5.
SDL_Point px(Vec2 w) { return {int(640 + 72 * w.x), int(360 - 72 * w.y)}; }
// 72 pixels per unit is the height of 720 over the 10 units in view, and y is turned over because
// rows count downwards: {-5.5, 1.5} reads pixel (244, 252). The point has to lie inside the
// picture.
uint32_t at(SDL_Surface* s, Vec2 w) {
    SDL_Point p = px(w);
    return rgbAt(s, p.x, p.y);
}
// Pixels close to a colour inside a world box.
int countNear(SDL_Surface* s, Vec2 lo, Vec2 hi, uint32_t rgb, int tol = 40) {
    // World y points up and rows count down, so the box's top gives the first row and its bottom
    // the last. The loops clamp to the picture, which lets a box reach beyond its edge.
    SDL_Point a = px({lo.x, hi.y}), b = px({hi.x, lo.y});
    int n = 0;
    for (int y = std::max(a.y, 0); y < std::min(b.y, s->h); ++y)
        for (int x = std::max(a.x, 0); x < std::min(b.x, s->w); ++x) n += near(rgbAt(s, x, y), rgb, tol);
    return n;
}

// A sprite's setup and the world box it must give; extents are half sizes and stay positive even
// under a negative scale.
struct BoundsCase {
    const char* what;
    Vec2 pivot;
    Vec3 position, scale;
    float rotation;
    bool flipX;
    Vec2 center, extents;
};

class SpriteBoundsTest : public RenderFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBoundsTest, FollowTheTransformAndThePivot) {
    const BoundsCase c = GetParam();
    auto r = sprite("s", solid("box", 100, 50, kRed, 100, c.pivot), c.position);  // 1 x 0.5 units
    r->transform().setLocalScale(c.scale);
    r->transform().setLocalRotation(c.rotation);
    r->flipX = c.flipX;
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-4f) << c.what;
    EXPECT_NEAR(b.center.y, c.center.y, 1e-4f) << c.what;
    EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f) << c.what;
    EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f) << c.what;
}

const float kDiag = 0.75f * 0.70710678f;  // (0.5 + 0.25) * cos 45°
// Offsets go through the pivot: with the pivot at the bottom left the centre lies at (0.5, 0.25)
// from the object, and mirroring by scale or by flipX moves it to (-0.5, 0.25). For "turned and
// scaled" the 1 x 0.5 box becomes 2 x 1, and the quarter turn swaps that into half sizes 0.5 and
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBoundsTest,
    ::testing::Values(BoundsCase{"plain", {0.5f, 0.5f}, {2, 3}, {1, 1, 1}, 0, false, {2, 3}, {0.5f, 0.25f}},
                      BoundsCase{"quarter turn", {0.5f, 0.5f}, {0, 0}, {1, 1, 1}, 90, false, {0, 0}, {0.25f, 0.5f}},
                      BoundsCase{"eighth turn", {0.5f, 0.5f}, {0, 0}, {1, 1, 1}, 45, false, {0, 0}, {kDiag, kDiag}},
                      BoundsCase{"scaled", {0.5f, 0.5f}, {1, -1}, {2, 3, 1}, 0, false, {1, -1}, {1, 0.75f}},
                      BoundsCase{"mirrored by scale", {0.5f, 0.5f}, {0, 0}, {-2, 1, 1}, 0, false, {0, 0}, {1, 0.25f}},
                      BoundsCase{"pivot bottom-left", {0, 0}, {0, 0}, {1, 1, 1}, 0, false, {0.5f, 0.25f}, {0.5f, 0.25f}},
                      BoundsCase{"mirrored through the pivot", {0, 0}, {0, 0}, {-1, 1, 1}, 0, false, {-0.5f, 0.25f},
                                 {0.5f, 0.25f}},
                      BoundsCase{"flipped through the pivot", {0, 0}, {0, 0}, {1, 1, 1}, 0, true, {-0.5f, 0.25f},
                                 {0.5f, 0.25f}},
                      BoundsCase{"turned and scaled", {0.5f, 0.5f}, {0, 0}, {2, 2, 1}, 90, false, {0, 0}, {0.5f, 1}}));

TEST_F(RenderTest, BoundsOfAChildGoThroughItsParents) {
    auto parent = h.engine->create("Parent");
    parent->transform().setPosition({1, 1, 0});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2, 1});
    auto child = h.engine->create("Child", parent.get());
    child->transform().setLocalPosition({1, 0, 0});
    auto r = child->addComponent<SpriteRenderer>();
    r->sprite = solid("box", 100, 50, kRed);
    Bounds b = r->bounds();
    // The child's (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by (1, 1), giving (1, 3).
    // Half sizes 0.5 and 0.25 double to 1 and 0.5, then swap with the turn.
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.y, 3, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    // Behaviours that only want "the renderer" of an object find it whatever its kind.
    auto any = child->getComponent<Renderer>();
    ASSERT_TRUE(any);
    EXPECT_EQ(any->bounds().center, b.center);
    // Without a sprite there is nothing to measure: a point where the object is.
    r->sprite = nullptr;
    EXPECT_EQ(r->bounds().extents, Vec2{});
    EXPECT_NEAR(r->bounds().center.y, 3, 1e-4f);
}

// Two sprites on one spot, A older than B, and whether A must show.
struct OverlapCase {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
};

class DrawOrderTest : public RenderFixture, public ::testing::WithParamInterface<OverlapCase> {};

// A is made before B, on the same spot; which one shows?
TEST_P(DrawOrderTest, SortingLayerThenOrderThenCreation) {
    const OverlapCase c = GetParam();
    camera();
    RenderSystem rs(*h.engine);
    auto a = sprite("A", solid("red", 100, 100, kRed), {0, 0}, c.layerA, c.orderA);
    auto b = sprite("B", solid("blue", 100, 100, kBlue), {0, 0}, c.layerB, c.orderB);
    rs.render();
    SDL_Surface* shot = rs.capture();
    ASSERT_TRUE(shot);
    // The sprites are opaque and untinted, so the colour has to match exactly, with no tolerance.
    EXPECT_EQ(at(shot, {0, 0}), c.aOnTop ? 0xDC2828u : 0x283CDCu)
        << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB;
    SDL_FreeSurface(shot);
}

// The layer outranks any order, and on a full tie the later sprite lies on top. An unknown layer
// ranks with Default: order 1 beats Default's 0, and even order -1 there stays above Background.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOrderTest,
                         ::testing::Values(OverlapCase{"Default", 0, "Default", 0, false},
                                           OverlapCase{"Default", 5, "Default", 0, true},
                                           OverlapCase{"ForeGround", -10, "Default", 100, true},
                                           OverlapCase{"Menuler", 0, "ForeGround", 1000, true},
                                           OverlapCase{"Background", 50, "Default", -50, false},
                                           OverlapCase{"NoSuchLayer", 1, "Default", 0, true},
                                           OverlapCase{"Background", 0, "NoSuchLayer", -1, false}));

TEST_F(RenderTest, RunTimeChangesOfLayerActivityAndEnablingShow) {
    camera();
    RenderSystem rs(*h.engine);
    auto a = sprite("A", solid("red", 100, 100, kRed), {0, 0});
    auto b = sprite("B", solid("blue", 100, 100, kBlue), {0, 0});
    // Draws a fresh frame on each call, so a change to a sprite must show in the very next
    // picture.
    auto centre = [&] {
        rs.render();
        SDL_Surface* s = rs.capture();
        uint32_t c = at(s, {0, 0});
        SDL_FreeSurface(s);
        return c;
    };
    EXPECT_EQ(centre(), 0x283CDCu);
    a->sortingLayer = "ForeGround";
    EXPECT_EQ(centre(), 0xDC2828u);
    a->object().setActive(false);
    EXPECT_EQ(centre(), 0x283CDCu);
    b->setEnabled(false);
    EXPECT_TRUE(near(centre(), 0x304D78)) << "the camera's default background";
    // Made active again first, so that the background showing afterwards is due to the destruction
    // and not to the object being inactive.
    a->object().setActive(true);
    h.engine->destroy(a->object());
    h.frames(1);
    EXPECT_TRUE(near(centre(), 0x304D78));
}

// Textures belong to one SDL renderer: a new off-screen picture (the screen was resized) and the
// end of the system both give them back, and the sprites draw again from their surfaces.
TEST_F(RenderTest, ResizingAndEndingTheSystemRemakeTextures) {
    camera();
    auto r = sprite("A", solid("red", 100, 100, kRed), {0, 0});
    {
        RenderSystem rs(*h.engine);
        rs.render();
        // The first drawn frame is what gives the sprite its texture.
        EXPECT_TRUE(r->sprite->texture);
        h.engine->setScreenSize(640, 360);
        rs.render();
        SDL_Surface* s = rs.capture();
        ASSERT_EQ(s->w, 640);
        // At 640x360 a unit is 36 pixels, so the one-unit sprite reaches 18 pixels from the middle
        // and the point 40 to the right is background.
        EXPECT_EQ(rgbAt(s, 320, 180), 0xDC2828u);
        EXPECT_NE(rgbAt(s, 320 + 40, 180), 0xDC2828u) << "the sprite keeps its size in world units";
        SDL_FreeSurface(s);
    }
    // The sprite outlives the system, so its texture must have been cleared and not left pointing
    // into a renderer that is gone.
    EXPECT_FALSE(r->sprite->texture);
}

// The desktop path: a window's own renderer, presented each frame and read back for F12.
TEST_F(RenderTest, DrawsIntoAWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* win = SDL_CreateWindow("test", 0, 0, 320, 180, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(win) << SDL_GetError();
    h.engine->setScreenSize(320, 180);
    camera();
    sprite("A", solid("red", 100, 100, kRed), {0, 0});
    {
        // The block ends the system before the window is destroyed, because its renderer belongs
        // to that window.
        RenderSystem rs(*h.engine, win);
        ASSERT_TRUE(rs.ok());
        rs.draw();
        // Drawn once more after draw(), so that capture() reads a freshly drawn picture.
        rs.render();
        SDL_Surface* s = rs.capture();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, 320);
        EXPECT_EQ(rgbAt(s, 160, 90), 0xDC2828u);
        // A unit is 18 pixels here and the sprite covers 9 to each side of the middle, so the
        // corner shows the camera's background.
        EXPECT_TRUE(near(rgbAt(s, 5, 5), 0x304D78));
        SDL_FreeSurface(s);
    }
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(RenderTest, NoCameraDrawsABlackScreen) {
    RenderSystem rs(*h.engine);
    sprite("A", solid("red", 100, 100, kRed), {0, 0});
    // With no camera there is no view to place the sprite in and no background colour to take, so
    // the picture is plain black.
    rs.render();
    SDL_Surface* s = rs.capture();
    EXPECT_EQ(at(s, {0, 0}), 0u);
    SDL_FreeSurface(s);
}

// The fixture picture: a sky behind everything, two sprites overlapping on two sorting layers, a
// tinted and a see-through sprite, a mirrored and a turned one, a world label, an interface
// label and sprite on a camera-space canvas, and a running particle effect.
TEST_F(RenderTest, FixtureScreenshotShowsEveryKindOfRenderer) {
    auto cam = camera({0, 0, -10}, 5);
    cam->backgroundColor = {0, 0, 0, 1};
    RenderSystem rs(*h.engine);
    h.engine->addSystem(&rs);

    // 1600 x 900 pixels at 90 per unit are 17.78 x 10 units, exactly the view. The high order of
    // 100 must not lift the sky out of the Background layer.
    sprite("Sky", solid("sky", 1600, 900, {180, 210, 240, 255}, 90), {0, 0}, "Background", 100);
    // Red covers x -6 to -4 and green -5 to -3, so they overlap around x -4.5, where green has to
    // win by its layer although its order is lower.
    sprite("Red", solid("red", 200, 200, kRed), {-5, 2}, "Default", 50);
    sprite("Green", solid("green", 200, 200, {40, 180, 60, 255}), {-4, 2.5f}, "ForeGround", -5);
    sprite("Tinted", solid("white", 150, 150, kWhite), {-1, 2})->color = {1, 0.5f, 0, 1};
    sprite("Ghost", solid("white", 150, 150, kWhite), {1.5f, 2})->color = {0, 0, 0, 0.5f};
    auto mirrored = sprite("Mirrored", halves("halves", 200, 100, {0, 0, 0, 255}, {250, 220, 0, 255}), {5, 2.5f});
    mirrored->transform().setLocalScale({-1, 1, 1});
    // The bar is 2 x 0.4 units lying down. Turned, it covers x 4.8 to 5.2 and y -2 to 0, so a
    // point at y -1.8 is on it and one at x 5.8, which a level bar would reach, is not.
    auto turned = sprite("Turned", solid("bar", 200, 40, {120, 40, 160, 255}), {5, -1});
    turned->transform().setLocalRotation(90);

    auto label = h.engine->create("Title");
    label->transform().setPosition({-4, -2, 0});
    auto text = label->addComponent<TextLabel>();
    text->text = "Tombik";
    text->size = 1;
    text->color = {0.08f, 0.12f, 0.47f, 1};

    // The interface lives far away in the world; the canvas brings it in front of the camera.
    auto hud = h.engine->create("HUD");
    hud->transform().setPosition({100, 100, 0});
    hud->addComponent<Canvas>();
    auto score = h.engine->create("Score", hud.get());
    score->transform().setLocalPosition({0, -4, 0});
    auto scoreText = score->addComponent<TextLabel>();
    scoreText->text = "12";
    scoreText->size = 0.8f;
    scoreText->color = {0.86f, 0.16f, 0.16f, 1};
    scoreText->sortingLayer = "Menuler";
    auto badge = h.engine->create("Badge", hud.get());
    badge->transform().setLocalPosition({7, 4, 0});
    auto badgeSprite = badge->addComponent<SpriteRenderer>();
    badgeSprite->sprite = solid("badge", 60, 60, {120, 70, 20, 255});
    badgeSprite->sortingLayer = "Menuler";

    auto puff = h.engine->create("Puff");
    puff->transform().setPosition({2, -2.5f, 0});
    auto fx = puff->addComponent<ParticleSystem>();
    fx->sprite = solid("dot", 32, 32, kWhite);
    // 40 particles with no speed and a life of 10 s stay on one spot, and equal start and end
    // values keep them plain magenta at the sampled point.
    fx->burst = 40;
    fx->rate = 0;
    fx->startSpeed = {0, 0};
    fx->lifetime = {10, 10};
    fx->startSize = fx->endSize = 0.6f;
    fx->startColor = fx->endColor = {1, 0, 1, 1};
    fx->play();
    auto snow = h.engine->create("Snow");
    snow->transform().setPosition({-1, -3.5f, 0});
    auto flakes = snow->addComponent<ParticleSystem>();
    flakes->sprite = solid("flake", 32, 32, kWhite);
    // Unlike the puff, these change place, colour and size as they age, so the test checks their
    // count and not a pixel.
    flakes->rate = 60;
    flakes->startSpeed = {1, 3};
    flakes->direction = 90;
    flakes->spread = 60;
    flakes->gravity = {0, -2};
    flakes->startColor = {1, 1, 1, 1};
    flakes->endColor = {0.6f, 0.8f, 1, 0};
    flakes->startSize = 0.25f;
    flakes->endSize = 0.05f;

    // The system was added to the engine, so these 30 frames are drawn too, with the effects
    // running for half a second.
    h.frames(30);
    EXPECT_TRUE(flakes->isPlaying());
    EXPECT_GT(flakes->particleCount(), 10);

    auto file = std::filesystem::temp_directory_path() / "tombik-render-fixture.png";
    ASSERT_TRUE(rs.screenshot(file.string()));
    // Loading the file back checks the written PNG itself and not just the picture in memory.
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    // rgbAt() reads 32-bit pixels, while a PNG may load in another layout, so the picture is
    // converted first.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(s->w, 1280);
    ASSERT_EQ(s->h, 720);

    const uint32_t sky = 0xB4D2F0;
    EXPECT_TRUE(near(at(s, {-8.5f, 4.5f}), sky)) << "the sky fills the view";
    EXPECT_TRUE(near(at(s, {-5.5f, 1.5f}), 0xDC2828)) << "red alone";
    EXPECT_TRUE(near(at(s, {-4.5f, 2.2f}), 0x28B43C)) << "green's layer is above red's despite its order";
    EXPECT_TRUE(near(at(s, {-1, 2}), 0xFF8000)) << "tint multiplies the sprite";
    // Half of the sky's 180, 210 and 240 is 90, 105 and 120, which is 0x5A6978.
    EXPECT_TRUE(near(at(s, {1.5f, 2}), 0x5A6978)) << "half-transparent black over the sky";
    EXPECT_TRUE(near(at(s, {4.5f, 2.5f}), 0xFADC00)) << "mirrored: the right half shows on the left";
    EXPECT_TRUE(near(at(s, {5.5f, 2.5f}), 0x000000));
    EXPECT_TRUE(near(at(s, {5, -1.8f}), 0x7828A0)) << "the bar stands upright";
    EXPECT_TRUE(near(at(s, {5.8f, -1}), sky));
    EXPECT_TRUE(near(at(s, {2, -2.5f}), 0xFF00FF)) << "the particle burst";
    Bounds title = text->bounds();
    EXPECT_GT(title.extents.x, 1.f);
    // Letters have smooth edges and their exact shape depends on the font, so the test counts
    // pixels near the text's colour inside its own bounds instead of sampling one point.
    EXPECT_GT(countNear(s, title.min(), title.max(), 0x141E78), 200) << "the title's letters";
    // The score sits at (0, -4) on the canvas, and with the camera at the origin it shows at that
    // same place in the view.
    EXPECT_GT(countNear(s, {-0.6f, -4.4f}, {0.6f, -3.6f}, 0xDC2828), 50) << "the score, on the interface";
    EXPECT_TRUE(near(at(s, {7, 4}), 0x784614)) << "the interface sprite";
    SDL_FreeSurface(s);

    // The camera moves; the interface moves with it and the world does not.
    cam->transform().setPosition({3, 0, -10});
    rs.render();
    s = rs.capture();
    // at() still maps as if the camera were at the origin, so it now names places on the screen.
    // The badge must be found where it was.
    EXPECT_TRUE(near(at(s, {7, 4}), 0x784614));
    // Green's left edge at world x -5 now appears at -8, so -7.5 lies on it.
    EXPECT_TRUE(near(at(s, {-5 - 3 + 0.5f, 2.2f}), 0x28B43C)) << "green went left with the world";
    SDL_FreeSurface(s);
    h.engine->removeSystem(&rs);
}

// The same kinds of renderer written as content, with the generated art: every field name is
// the registered one, and the picture is left in the temporary folder for a look.
TEST(RenderSceneTest, TheFixtureSceneLoadsAndDrawsFromContent) {
    if (!std::filesystem::exists(std::filesystem::path(TOMBIK_ART_DIR) / "sprites" / "sprites.json"))
        GTEST_SKIP() << "the generated art is not built yet (target tombik_art)";
    registerRenderComponents();
    tbtest::TempDir data;
    Trace trace;
    // The log, resources, settings and input are handed to the engine and declared before it, so
    // they are destroyed after it.
    Log log{trace};
    log.setQuiet(true);
    // Two content folders are given: one with the fixture scene, one with the generated art.
    Resources res({std::filesystem::path(TOMBIK_TEST_DIR) / "render" / "fixtures" / "content",
                   std::filesystem::path(TOMBIK_ART_DIR)});
    Settings settings(data.path / "settings.json");
    Input input;
    Engine engine(res, settings, input, log);
    ASSERT_TRUE(engine.loadSceneNow("render")) << engine.contentError();
    RenderSystem rs(engine);
    engine.addSystem(&rs);
    // 70 ticks are 1.17 s, enough for the one-second burst to finish emitting while its particles
    // still live.
    for (int i = 0; i < 70; ++i) engine.tick(1.f / 60);
    EXPECT_EQ(log.errorCount(), 0);

    auto burst = engine.find("BlazesPar")->getComponent<ParticleSystem>();
    EXPECT_FALSE(burst->isPlaying()) << "a one-second burst is over";
    EXPECT_TRUE(burst->isAlive());
    auto file = std::filesystem::temp_directory_path() / "tombik-render-scene.png";
    ASSERT_TRUE(rs.screenshot(file.string()));
    SDL_Surface* s = rs.capture();
    // The hero stands in front of the background; the bad guy's layer puts it before the crate.
    Vec2 hero = engine.find("Tombik")->transform().position().xy();
    // The hero's pixel must differ by more than 20 in some channel from a point 2.5 units above
    // it; otherwise just the background is showing.
    EXPECT_FALSE(near(at(s, hero), at(s, {hero.x, hero.y + 2.5f}), 20));
    auto guy = engine.find("Kotu1")->getComponent<SpriteRenderer>();
    auto crate = engine.find("Kasa")->getComponent<SpriteRenderer>();
    EXPECT_GT(guy->bounds().extents.x, 0.4f);
    // The crate's right edge lies beyond the bad guy's left edge.
    EXPECT_GT(crate->bounds().max().x, guy->bounds().min().x);
    SDL_FreeSurface(s);
    engine.removeSystem(&rs);
}

// An upright slab is a long picture stood on its end: whatever its turn, scale and place, its
// two ends must show where the turn puts them, never the picture squeezed into the column.
TEST_F(RenderTest, QuarterTurnedSlabsShowTheirPictureTurned) {
    camera();
    RenderSystem rs(*h.engine);
    SpriteRef slab = halves("slab", 400, 50, kRed, kBlue);  // 4 x 0.5 world units
    struct Case {
        float rotation;
        Vec2 scale, at;
    };
    // Level slabs: stood up and stretched along their length or across, turned either way, mirrored.
    const Case cases[] = {{90, {2.0f, 1}, {0.7f, -1.2f}},      {90, {2.3f, 1}, {4.9f, -2.6f}},
                          {90, {2.3f, 1}, {7.1f, -2.6f}},      {90, {0.875f, 1}, {5.25f, 1.0f}},
                          {90, {0.75f, 2}, {-1.6f, -3.5f}},    {90, {1.05f, 0.8f}, {7.55f, -1.5f}},
                          {90, {1, 1}, {0, 0}},                {-90, {1.4375f, 1}, {-4.6f, -0.9f}},
                          {270, {0.5f, 1}, {6.45f, 1.62f}},    {90, {-1.2f, 1}, {1.3f, -0.35f}},
                          {180, {0.9f, 0.9f}, {-2.2f, 2.4f}},  {0, {-1.5f, 1}, {-6, 2}}};
    for (const Case& c : cases) {
        auto r = sprite("Slab", slab, {c.at.x, c.at.y});
        r->transform().setLocalRotation(c.rotation);
        r->transform().setLocalScale({c.scale.x, c.scale.y, 1});
        rs.render();
        SDL_Surface* s = rs.capture();
        // Where the picture's left (red) and right (blue) quarters land after the turn.
        const float a = c.rotation * kDeg2Rad;
        // The slab is 4 units long, so its centre is 2 * scale from each end and this vector
        // reaches half of that way. For 90 degrees, scale 2 at (0.7, -1.2) it is (0, 2): red is
        // expected at y -3.2 and blue at y 0.8. A negative scale reverses the vector, so mirrored
        // cases swap ends by themselves.
        const Vec2 along = Vec2{std::cos(a), std::sin(a)} * c.scale.x;
        // 0.15 stays inside the half thickness of 0.25. Sampling on both sides of the long axis
        // catches a picture squeezed into the column, where the colours would split across the
        // slab and one side would be wrong.
        const Vec2 across = Vec2{-std::sin(a), std::cos(a)} * (0.15f * c.scale.y);
        for (float side : {-1.f, 1.f}) {
            const Vec2 left = c.at - along + across * side, right = c.at + along + across * side;
            EXPECT_TRUE(near(at(s, left), 0xDC2828)) << c.rotation << " deg at " << c.at.x << ": left end";
            EXPECT_TRUE(near(at(s, right), 0x283CDC)) << c.rotation << " deg at " << c.at.x << ": right end";
        }
        SDL_FreeSurface(s);
        // Removed, with a frame run after it, so that this slab does not cover points sampled for
        // the next case.
        h.engine->destroy(r->object());
        h.frames(1);
    }
}

// The software renderer keeps resampled and turned copies of sprites from their second frame
// on; a kept copy must land on exactly the pixels the sprite covered when drawn directly.
TEST_F(RenderTest, KeptCopiesDrawExactlyWhatTheFirstFrameDrew) {
    camera();
    RenderSystem rs(*h.engine);
    SpriteRef slab = halves("slab", 400, 50, kRed, kBlue);
    // An odd width splits the colours unevenly, 38 to 39 pixels, so a copy that is off by a single
    // column shows up.
    SpriteRef ball = halves("ball", 77, 77, kWhite, kBlue);
    struct Case {
        SpriteRef sprite;
        float rotation;
        Vec2 scale, at;
        float alpha;
    };
    const Case cases[] = {
        {ball, 0, {1.3f, 1.3f}, {-5.3f, 3.1f}, 1},      {ball, 0, {0.61f, 0.9f}, {-3.05f, 3.3f}, 0.6f},
        {slab, 0, {0.33f, 1.7f}, {-8.2f, -4.9f}, 1},    {slab, 90, {1.05f, 0.8f}, {7.55f, -1.5f}, 1},
        {slab, -90, {1.4375f, 1}, {-4.6f, -0.9f}, 1},   {slab, 270, {0.5f, 1.3f}, {6.45f, 1.62f}, 0.5f},
        {slab, 90, {-1.2f, 1}, {1.3f, -0.35f}, 1},      {slab, 180, {0.9f, 0.9f}, {-2.2f, 2.4f}, 1},
        {slab, 90, {0.37f, 0.61f}, {-8.95f, 0.2f}, 1},  {ball, 37, {1.1f, 1.1f}, {3.3f, 3.3f}, 1},
    };
    for (const Case& c : cases) {
        // All pieces stand in one scene and stay unchanged over the three frames, so any
        // difference comes from the way they are drawn.
        auto r = sprite("Piece", c.sprite, {c.at.x, c.at.y});
        r->transform().setLocalRotation(c.rotation);
        r->transform().setLocalScale({c.scale.x, c.scale.y, 1});
        r->color.a = c.alpha;
    }
    // The first frame is the reference; the two later ones are those in which kept copies may be
    // used.
    SDL_Surface* frames[3];
    for (auto& f : frames) {
        rs.render();
        f = rs.capture();
        ASSERT_NE(f, nullptr);
    }
    for (SDL_Surface* later : {frames[1], frames[2]}) {
        long differing = 0;
        for (int y = 0; y < later->h; ++y)
            for (int x = 0; x < later->w; ++x) differing += rgbAt(later, x, y) != rgbAt(frames[0], x, y);
        // Not one pixel may differ: a tolerance would hide a copy placed one pixel off or blended
        // differently.
        EXPECT_EQ(differing, 0);
    }
    // Freed together at the end, because the first frame is needed for both comparisons.
    for (SDL_Surface* f : frames) SDL_FreeSurface(f);
}

TEST_F(RenderTest, DumpNamesTheSpriteItsColourAndALabelsText) {
    auto r = sprite("S", solid("kotu1", 10, 10, kRed), {0, 0});
    r->color = {1, 0.5f, 0.25f, 1};
    // Starts as an empty object, to which dumpExtra() adds its fields.
    nlohmann::json j = nlohmann::json::object();
    r->dumpExtra(j);
    EXPECT_EQ(j["sprite"], "kotu1");
    // 1, 0.5 and 0.25 are exact in binary, so the float colour equals these doubles; a value like
    // 0.1 would not.
    EXPECT_EQ(j["color"], nlohmann::json::array({1.0, 0.5, 0.25, 1.0}));
    auto l = h.engine->create("L")->addComponent<TextLabel>();
    l->text = "Level: 12";
    nlohmann::json k = nlohmann::json::object();
    l->dumpExtra(k);
    EXPECT_EQ(k["text"], "Level: 12");
}

}  // namespace
