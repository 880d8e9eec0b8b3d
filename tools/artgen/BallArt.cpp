// Snowballs, the dynamite stick, the burst power-up and the dots of the aiming trajectory and the bombs.
#include "Families.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

namespace art {
namespace {

constexpr double kBall = 0.18;

enum class Finish { Plain, Sparkly, Packed, Crystal };

struct BallLook {
    Rgb base;
    Finish finish;
};

void speckles(cairo_t* cr, unsigned seed, int count, Rgb c, double alpha) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double a = dice.range(0, 2 * std::numbers::pi);
        // The square root evens out the density; without it the dots would crowd the middle. A
        // draw of 0.25 lands at half the reach, 0.072.
        const double d = std::sqrt(dice.next()) * kBall * 0.8;
        circle(cr, d * std::cos(a), d * std::sin(a), dice.range(0.008, 0.016));
        mark(cr, c, alpha);
    }
}

void facets(cairo_t* cr) {
    const Pt hub{-0.03, -0.04};
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3 + 0.3;
        cairo_move_to(cr, hub.x, hub.y);
        cairo_line_to(cr, kBall * std::cos(a), kBall * std::sin(a));
    }
    // One stroke for all six ridges, so the translucent white does not build up where they meet at
    // the hub.
    outline(cr, 0.012, pal::white, 0.8);
    polygon(cr, {{hub.x, hub.y}, {0.1, -0.14}, {-0.12, -0.12}});
    mark(cr, pal::white, 0.35);
}

void snowball(cairo_t* cr, const BallLook& look, unsigned seed) {
    circle(cr, 0, 0, kBall);
    fillRound(cr, look.base, 0, 0, kBall);
    cairo_save(cr);
    // Clipping uses up the circle and holds the finish inside the disc. The circle is laid again
    // after the restore, so the rim is stroked unclipped at its full width.
    cairo_clip(cr);
    switch (look.finish) {
        case Finish::Plain: break;
        case Finish::Sparkly:
            sparkle(cr, 0.06, -0.05, 0.06, pal::white);
            sparkle(cr, -0.07, 0.06, 0.045, pal::cyan);
            sparkle(cr, 0.07, 0.08, 0.035, pal::white);
            break;
        case Finish::Packed: speckles(cr, seed, 14, darker(look.base, 0.35), 0.55); break;
        case Finish::Crystal: facets(cr); break;
    }
    cairo_restore(cr);
    circle(cr, 0, 0, kBall);
    outline(cr, kThinLine);
    gloss(cr, -0.065, -0.07, 0.05, 0.035, 0.9);
}

void dynamite(cairo_t* cr) {
    constexpr double w = 0.25, h = 0.7;
    cairo_move_to(cr, 0, -h / 2);
    cairo_curve_to(cr, 0, -0.44, 0.1, -0.42, 0.09, -0.5);
    line(cr, 0.03, pal::navy);
    roundRect(cr, -w / 2, -h / 2, w, h, 0.05);
    // The gradient runs across the stick and is brightest at 35 percent, x = -0.0375, which makes
    // the flat shape look like a cylinder lit from the left.
    cairo_pattern_t* p = cairo_pattern_create_linear(-w / 2, 0, w / 2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.78, 0.2, 0.22);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.98, 0.45, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.68, 0.16, 0.2);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    for (double y : {-0.24, 0.2}) {
        // Each band is 0.5 wide on a stick of 0.25 and relies on the clip to trim it.
        cairo_rectangle(cr, -w, y, 2 * w, 0.06);
        mark(cr, pal::navy, 0.8);
    }
    cairo_restore(cr);
    roundRect(cr, -w / 2, -h / 2, w, h, 0.05);
    outline(cr, kThinLine);
    sparkle(cr, 0.09, -0.51, 0.08, pal::gold);
    sparkle(cr, 0.09, -0.51, 0.04, pal::white);
}

// A pile of six snowballs, three, two and one: the burst power-up inside a soap bubble.
void ballPile(cairo_t* cr) {
    // Neighbours in a row are 2 * r apart and just touch. Rows are closer, with centres about
    // 0.193 apart, so a later, higher ball overlaps the ones below it.
    constexpr double r = 0.1, row = 0.165;
    const Pt balls[] = {{-0.2, 0.165}, {0, 0.165}, {0.2, 0.165}, {-0.1, 0.165 - row}, {0.1, 0.165 - row},
                        {0, 0.165 - 2 * row}};
    const Rgb looks[] = {pal::snow, hex(0xeaf6ff), pal::snow, hex(0xa6dcf7), pal::snow, pal::snow};
    // The index pairs balls with looks, so both arrays must grow together.
    for (unsigned i = 0; i < std::size(balls); ++i) {
        const Pt& b = balls[i];
        circle(cr, b.x, b.y, r);
        fillRound(cr, looks[i], b.x, b.y, r);
        outline(cr, kThinLine);
        gloss(cr, b.x - 0.035, b.y - 0.04, 0.03, 0.02, 0.9);
    }
}

void dot(cairo_t* cr, double r, Rgb fillColour, Rgb rim, double rimAlpha) {
    circle(cr, 0, 0, r);
    fill(cr, fillColour);
    outline(cr, 0.016, rim, rimAlpha);
}

}  // namespace

void drawBalls(SpriteBook& book) {
    const BallLook looks[] = {
        {pal::snow, Finish::Plain},           {hex(0xa6dcf7), Finish::Plain},  {hex(0xeaf6ff), Finish::Sparkly},
        {hex(0xd4dae3), Finish::Packed},      {hex(0xffd9e4), Finish::Plain},  {hex(0x8fe3f2), Finish::Crystal},
    };
    // The position in the table makes the sprite's name, iceball1 to iceball6, so reordering the
    // looks renames them. The seed matters to the Packed finish alone.
    for (unsigned i = 0; i < std::size(looks); ++i)
        book.draw("iceball" + std::to_string(i + 1), centred(0.42, 0.42),
                  [&](cairo_t* cr) { snowball(cr, looks[i], 7 + i); });
    // the pivot is the middle of the stick, not of the stick with its fuse
    book.draw("dinamit", {-0.15, -0.6, 0.2, 0.38}, dynamite);
    book.draw("nokta", centred(0.14, 0.14), [](cairo_t* cr) { dot(cr, 0.055, pal::white, pal::navy, 0.8); });
    book.draw("buz_nokta", centred(0.14, 0.14), [](cairo_t* cr) { dot(cr, 0.055, hex(0xbff0fb), pal::iceDeep, 0.85); });
    book.draw("kartop_ikon", centred(0.6, 0.6), ballPile);
    book.draw("trail", centred(0.08, 0.08), [](cairo_t* cr) { dot(cr, 0.03, hex(0xbfe6f7), pal::iceDeep, 0.5); });
}

}  // namespace art
