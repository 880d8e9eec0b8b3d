/*
 * Draws text labels through the engine and the renderer without a person watching, then checks the
 * pixels and the world bounds that come out. The helper label() adds a label to the engine of the
 * fixture, and ink() renders, captures the frame and counts near-black pixels inside that label's
 * bounds. Bounds are read after a render in these tests. One test leaves the engine out and drives
 * Painter on a small surface, to see when a text is rasterised again.
 */
#include <SDL_ttf.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/render/FontCache.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel.h"

namespace {

using namespace tb;
using tbtest::near;
using tbtest::RenderFixture;
using tbtest::rgbAt;

class RenderTextTest : public RenderFixture {
protected:
    Ref<TextLabel> label(const std::string& text, Vec3 at = {}, const std::string& align = "center") {
        auto l = h.engine->create("Label")->addComponent<TextLabel>();
        l->transform().setPosition(at);
        l->text = text;
        l->alignment = align;
        l->size = 0.8f;
        // Black, because ink() counts near-black pixels; tests that count ink set a white
        // background so that only the text adds to the sum.
        l->color = {0, 0, 0, 1};
        return l;
    }
    // Dark pixels inside the label's bounds after a render.
    int ink(RenderSystem& rs, const TextLabel& l) {
        rs.render();
        SDL_Surface* s = rs.capture();
        Bounds b = l.bounds();
        int n = 0;
        // World to pixels at 72 per unit, with world (0, 0) at pixel (640, 360) and y turned over,
        // so the top edge comes from max y: a top at y = 3 is row 360 - 216 = 144. This holds only
        // while the view is centred on the world origin.
        for (int y = int(360 - 72 * b.max().y); y < int(360 - 72 * b.min().y); ++y)
            for (int x = int(640 + 72 * b.min().x); x < int(640 + 72 * b.max().x); ++x)
                if (x >= 0 && y >= 0 && x < s->w && y < s->h) n += near(rgbAt(s, x, y), 0, 60);
        SDL_FreeSurface(s);
        return n;
    }
};

// Texts the game shows: the menus' languages, Arabic written right to left, and Chinese.
TEST_F(RenderTextTest, EveryScriptFindsAFontWithAllItsGlyphsAndDrawsInk) {
    camera()->backgroundColor = {1, 1, 1, 1};
    RenderSystem rs(*h.engine);
    FontCache fonts;
    const char* texts[] = {"Level: 12", "Bu oyunda görülen tüm reklamları yok et !",
                           "Удалить всю рекламу для этой игры !", "إزالة جميع الإعلانات لهذه اللعبة !",
                           "删除此游戏的所有广告！"};
    std::vector<Ref<TextLabel>> labels;
    // The five labels sit at y = 3, 1.5, 0, -1.5 and -3, which is 108 pixels from one to the next.
    float y = 3;
    for (const char* text : texts) {
        auto cps = FontCache::decodeUtf8(text);
        // One font is picked for the whole text, so it must hold each visible character of it.
        TTF_Font* f = fonts.pick("", cps);
        ASSERT_TRUE(f) << "no system font at all";
        // Spaces and control characters are passed over, as they need no visible glyph.
        for (uint32_t c : cps)
            if (c > ' ') {
                EXPECT_TRUE(TTF_GlyphIsProvided32(f, c)) << text << " U+" << std::hex << c;
            }
        labels.push_back(label(text, {0, y}));
        y -= 1.5f;
    }
    rs.render();
    for (auto& l : labels) {
        EXPECT_GT(ink(rs, *l), 100) << l->text;
        EXPECT_GT(l->bounds().extents.x, 1.f) << l->text;
    }
    // Left for a look: every script on one picture.
    rs.screenshot((std::filesystem::temp_directory_path() / "tombik-render-texts.png").string());
}

TEST_F(RenderTextTest, AlignmentScaleAndLinesShapeTheBounds) {
    camera();
    RenderSystem rs(*h.engine);
    // The three alignments share x = 1, which must become the left edge, the middle or the right
    // edge of the bounds.
    auto left = label("Tombik", {1, 0}, "left");
    auto centre = label("Tombik", {1, 1});
    auto right = label("Tombik", {1, 2}, "right");
    auto lines = label("Tombik\nTombik", {1, -2});
    rs.render();
    EXPECT_NEAR(left->bounds().min().x, 1, 1e-4f);
    EXPECT_NEAR(centre->bounds().center.x, 1, 1e-4f);
    EXPECT_NEAR(right->bounds().max().x, 1, 1e-4f);
    // Kept as plain numbers, since the scale change below alters the bounds of this same label.
    float w = centre->bounds().size().x, hgt = centre->bounds().size().y;
    EXPECT_NEAR(left->bounds().size().x, w, 1e-4f);
    EXPECT_NEAR(lines->bounds().size().x, w, 0.05f);
    // Line spacing need not equal the height of one line, hence the slack of a quarter line.
    EXPECT_NEAR(lines->bounds().size().y, 2 * hgt, 0.25f * hgt);
    // Twice the scale, twice the size on screen, drawn sharp at the new size.
    centre->transform().setLocalScale({2, 2, 1});
    rs.render();
    EXPECT_NEAR(centre->bounds().size().x, 2 * w, 0.1f * w);
}

TEST_F(RenderTextTest, ATextIsRasterisedOnceUntilItChanges) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        // The block ends the painter and the image before the renderer goes, because a texture
        // must not outlive use of its renderer.
        Painter p(r);
        std::shared_ptr<TextImage> img;
        ASSERT_TRUE(p.text(img, "12", "", 30, 1));
        SDL_Texture* first = img->texture;
        int width = img->width;
        // The same text, size and scale again must keep the very same texture.
        ASSERT_TRUE(p.text(img, "12", "", 30, 1));
        EXPECT_EQ(img->texture, first);
        ASSERT_TRUE(p.text(img, "12", "", 60, 1));
        // Twice the size should come out about twice as wide; a width of 20 must grow past 30.
        // Texture addresses are not compared here, as a freed one may be used again.
        EXPECT_GT(img->width, width * 3 / 2);
        ASSERT_TRUE(p.text(img, "123", "", 60, 1));
        EXPECT_EQ(img->text, "123");
        EXPECT_FALSE(p.text(img, "", "", 60, 1)) << "nothing to draw";
        // The image can still be drawn into after an empty text was refused.
        ASSERT_TRUE(p.text(img, "9", "", 60, 1));
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

TEST_F(RenderTextTest, AMissingContentFontIsReportedAndTheTextStillShows) {
    camera()->backgroundColor = {1, 1, 1, 1};
    RenderSystem rs(*h.engine);
    auto l = label("Tombik");
    l->font = "NoSuchFont";
    // Taken before the first render, so the single report that render makes shows as exactly one
    // more.
    int errors = h.log.errorCount();
    EXPECT_GT(ink(rs, *l), 100);
    EXPECT_EQ(h.log.errorCount(), errors + 1);
    ink(rs, *l);
    EXPECT_EQ(h.log.errorCount(), errors + 1) << "said once, not every frame";
}

TEST_F(RenderTextTest, AStandaloneCanvasLabelSitsRelativeToTheCamera) {
    auto cam = camera({50, -20, -10});
    cam->backgroundColor = {1, 1, 1, 1};
    RenderSystem rs(*h.engine);
    auto l = label("Tombik", {0, 3});
    // As a plain world object it would lie 50 units left of the camera, at pixel column 640 -
    // 3600, far off the screen.
    l->canvas = true;
    rs.render();
    SDL_Surface* s = rs.capture();
    // Ink on the screen row of camera y + 3, in the middle of the screen.
    int n = 0;
    // Row 144 is read directly, since ink() maps bounds for a view centred on the origin and this
    // camera is elsewhere.
    for (int x = 540; x < 740; ++x) n += near(rgbAt(s, x, 360 - 72 * 3), 0, 60);
    EXPECT_GT(n, 5);
    SDL_FreeSurface(s);
}

// A rim keeps white letters readable on white: it rings the letters in its own colour, just
// outside them, and leaves the letters' own colour inside; a clear rim draws nothing.
TEST_F(RenderTextTest, AnOutlineRingsTheLettersInItsColour) {
    camera()->backgroundColor = {1, 1, 1, 1};
    RenderSystem rs(*h.engine);
    auto l = label("HI");
    l->color = {1, 1, 1, 1};
    EXPECT_EQ(ink(rs, *l), 0) << "white on white, no rim: nothing to see";
    l->outlineColor = {0, 0, 0, 1};
    l->outlineWidth = 0.08f;
    // The letters are white, so the dark pixels counted here belong to the rim alone.
    const int rim = ink(rs, *l);
    EXPECT_GT(rim, 100);
    rs.render();
    SDL_Surface* s = rs.capture();
    int whiteInside = 0;  // the middle row of the label holds white letter pixels between dark rims
    // Counts steps from a non-white pixel to a white one, so each white run entered from the rim
    // adds one: dark, white, white, dark, white gives 2.
    for (int x = int(640 + 72 * l->bounds().min().x); x < int(640 + 72 * l->bounds().max().x); ++x)
        whiteInside += near(rgbAt(s, x, 360), 0xFFFFFF, 10) && !near(rgbAt(s, x - 1, 360), 0xFFFFFF, 10);
    SDL_FreeSurface(s);
    EXPECT_GE(whiteInside, 2) << "the letters themselves stay white";
    l->outlineWidth = 0.16f;
    EXPECT_GT(ink(rs, *l), rim) << "a wider rim covers more";
    // The width stays at 0.16, so it is the alpha alone that must stop the rim.
    l->outlineColor.a = 0;
    EXPECT_EQ(ink(rs, *l), 0);
}

}  // namespace
