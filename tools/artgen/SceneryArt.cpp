// The winter sky behind every level, the drifting cloud and the eye that watches the ball.
#include "Families.h"

#include <cmath>

namespace art {
namespace {

// Size of the background in world units. drawScenery() renders it at 64 pixels per unit, which
// gives 1280 by 720 pixels.
constexpr double kW = 20, kH = 11.25;
// Background outlines are softer than the play pieces so the playfield stands out.
constexpr Rgb kHaze = hex(0x7f9dbf);

void sky(cairo_t* cr) {
    cairo_rectangle(cr, -kW / 2, -kH / 2, kW, kH);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -kH / 2, 0, kH / 2);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.45, 0.68, 0.89);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.78, 0.89, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.93, 0.97, 1.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // a pale winter sun
    cairo_pattern_t* glow = cairo_pattern_create_radial(6.2, -3.4, 0.2, 6.2, -3.4, 3.2);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 0.98, 0.88, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.25, 1, 0.96, 0.82, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 0.96, 0.85, 0);
    cairo_set_source(cr, glow);
    // Paints the whole surface, yet only the disc of radius 3.2 changes: the last stop has zero
    // alpha, and cairo extends it outwards.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

// Far mountains: jagged peaks with white caps.
void mountains(cairo_t* cr) {
    const Pt peaks[] = {{-10.5, 0.6}, {-8.2, -2.2}, {-6.4, -0.6}, {-4.3, -2.8}, {-2.0, -0.4}, {0.4, -2.0},
                        {2.3, -0.3},  {4.6, -2.6},  {6.8, -0.8},  {8.6, -2.1},  {10.5, -0.2}};
    // The shape runs past both sides of the picture, so the outline of its vertical edges is never
    // seen.
    cairo_move_to(cr, -kW / 2 - 1, kH / 2);
    for (const Pt& p : peaks) cairo_line_to(cr, p.x, p.y);
    cairo_line_to(cr, kW / 2 + 1, kH / 2);
    cairo_close_path(cr);
    fillVertical(cr, hex(0xb5cfe8), hex(0xd7e7f6), -2.8, 1.5);
    outline(cr, 0.04, kHaze, 0.5);
    // The first and last points are skipped because a cap needs a neighbour on either side.
    for (std::size_t i = 1; i + 1 < std::size(peaks); ++i) {
        const Pt& p = peaks[i];
        // Smaller y is higher, so this passes over the valleys and leaves caps on the summits
        // only.
        if (p.y > -1.5) continue;
        const Pt& l = peaks[i - 1];
        const Pt& r = peaks[i + 1];
        const double t = 0.35;
        // The cap's lower corners lie 35% of the way down to each neighbour, so its sides follow
        // the slopes. For the peak (-4.3, -2.8) with left neighbour (-6.4, -0.6), the left corner
        // is (-5.035, -2.03). The three points between the corners make the ragged lower edge.
        const double ly = p.y + (l.y - p.y) * t, ry = p.y + (r.y - p.y) * t;
        const double lx = p.x + (l.x - p.x) * t, rx = p.x + (r.x - p.x) * t;
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, lx, ly);
        cairo_line_to(cr, lx + (p.x - lx) * 0.4, ly + 0.15);
        cairo_line_to(cr, p.x, ly - 0.05);
        cairo_line_to(cr, rx - (rx - p.x) * 0.4, ry + 0.18);
        cairo_line_to(cr, rx, ry);
        cairo_close_path(cr);
        fill(cr, hex(0xf6fbff));
        outline(cr, 0.03, kHaze, 0.4);
    }
}

// Height of a ridge at x. The second, faster wave breaks up the regular swell, and the result
// stays within base ± 1.4 * amp: for base 0.9 and amp 0.45, between 0.27 and 1.53.
double hillTop(double x, double base, double amp, double freq, double phase) {
    return base + amp * std::sin(freq * x + phase) + 0.4 * amp * std::sin(2.3 * freq * x);
}

// A band of rolling hills whose top line is hillTop().
void hills(cairo_t* cr, double base, double amp, double freq, double phase, Rgb top, Rgb bottom) {
    cairo_move_to(cr, -kW / 2 - 0.5, kH / 2 + 0.5);
    // Starts half a unit outside the picture so that the side outlines stay hidden. Rounding may
    // end the loop one step short of the far end, which also lies out of sight.
    for (double x = -kW / 2 - 0.5; x <= kW / 2 + 0.5; x += 0.1) cairo_line_to(cr, x, hillTop(x, base, amp, freq, phase));
    cairo_line_to(cr, kW / 2 + 0.5, kH / 2 + 0.5);
    cairo_close_path(cr);
    fillVertical(cr, top, bottom, base - amp, kH / 2);
    outline(cr, 0.05, kHaze, 0.7);
}

// groundY is where the tree stands; the trunk goes 0.05 * height below it and the tip rises 1.08 *
// height above it, so a tree of height 1.5 reaches up 1.62.
void pine(cairo_t* cr, double x, double groundY, double height) {
    const double w = height * 0.42;
    cairo_rectangle(cr, x - w * 0.1, groundY - height * 0.15, w * 0.2, height * 0.2);
    fill(cr, hex(0x8a6a58));
    outline(cr, 0.035, kHaze);
    for (int tier = 0; tier < 3; ++tier) {
        // Tier bases rise by 0.28 of the height while each tier is 0.42 tall, so neighbours
        // overlap by 0.14. Working upwards, each tier covers the tip of the one below.
        const double by = groundY - height * (0.1 + 0.28 * tier);
        const double tw = w * (1.0 - 0.25 * tier);
        const double ty = by - height * 0.42;
        polygon(cr, {{x - tw / 2, by}, {x + tw / 2, by}, {x, ty}});
        fillVertical(cr, hex(0x4f8aa6), hex(0x3b6e8c), ty, by);
        outline(cr, 0.04, darker(kHaze, 0.3));
        // snow resting along the branch tips
        cairo_move_to(cr, x - tw / 2 + 0.05, by - 0.04);
        cairo_line_to(cr, x + tw / 2 - 0.05, by - 0.04);
        line(cr, 0.09, pal::white, 0.9);
    }
    // Repeats the top of the last tier, 0.1 + 0.28 * 2 = 0.66 for its base, and must change along
    // with the loop's numbers.
    const double apex = groundY - height * (0.1 + 0.56) - height * 0.42;
    polygon(cr, {{x - w * 0.09, apex + height * 0.16}, {x + w * 0.09, apex + height * 0.16}, {x, apex}});
    mark(cr, pal::white);
}

void flakes(cairo_t* cr) {
    Dice dice(2024);
    for (int i = 0; i < 70; ++i) {
        circle(cr, dice.range(-kW / 2, kW / 2), dice.range(-kH / 2, kH / 2), dice.range(0.03, 0.08));
        mark(cr, pal::white, dice.range(0.45, 0.85));
    }
}

void background(cairo_t* cr) {
    sky(cr);
    mountains(cr);
    hills(cr, 0.9, 0.45, 0.42, 0.8, hex(0xe4f0fb), hex(0xc8ddf0));
    for (double x : {-7.6, -6.9, -2.8, 3.6, 4.3, 8.9})
        pine(cr, x, hillTop(x, 0.9, 0.45, 0.42, 0.8) + 0.15, 1.5);
    hills(cr, 2.6, 0.35, 0.3, 2.2, hex(0xf7fbff), hex(0xdceaf7));
    for (double x : {-4.8, 1.2, 6.6}) pine(cr, x, hillTop(x, 2.6, 0.35, 0.3, 2.2) + 0.2, 2.2);
    flakes(cr);
}

void cloud(cairo_t* cr) {
    struct Puff {
        double x, y, r;
    };
    const Puff puffs[] = {{-0.58, 0.12, 0.3}, {-0.18, -0.1, 0.4}, {0.28, -0.14, 0.34}, {0.64, 0.12, 0.28},
                          {0.05, 0.16, 0.3}};
    cairo_translate(cr, 0, 0.015);
    // Shrinks the shape so that its rim fits the 2 by 1 box. The top puff with half its stroke
    // reaches -0.535, which becomes about -0.483 against an edge at -0.5. The transform needs no
    // undoing, because SpriteBook::draw() makes a new context for each sprite.
    cairo_scale(cr, 0.93, 0.93);
    const auto shape = [&] {
        for (const Puff& p : puffs) circle(cr, p.x, p.y, p.r);
        // The rounded bar joins the puffs along the bottom into one solid base.
        roundRect(cr, -0.86, 0.0, 1.72, 0.4, 0.2);
    };
    // stroking every puff, then filling them all, leaves only the outer rim
    shape();
    outline(cr, 0.07, kHaze);
    shape();
    fillVertical(cr, pal::white, hex(0xd6e6f5), -0.3, 0.4);
    cairo_new_path(cr);
    gloss(cr, -0.2, -0.26, 0.2, 0.07, 0.8);
}

// The eye's white; the pupil is a sprite of its own that code moves over it.
void eyeWhite(cairo_t* cr) {
    // Radius 0.23 plus half the outline makes 0.2475, which only just fits the 0.25 half-width of
    // the sprite.
    circle(cr, 0, 0, 0.23);
    fillRound(cr, pal::snow, 0, 0, 0.23);
    outline(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.17, 3.6, 4.5);
    line(cr, 0.03, pal::white, 0.9);
}

void pupil(cairo_t* cr) {
    circle(cr, 0, 0, 0.085);
    fillRound(cr, pal::navy, 0, 0, 0.085);
    // fillRound() leaves the circle in place; without this the white mark below would fill the
    // whole pupil too.
    cairo_new_path(cr);
    circle(cr, -0.03, -0.03, 0.026);
    mark(cr, pal::white);
    circle(cr, 0.032, 0.03, 0.012);
    mark(cr, pal::white, 0.8);
}

}  // namespace

void drawScenery(SpriteBook& book) {
    book.draw("arkaplan", centred(kW, kH), background, 64);
    book.draw("bulut", centred(2, 1), cloud);
    book.draw("goz", centred(0.5, 0.5), eyeWhite);
    book.draw("gozbebek", centred(0.2, 0.2), pupil);
}

}  // namespace art
