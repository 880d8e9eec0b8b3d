/*
 * Checks that sprites decoded ahead for a scene equal those decoded one at a time. Two Resources
 * read the same temporary folder: one loads by name, the other prefetches from the scene. The
 * image files are then deleted, so the second can answer only from what it already decoded.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/content/Resources.h"
#include "support/EngineFixture.h"

namespace {

using namespace tb;
using tbtest::TempDir;

void writePng(const std::filesystem::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(s->pixels);
    // Byte i holds i * 7 + w cut to 8 bits, so content varies along the picture and with its
    // width: for w = 33, byte 0 is 33 and byte 32 is 257 - 256 = 1.
    for (int i = 0; i < s->pitch * h; ++i) px[i] = Uint8(i * 7 + w);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Sizes and pitch are compared first, as memcmp takes its length from a and would otherwise read
// past a smaller b.
bool samePixels(const SpriteRef& a, const SpriteRef& b) {
    return a->width == b->width && a->height == b->height && a->surface->pitch == b->surface->pitch &&
           std::memcmp(a->surface->pixels, b->surface->pixels, size_t(a->surface->pitch * a->height)) == 0;
}

// The sprites a scene names, itself or through its templates, are decoded together ahead of its
// objects: each is the picture the object would have decoded alone, and a file that does not
// decode (or is not there) is still refused by name.
TEST(SpritePrefetchTest, DecodesAheadWhatSpriteWouldAndLeavesBrokenFilesToIt) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "sprites");
    writePng(dir.path / "sprites" / "arka.png", 320, 180);
    writePng(dir.path / "sprites" / "top.png", 33, 17);
    writePng(dir.path / "sprites" / "kutu.png", 64, 64);
    std::ofstream(dir.path / "sprites" / "bozuk.png") << "not a picture";
    std::filesystem::create_directories(dir.path / "templates");
    std::ofstream(dir.path / "templates" / "Kutu.json")
        << R"({"components": [{"type": "SpriteRenderer", "sprite": "kutu"}]})";
    // "kutu" is reached only through a template used by a child, "top" is named twice, "bozuk" is
    // not a picture and "yok" has no file.
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"components": [{"type": "SpriteRenderer", "sprite": "arka"}]},
        {"components": [{"type": "SpriteRenderer", "sprite": "top"}],
         "children": [{"template": "Kutu"}, {"components": [{"type": "SpriteRenderer", "sprite": "top"}]}]},
        {"components": [{"type": "SpriteRenderer", "sprite": "bozuk"}]},
        {"components": [{"type": "SpriteRenderer", "sprite": "yok"}]}]})");

    Resources ahead({dir.path}), alone({dir.path});
    std::vector<SpriteRef> decodedAlone;
    for (const char* name : {"arka", "top", "kutu"}) decodedAlone.push_back(alone.sprite(name));
    // The scene names the two bad sprites too, so this call must come through without throwing.
    ahead.prefetchSprites(scene);
    // Decoded ahead, so the files are no longer needed.
    for (const char* name : {"arka", "top", "kutu"}) std::filesystem::remove(dir.path / "sprites" / (std::string(name) + ".png"));
    for (auto& s : decodedAlone) EXPECT_TRUE(samePixels(ahead.sprite(s->name), s)) << s->name;
    for (const char* name : {"bozuk", "yok"}) {
        try {
            ahead.sprite(name);
            ADD_FAILURE() << name << " was taken";
        } catch (const ContentError& e) {
            // The message must hold the name in quotes, such as sprite "yok".
            EXPECT_NE(std::string(e.what()).find(std::string("sprite \"") + name + "\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
