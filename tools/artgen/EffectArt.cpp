// Bubbles, sparkles, the snowflake, hit puffs and knock-out stars, and the plain shapes that code tints for panels and particles.
#include "Families.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// A see-through bubble; `tint` colours its skin, `rainbow` adds a soap-film sheen on the rim.
void bubble(cairo_t* cr, Rgb tint, bool rainbow) {
    constexpr double r = 0.47;
    circle(cr, 0, 0, r);
    cairo_pattern_t* p = cairo_pattern_create_radial(-0.1, -0.12, 0.05, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, tint.r, tint.g, tint.b, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 0.7, tint.r, tint.g, tint.b, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 1.0, tint.r, tint.g, tint.b, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (rainbow) {
        // hue slides round the rim
        constexpr int kSteps = 48;
        for (int i = 0; i < kSteps; ++i) {
            const double a = i * 2 * kPi / kSteps;
            const Rgb c{0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::cos(a - 2.1), 0.5 + 0.5 * std::cos(a + 2.1)};
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, r - 0.05, a, a + 2 * kPi / kSteps + 0.01);
            outline(cr, 0.05, c, 0.35);
        }
    }
    circle(cr, 0, 0, r);
    outline(cr, 0.03, pal::white, 0.9);
    circle(cr, 0, 0, r + 0.012);
    outline(cr, 0.014, pal::navy, 0.45);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r - 0.1, 3.6, 4.5);
    line(cr, 0.07, pal::white, 0.85);
    circle(cr, -0.12, -0.36, 0.035);
    mark(cr, pal::white, 0.9);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r - 0.08, 0.4, 1.1);
    line(cr, 0.03, pal::white, 0.5);
}

void starfall(cairo_t* cr) {
    circle(cr, 0, 0, 0.1);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 0.95, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 0.9, 0.5, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    sparkle(cr, 0, 0, 0.095, pal::gold);
    sparkle(cr, 0, 0, 0.055, pal::white);
}

// White arms with a soft blue edge, so the flake reads on snow and on sky alike.
void flake(cairo_t* cr) {
    snowflake(cr, 0, 0, 0.105);
    line(cr, 0.045, pal::iceDeep, 0.55);
    snowflake(cr, 0, 0, 0.105);
    line(cr, 0.022, pal::white);
    circle(cr, 0, 0, 0.022);
    mark(cr, pal::white);
}

// A tuft of powder snow: three soft lobes with a pale blue underside, readable on sky and snow.
void puff(cairo_t* cr) {
    constexpr Pt kLobes[] = {{-0.16, 0.06}, {0.15, 0.08}, {0.0, -0.12}};
    for (const Pt& c : kLobes) {
        circle(cr, c.x, c.y, 0.27);
        mark(cr, pal::snowShade, 0.9);
    }
    for (const Pt& c : kLobes) {
        circle(cr, c.x - 0.02, c.y - 0.03, 0.23);
        mark(cr, pal::snow);
    }
    circle(cr, -0.1, -0.1, 0.08);
    mark(cr, pal::white);
}

// The stars a knocked-out bad guy sees: gold with the navy rim of every sprite.
void koStar(cairo_t* cr) {
    star(cr, 0, 0, 0.45, 0.2);
    fill(cr, pal::gold);
    outline(cr, 0.06, pal::navy);
    star(cr, -0.03, -0.04, 0.22, 0.1);
    mark(cr, pal::white, 0.55);
}

}  // namespace

void drawEffects(SpriteBook& book) {
    book.draw("puf", centred(1.0, 1.0), puff, 64);
    book.draw("nakavt_yildiz", centred(1.0, 1.0), koStar, 64);
    book.draw("sabun", centred(1.0, 1.0), [](cairo_t* cr) { bubble(cr, hex(0xbfe9ff), true); });
    book.draw("yildiz_kopuk", centred(1.0, 1.0), [](cairo_t* cr) { bubble(cr, pal::gold, false); });
    book.draw("starfall", centred(0.2, 0.2), starfall);
    book.draw("kar_tanesi", centred(0.25, 0.25), flake);
    book.draw("beyaz", centred(1, 1), [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }, 4);
    book.draw("daire", centred(1, 1), [](cairo_t* cr) {
        circle(cr, 0, 0, 0.5);
        fill(cr, pal::white);
    }, 64);
}

}  // namespace art
