// The menu panel and the eight pieces of the frame that code lays around it. The frame is a band
// kFrame wide whose look depends only on the distance from the panel, so the edge pieces (one pixel
// long) stretch cleanly and meet the rounded corners without a seam.
#include "Families.h"

namespace art {
namespace {

constexpr double kFrame = 0.4;

// Colour bands across the frame, from the panel (0) to the outer rim (1).
void frameStops(cairo_pattern_t* p) {
    struct Stop {
        double at;
        Rgb c;
    };
    const Rgb mid = hex(0x8fd0ef);
    const Stop stops[] = {
        {0.0, pal::navy},  {0.06, pal::navy},      {0.06, hex(0xe9f8ff)}, {0.3, hex(0xc3e9fa)},
        {0.55, mid},       {0.86, pal::iceDeep},   {0.86, pal::navy},     {1.0, pal::navy},
    };
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgb(p, s.at, s.c.r, s.c.g, s.c.b);
}

// A corner piece; (px, py) is the panel's corner as seen from the piece, each ±1.
void corner(cairo_t* cr, int px, int py) {
    const double cx = px * kFrame / 2, cy = py * kFrame / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, kFrame);
    frameStops(p);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, kFrame);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// An edge piece; (px, py) points from the piece towards the panel.
void edge(cairo_t* cr, int px, int py) {
    const double ix = px * kFrame / 2, iy = py * kFrame / 2;
    cairo_pattern_t* p = cairo_pattern_create_linear(ix, iy, -ix, -iy);
    frameStops(p);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void panel(cairo_t* cr) {
    constexpr double w = 6, h = 4;
    // square corners: the frame's corner pieces do the rounding
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    fillVertical(cr, hex(0xf4fbff), hex(0xd6eef9), -h / 2, h / 2);
    cairo_new_path(cr);
    // a faint inner shade along the rim, as if the panel sat inside the frame
    cairo_rectangle(cr, -w / 2 + 0.04, -h / 2 + 0.04, w - 0.08, h - 0.08);
    outline(cr, 0.08, pal::iceDeep, 0.18);
    Dice dice(11);
    for (int i = 0; i < 9; ++i) {
        const double x = dice.range(-w / 2 + 0.4, w / 2 - 0.4), y = dice.range(-h / 2 + 0.4, h / 2 - 0.4);
        sparkle(cr, x, y, dice.range(0.08, 0.16), pal::white, 0.9);
    }
}

}  // namespace

void drawMenus(SpriteBook& book) {
    book.draw("panel", centred(6, 4), panel);
    const Box c = centred(kFrame, kFrame);
    book.draw("menu_solalt", c, [](cairo_t* cr) { corner(cr, 1, -1); });
    book.draw("menu_sagalt", c, [](cairo_t* cr) { corner(cr, -1, -1); });
    book.draw("menu_solust", c, [](cairo_t* cr) { corner(cr, 1, 1); });
    book.draw("menu_sagust", c, [](cairo_t* cr) { corner(cr, -1, 1); });
    book.draw("menu_alt", centred(0.01, kFrame), [](cairo_t* cr) { edge(cr, 0, -1); });
    book.draw("menu_ust", centred(0.01, kFrame), [](cairo_t* cr) { edge(cr, 0, 1); });
    book.draw("menu_sol", centred(kFrame, 0.01), [](cairo_t* cr) { edge(cr, 1, 0); });
    book.draw("menu_sag", centred(kFrame, 0.01), [](cairo_t* cr) { edge(cr, -1, 0); });
    book.sheet("menu", {"menu_solalt", "menu_sagalt", "menu_solust", "menu_sagust", "menu_alt", "menu_ust",
                        "menu_sol", "menu_sag"});
}

}  // namespace art
