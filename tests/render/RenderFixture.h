#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace tbtest {

// One pixel of a captured picture as 0xRRGGBB.
uint32_t rgbAt(SDL_Surface* s, int x, int y);
// Whether two 0xRRGGBB colours are within tol per channel.
bool near(uint32_t a, uint32_t b, int tol = 6);

// An engine over the fixture content with the render components registered, plus makers of
// sprites drawn in code so every pixel of a picture is known.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture();
    // A sprite of one colour, w x h pixels.
    static tb::SpriteRef solid(const std::string& name, int w, int h, SDL_Color c, float ppu = 100,
                               tb::Vec2 pivot = {0.5f, 0.5f});
    // A sprite whose left half is `left` and right half is `right`, to see mirroring.
    static tb::SpriteRef halves(const std::string& name, int w, int h, SDL_Color left, SDL_Color right,
                                float ppu = 100, tb::Vec2 pivot = {0.5f, 0.5f});
    tb::Ref<tb::Camera> camera(tb::Vec3 position = {0, 0, -10}, float size = 5, const std::string& tag = "MainCamera");
    tb::Ref<tb::SpriteRenderer> sprite(const std::string& name, tb::SpriteRef s, tb::Vec3 position,
                                       const std::string& layer = "Default", int order = 0);

    EngineHarness h;
};

}  // namespace tbtest
