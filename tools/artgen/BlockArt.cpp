// Ledges and building blocks: ice, wood, stone and snowy ground. Each fills its box exactly so its
// collider can share the sprite's size; the pivot is the centre.
#include "Families.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

enum class Material { Ice, Wood, Stone };

// Full size of a block centred on the origin. By symmetry the right and bottom edges are -x0() and
// -y0(), and the code below uses them that way.
struct Slab {
    double w, h;
    // the rectangle inside the outline, so the stroke stays on the canvas
    double x0() const { return -w / 2 + kLine / 2; }
    double y0() const { return -h / 2 + kLine / 2; }
    double iw() const { return w - kLine; }
    double ih() const { return h - kLine; }
};

Rgb materialColour(Material m) {
    switch (m) {
        case Material::Ice: return pal::ice;
        case Material::Wood: return pal::wood;
        case Material::Stone: return pal::stone;
    }
    return pal::white;
}

// Relies on the clip set by block, since the slanted glints can run past the sides.
void iceDetails(cairo_t* cr, const Slab& s) {
    // two diagonal glints, repeated along long planks
    for (double x = s.x0() + 0.15; x < s.w / 2; x += 1.0) {
        // A broad and a thin glint make a pair. A block 1 wide gets one pair, a plank 4 wide gets
        // four.
        for (double dx : {0.0, 0.22}) {
            const double bw = dx == 0 ? 0.14 : 0.06;
            // The lean is 0.6 of the inner height, so glints have the same slope on boxes and
            // planks.
            polygon(cr, {{x + dx, s.y0() + s.ih()}, {x + dx + bw, s.y0() + s.ih()},
                         {x + dx + bw + s.ih() * 0.6, s.y0()}, {x + dx + s.ih() * 0.6, s.y0()}});
            mark(cr, pal::white, 0.35);
        }
    }
    roundRect(cr, s.x0() + 0.05, s.y0() + 0.05, s.iw() - 0.1, s.ih() - 0.1, 0.05);
    outline(cr, 0.02, pal::white, 0.6);
}

void woodDetails(cairo_t* cr, const Slab& s) {
    const Rgb grain = darker(pal::wood, 0.35);
    // Height alone chooses the design: the box of height 1 becomes a crate, the plank of 0.4 gets
    // grain lines.
    if (s.h > 0.6) {
        // a crate: inner boards, a diagonal brace and a nailed frame
        const double m = 0.13;
        const double x0 = s.x0() + m, y0 = s.y0() + m, iw = s.iw() - 2 * m, ih = s.ih() - 2 * m;
        cairo_rectangle(cr, x0, y0, iw, ih);
        fill(cr, darker(pal::wood, 0.15));
        outline(cr, 0.025);
        for (double t : {1 / 3.0, 2 / 3.0}) {
            cairo_move_to(cr, x0 + iw * t, y0);
            cairo_line_to(cr, x0 + iw * t, y0 + ih);
        }
        outline(cr, 0.015, grain, 0.7);
        // The brace runs from corner to corner and its thick ends would spill over the frame. This
        // inner clip narrows the one from block, and the restore brings that one back for the
        // nails.
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, iw, ih);
        cairo_clip(cr);
        cairo_move_to(cr, x0, y0 + ih);
        cairo_line_to(cr, x0 + iw, y0);
        rimmedLine(cr, 0.12, lighter(pal::wood, 0.1), 0.025);
        cairo_restore(cr);
        // Half the margin m puts the nails in the middle of the frame's boards.
        for (double x : {s.x0() + m / 2, -s.x0() - m / 2})
            for (double y : {s.y0() + m / 2, -s.y0() - m / 2}) {
                circle(cr, x, y, 0.022);
                mark(cr, pal::navy, 0.75);
            }
        return;
    }
    // a plank: grain lines and a nail near each end
    Dice dice(31);
    for (double y = s.y0() + 0.1; y < -s.y0() - 0.05; y += 0.1) {
        // A line starts at 0.5 at the latest and is up to 1.6 long, so it may reach 2.1 on a plank
        // that ends at 2; the clip takes off the rest.
        const double x = dice.range(s.x0() + 0.3, 0.5);
        cairo_move_to(cr, x, y);
        cairo_rel_line_to(cr, dice.range(0.8, 1.6), 0);
        line(cr, 0.02, grain, 0.75);
    }
    for (double x : {s.x0() + 0.12, -s.x0() - 0.12}) {
        circle(cr, x, 0, 0.025);
        mark(cr, pal::navy, 0.75);
    }
}

// Staggered bricks with dark mortar between them.
void stoneDetails(cairo_t* cr, const Slab& s) {
    // Rounding up keeps a row no taller than 0.34, and the rows then share the height exactly. An
    // inner height of 0.9 gives 2.65, so three rows of 0.3.
    const int rows = static_cast<int>(std::ceil(s.ih() / 0.34));
    const double rh = s.ih() / rows, brick = s.w > 2 ? 0.8 : 0.5, gap = 0.025;
    // Mortar covers the whole face first; what shows in the end is the gap of 0.025 left between
    // bricks.
    cairo_rectangle(cr, s.x0(), s.y0(), s.iw(), s.ih());
    mark(cr, darker(pal::stone, 0.5));
    for (int row = 0; row < rows; ++row) {
        const double y = s.y0() + row * rh;
        // Odd rows start half a brick further left, 0.25 for a brick of 0.5, to stagger the
        // joints. The clip cuts the bricks that stick out at either end.
        for (double x = s.x0() - (row % 2) * brick / 2; x < -s.x0(); x += brick) {
            roundRect(cr, x + gap / 2, y + gap / 2, brick - gap, rh - gap, 0.05);
            fillVertical(cr, lighter(pal::stone, 0.35), darker(pal::stone, 0.08), y, y + rh);
            // Drops the brick's path, which would otherwise be stroked along with the highlight.
            cairo_new_path(cr);
            cairo_move_to(cr, x + 0.05, y + gap + 0.02);
            cairo_line_to(cr, x + brick - 0.08, y + gap + 0.02);
            line(cr, 0.02, pal::white, 0.5);
        }
    }
    Dice dice(53);
    // The number of specks follows the area: 5 + 2 = 7 on a box of 1 by 1 and 12 on a ledge of 4
    // by 0.5.
    for (int i = 0; i < static_cast<int>(5 * s.w * s.h) + 2; ++i) {
        circle(cr, dice.range(s.x0() + 0.08, -s.x0() - 0.08), dice.range(s.y0() + 0.08, -s.y0() - 0.08),
               dice.range(0.012, 0.025));
        mark(cr, darker(pal::stone, 0.4), 0.45);
    }
}

// Paints in a fixed order: shaded face, clip, edge light and shade, the material's details, then
// the outline. The details depend on the clip to trim whatever overruns the face.
void block(cairo_t* cr, double w, double h, Material m) {
    const Slab s{w, h};
    const Rgb base = materialColour(m);
    const double corner = m == Material::Wood ? 0.04 : 0.08;
    roundRect(cr, s.x0(), s.y0(), s.iw(), s.ih(), corner);
    fillVertical(cr, lighter(base, 0.3), darker(base, 0.12), s.y0(), -s.y0());
    cairo_save(cr);
    cairo_clip(cr);
    // a lit top edge and a shaded bottom edge
    cairo_rectangle(cr, s.x0(), s.y0(), s.iw(), 0.05);
    mark(cr, pal::white, 0.35);
    cairo_rectangle(cr, s.x0(), -s.y0() - 0.06, s.iw(), 0.06);
    mark(cr, pal::navy, 0.18);
    switch (m) {
        case Material::Ice: iceDetails(cr, s); break;
        case Material::Wood: woodDetails(cr, s); break;
        case Material::Stone: stoneDetails(cr, s); break;
    }
    cairo_restore(cr);
    // Stroked after the restore, because the clip would hide the outer half of the line. That half
    // fills the margin Slab leaves and ends at the edge of the box.
    roundRect(cr, s.x0(), s.y0(), s.iw(), s.ih(), corner);
    outline(cr);
}

// A rounded lump of rock for the ground's earth.
void rock(cairo_t* cr, double x, double y, double r, Dice& dice) {
    // Seven corners round an oval 1.4 times as wide as high. The caller's Dice is passed by
    // reference, so each rock carries on the sequence and gets a shape of its own.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * std::numbers::pi / 7, d = r * dice.range(0.75, 1.0);
        cairo_line_to(cr, x + 1.4 * d * std::cos(a), y + d * std::sin(a));
    }
    cairo_close_path(cr);
    fillVertical(cr, hex(0xb3b9c6), hex(0x7d8596), y - r, y + r);
    outline(cr, 0.025, pal::navy, 0.85);
}

// Rock and earth under a thick cap of snow that drips over the front.
void ground(cairo_t* cr, double w, double h) {
    const Slab s{w, h};
    const double capBottom = s.y0() + 0.3;
    // The earth starts 0.1 below the top edge; the snow cap, which reaches down to capBottom,
    // hides that gap.
    const auto earth = [&] { roundRect(cr, s.x0(), s.y0() + 0.1, s.iw(), s.ih() - 0.1, 0.16); };
    earth();
    fillVertical(cr, hex(0x8a664f), hex(0x5c4438), s.y0(), -s.y0());
    cairo_save(cr);
    cairo_clip(cr);
    Dice dice(97);
    for (double y = capBottom + 0.22; y < -s.y0(); y += 0.2) {
        cairo_move_to(cr, s.x0(), y);
        // Goes up to a step beyond the right edge so the wavy layer reaches it; the clip trims the
        // end.
        for (double x = s.x0(); x < -s.x0() + 0.2; x += 0.2) cairo_line_to(cr, x, y + dice.range(-0.02, 0.02));
        line(cr, 0.03, hex(0x4a362d), 0.35);
    }
    for (int i = 0; i < static_cast<int>(2.5 * w); ++i) {
        // Each rock gets its own slot and sits between 20 and 80 percent of it, which spreads them
        // without a regular beat. A width of 4 gives ten slots, a width of 2 gives five.
        const double x = s.x0() + (i + dice.range(0.2, 0.8)) * s.iw() / (2.5 * w);
        rock(cr, x, dice.range(capBottom + 0.12, -s.y0() - 0.1), dice.range(0.05, 0.09), dice);
    }
    cairo_restore(cr);
    earth();
    outline(cr);

    // the snow cap with a wavy lower edge
    cairo_move_to(cr, s.x0(), s.y0() + 0.12);
    // Both control points sit on the corner itself, which rounds it.
    cairo_curve_to(cr, s.x0(), s.y0(), s.x0(), s.y0(), s.x0() + 0.12, s.y0());
    cairo_line_to(cr, -s.x0() - 0.12, s.y0());
    cairo_curve_to(cr, -s.x0(), s.y0(), -s.x0(), s.y0(), -s.x0(), s.y0() + 0.12);
    cairo_line_to(cr, -s.x0(), capBottom);
    const int waves = static_cast<int>(std::round(w * 2.5));
    const double step = s.iw() / waves;
    for (int i = 0; i < waves; ++i) {
        // The path has come down the right side, so the waves run from right to left and the last
        // one ends at x0(), ready to close.
        const double x1 = -s.x0() - i * step;
        // Deep and shallow drips alternate. The curve gets three quarters of the way to its
        // control points, so they hang 0.075 and 0.03 below capBottom.
        const double dip = (i % 2 == 0) ? 0.1 : 0.04;
        cairo_curve_to(cr, x1 - step * 0.15, capBottom + dip, x1 - step * 0.85, capBottom + dip, x1 - step,
                       capBottom);
    }
    cairo_close_path(cr);
    fillVertical(cr, pal::white, pal::snowShade, s.y0(), capBottom + 0.1);
    outline(cr);
    cairo_move_to(cr, s.x0() + 0.15, s.y0() + 0.07);
    cairo_line_to(cr, -s.x0() - 0.5, s.y0() + 0.07);
    line(cr, 0.03, pal::white, 0.9);
}

}  // namespace

void drawBlocks(SpriteBook& book) {
    struct Block {
        const char* name;
        double w, h;
        Material m;
    };
    // The same width and height set both the canvas and the drawing, which is what makes the art
    // fill its box.
    const Block blocks[] = {
        {"buz_kutu", 1, 1, Material::Ice},     {"buz_uzun", 4, 0.5, Material::Ice},
        {"tahta_kutu", 1, 1, Material::Wood},  {"tahta_uzun", 4, 0.4, Material::Wood},
        {"tas_kutu", 1, 1, Material::Stone},   {"tas_uzun", 4, 0.5, Material::Stone},
    };
    for (const Block& s : blocks)
        book.draw(s.name, centred(s.w, s.h), [&](cairo_t* cr) { block(cr, s.w, s.h, s.m); });
    book.draw("zemin_kar", centred(4, 1), [](cairo_t* cr) { ground(cr, 4, 1); });
    book.draw("zemin_kar_kucuk", centred(2, 1), [](cairo_t* cr) { ground(cr, 2, 1); });
}

}  // namespace art
