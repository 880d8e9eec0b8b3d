// Every text a player meets reads clearly: each label's letters stand out from what is behind
// them (the picture under the label, or the label's own rim where it has one) by 4.5:1 at least,
// the contrast asked of body text for people with low vision. Each scene is drawn at a 16:9 and
// a 4:3 screen; a label's pixels are found by drawing the scene once with it and once without.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/PlayHarness.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel.h"

using namespace tb;
using namespace tbtest;

namespace {

constexpr double kLeast = 4.5;
// Letters are judged by the pixels that most of their area keeps: a few blended edge pixels or a
// flake drifting behind one letter do not fail a label, a background that fails a tenth does.
constexpr double kShare = 0.1;

struct Rgb {
    double r, g, b;
};

// Relative luminance of an sRGB colour, channels 0..1.
double luminance(Rgb c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb over(const Color& c, Rgb under) {
    return {c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a), c.b * c.a + under.b * (1 - c.a)};
}

// A picture of the scene as it stands, as 0..1 colours.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    explicit Picture(RenderSystem& rs) {
        rs.render();
        SDL_Surface* s = rs.capture();
        w = s->w;
        h = s->h;
        px.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
                px[size_t(y) * size_t(w) + size_t(x)] = {r / 255.0, g / 255.0, b / 255.0};
            }
        SDL_FreeSurface(s);
    }
};

bool close(Rgb a, Rgb b, double tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

struct Reading {
    std::string label;
    double ratio = 0;  // 0: not on screen
};

// The contrast most of the label's letter pixels reach.
Reading read(TextLabel& label, RenderSystem& rs, const Picture& with) {
    label.setEnabled(false);
    const Picture without(rs);
    label.setEnabled(true);
    std::vector<double> ratios;
    for (size_t i = 0; i < with.px.size(); ++i) {
        const Rgb under = without.px[i];
        if (close(with.px[i], under, 0.08)) continue;  // the label leaves this pixel as it was
        const Rgb ink = over(label.color, under);
        if (!close(with.px[i], ink, 0.16)) continue;  // an edge blended with its rim or background
        const Rgb behind = label.outlineColor.a > 0 ? over(label.outlineColor, under) : under;
        ratios.push_back(contrast(ink, behind));
    }
    Reading r{label.object().path() + " \"" + label.text + "\""};
    if (ratios.empty()) return r;
    const size_t at = size_t(double(ratios.size()) * kShare);
    std::nth_element(ratios.begin(), ratios.begin() + long(at), ratios.end());
    r.ratio = ratios[at];
    return r;
}

// Every label the player can see now under `within` (a path; empty: the whole scene), each with
// its contrast. What an open menu veils is not meant to be read meanwhile.
std::vector<Reading> readAll(PlayHarness& h, RenderSystem& rs, const std::string& within) {
    const Picture with(rs);
    std::vector<Reading> out;
    std::vector<TextLabel*> labels;
    for (auto& o : h.engine->objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || o->path().rfind(within, 0) != 0) continue;
        Ref<TextLabel> l = o->getComponent<TextLabel>();
        if (l && l->enabled() && !l->text.empty() && l->color.a > 0) labels.push_back(l.get());
    }
    for (TextLabel* l : labels)
        if (Reading r = read(*l, rs, with); r.ratio > 0) out.push_back(r);
    return out;
}

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{1280, 720}, {1024, 768}};

// What a scene shows the player, step by step: its first look, and in a level also the play
// that starts once the intro is gone. `within` is the open menu, when one is up.
using Action = void (*)(PlayHarness&);
struct Step {
    const char* what;
    Action action;
    std::string within;
};

void expectReadable(const std::string& scene, const std::vector<Step>& steps) {
    for (const Screen& s : kScreens) {
        PlayHarness h(scene, "throwing", 1, s.w, s.h);
        RenderSystem rs(*h.engine);
        rs.drawEveryFrame = false;
        h.seconds(1.5f);
        for (const Step& step : steps) {
            if (step.action) step.action(h);
            std::ostringstream where;
            where << scene << " " << step.what << " at " << s.w << "x" << s.h;
            SCOPED_TRACE(where.str());
            const std::vector<Reading> readings = readAll(h, rs, step.within);
            EXPECT_FALSE(readings.empty()) << "no text found";
            for (const Reading& r : readings) EXPECT_GE(r.ratio, kLeast) << r.label;
        }
    }
}

void lift(PlayHarness& h) {
    h.kontroller().OyunDevam();
    h.seconds(0.5f);
}

class SceneText : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneText, EveryLabelStandsOutFromItsBackground) {
    const std::string& scene = GetParam();
    if (scene.rfind("level", 0) == 0 && scene != "level100")
        expectReadable(scene, {{"intro", nullptr, "Kontroller/OpenMenu"}, {"in play", lift, ""}});
    else
        expectReadable(scene, {{"", nullptr, ""}});
}

std::vector<std::string> scenes() {
    std::vector<std::string> out = {"AnaMenu", "LevelSec", "Hikaye1", "Hikaye2", "Hikaye3",
                                    "Hikaye4", "Hikaye5",  "level100", "ilkLevel", "level99"};
    for (int n = 1; n <= 30; ++n) out.push_back("level" + std::to_string(n));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneText, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The menus over a level are one template: the pause, lose and win menus of one level stand for
// all of them.
TEST(LevelMenuText, PauseLoseAndWinMenusAreReadable) {
    expectReadable("level1", {{"paused", [](PlayHarness& h) { h.kontroller().OyunuDondur(); }, "Kontroller/PauseMenu"}});
    expectReadable("level1", {{"lost",
                               [](PlayHarness& h) {
                                   h.kontroller().OyunuKaybetti();
                                   h.seconds(0.5f);
                               },
                               "Kontroller/LostMenu"}});
    expectReadable("level1", {{"won",
                               [](PlayHarness& h) {
                                   h.kontroller().OyunuKazandi();
                                   h.seconds(1.5f);
                               },
                               "Kontroller/NextMenu"}});
}

}  // namespace
