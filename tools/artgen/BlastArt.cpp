// The bomb and the ice bomb, the dot rings that show their reach, their bursts and the ice crust
// that a frozen body wears. The bombs' pivot is the centre of the body.
#include "Families.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
// Radius of the body; the cap and the frost are measured from it as well.
constexpr double kBomb = 0.32;
// Shared by both bombs so that they have the same size and pivot. The extra height is for the
// fuse: the top speck ends at -0.614 and the right one at 0.454, both inside the box.
constexpr Box kBombBox{-0.4, -0.64, 0.48, 0.4};

// A radial fill from a hot centre outwards.
void fillGlow(cairo_t* cr, double r, Rgb centre, Rgb edge, double centreAlpha = 1.0, double edgeAlpha = 1.0) {
    // The gradient is centred on the origin, so the path should lie round it. Past r the edge
    // colour carries on, since cairo pads gradients by default.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, centre.r, centre.g, centre.b, centreAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1.0, edge.r, edge.g, edge.b, edgeAlpha);
    cairo_set_source(cr, p);
    // The path is kept for an outline to follow; a caller that strokes nothing has to clear it
    // with cairo_new_path.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// A metal cap leaning to the right, a curling fuse and a spark at its tip.
void fuse(cairo_t* cr, Rgb spark, Rgb sparkCore) {
    cairo_move_to(cr, 0.13, -0.37);
    cairo_curve_to(cr, 0.18, -0.5, 0.3, -0.42, 0.32, -0.52);
    rimmedLine(cr, 0.035, hex(0xd9b77a), kThinLine);
    cairo_save(cr);
    // Points are turned as they join the path, so the cap stays tilted after the restore while its
    // shading runs straight down the canvas.
    cairo_rotate(cr, 0.35);
    roundRect(cr, -0.09, -kBomb - 0.08, 0.18, 0.12, 0.03);
    cairo_restore(cr);
    fillVertical(cr, lighter(pal::stone, 0.45), darker(pal::stone, 0.2), -0.45, -0.28);
    outline(cr, kThinLine);
    star(cr, 0.33, -0.53, 0.1, 0.045, 7);
    mark(cr, spark, 0.9);
    sparkle(cr, 0.33, -0.53, 0.11, sparkCore);
    sparkle(cr, 0.33, -0.53, 0.05, pal::white);
    for (const Pt& p : {Pt{0.44, -0.46}, Pt{0.24, -0.6}, Pt{0.43, -0.6}}) {
        circle(cr, p.x, p.y, 0.014);
        mark(cr, sparkCore);
    }
}

// Has to come after fuse: the cap reaches down to 0.28 from the centre, and the body of radius
// 0.32 hides that lower end.
void bombBody(cairo_t* cr, Rgb base) {
    circle(cr, 0, 0, kBomb);
    fillRound(cr, base, 0, 0, kBomb);
    outline(cr);
    gloss(cr, -0.12, -0.14, 0.1, 0.06, 0.7);
    // Starts afresh, so that no straight line joins an earlier point to the arc. The arc is a
    // faint reflection inside the lower right edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, kBomb - 0.06, 0.35, 1.25);
    line(cr, 0.025, pal::white, 0.3);
}

void bomb(cairo_t* cr) {
    fuse(cr, pal::orange, pal::gold);
    bombBody(cr, hex(0x3a4152));
}

void iceBomb(cairo_t* cr) {
    fuse(cr, pal::cyan, hex(0xdff7ff));
    bombBody(cr, pal::iceDeep);
    // The snowflake is stroked twice, wide and dark, then narrow and white. The widths 0.06 and
    // 0.03 leave a dark edge of 0.015 on each side.
    snowflake(cr, 0.02, 0.04, 0.15);
    line(cr, 0.06, darker(pal::iceDeep, 0.25), 0.8);
    snowflake(cr, 0.02, 0.04, 0.15);
    line(cr, 0.03, pal::white);
    // frost creeping up from the bottom
    cairo_save(cr);
    // The clip is drawn in by half a line width to keep the frost off the body's outline.
    circle(cr, 0, 0, kBomb - kLine / 2);
    cairo_clip(cr);
    cairo_move_to(cr, -kBomb, 0.2);
    // Nine points, 0.08 apart, alternate between 0.22 and 0.27 to give the frost its ragged top.
    // The square lower corners added next are cut round by the clip.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, -kBomb + i * kBomb / 4, (i % 2 == 0) ? 0.22 : 0.27);
    cairo_line_to(cr, kBomb, kBomb);
    cairo_line_to(cr, -kBomb, kBomb);
    cairo_close_path(cr);
    mark(cr, pal::white, 0.45);
    cairo_restore(cr);
}

// 32 dots round the edge of a 256 px canvas, like the dots the bomb lays round itself.
void dotRing(cairo_t* cr, Rgb dot, Rgb rim) {
    // A dot reaches 1.2 + 0.055 + 0.009 = 1.264 with its rim, just inside the canvas edge at 1.28.
    constexpr double r = 1.2;
    circle(cr, 0, 0, r);
    outline(cr, 0.014, dot, 0.3);
    for (int i = 0; i < 32; ++i) {
        const double a = i * 2 * kPi / 32;
        circle(cr, r * std::cos(a), r * std::sin(a), 0.055);
        fill(cr, dot, 0.75);
        outline(cr, 0.018, rim, 0.55);
    }
}

// A jagged ring of points whose radii wander a little, the same on every run.
void burstPath(cairo_t* cr, double outer, double inner, int points, unsigned seed) {
    Dice dice(seed);
    cairo_new_sub_path(cr);
    // Even steps are tips and odd ones notches, so 12 points make 24 corners, about 0.26 radians
    // apart. Two neighbours can close in by 0.16 at most, so their order holds. Radii only shrink,
    // which keeps every tip within outer.
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points + dice.range(-0.08, 0.08);
        const double r = (i % 2 == 0 ? outer : inner) * dice.range(0.85, 1.0);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

void blast(cairo_t* cr) {
    // The flying lumps go first, so the burst covers any part it overlaps. The furthest edge is
    // 0.9 + 0.08 = 0.98, within the canvas half of 1.0 before the outline.
    Dice dice(11);
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 + 0.3, d = dice.range(0.78, 0.9);
        circle(cr, d * std::cos(a), d * std::sin(a), dice.range(0.05, 0.08));
        fill(cr, pal::orange);
        outline(cr, kThinLine);
    }
    // Three bursts are stacked from large and dark to small and hot. Their seeds and point counts
    // differ, so the spikes do not line up.
    burstPath(cr, 0.95, 0.62, 12, 3);
    fillGlow(cr, 0.95, pal::gold, pal::red);
    outline(cr);
    burstPath(cr, 0.7, 0.46, 10, 5);
    fillGlow(cr, 0.7, hex(0xfff2a8), pal::orange);
    outline(cr, kThinLine, pal::scarfDark, 0.6);
    burstPath(cr, 0.42, 0.28, 8, 9);
    fillGlow(cr, 0.42, pal::white, pal::gold);
    // fillGlow left the innermost burst as the current path; it is dropped here so the sparkles do
    // not paint it again.
    cairo_new_path(cr);
    sparkle(cr, -0.2, -0.18, 0.14, pal::white, 0.9);
    sparkle(cr, 0.5, 0.4, 0.1, pal::white, 0.8);
}

// Shards of ice thrown out round a snowflake, over a cold glow.
void freeze(cairo_t* cr) {
    circle(cr, 0, 0, 0.92);
    // The edge alpha of 0 lets the glow fade out before the circle ends, so no hard rim shows.
    fillGlow(cr, 0.92, hex(0xe6faff), pal::cyan, 0.7, 0.0);
    cairo_new_path(cr);
    circle(cr, 0, 0, 0.74);
    outline(cr, 0.04, pal::white, 0.55);
    for (int i = 0; i < 12; ++i) {
        // Long and short shards take turns every 30 degrees, starting with a long one at the top.
        const double a = -kPi / 2 + i * kPi / 6, len = (i % 2 == 0) ? 0.95 : 0.68, w = (i % 2 == 0) ? 0.13 : 0.1;
        cairo_save(cr);
        cairo_rotate(cr, a);
        // A kite along the x axis, turned into place by the rotation. It is widest 45 percent of
        // the way from 0.3 to the tip: at about 0.59 for a long shard of 0.95.
        polygon(cr, {{0.22, 0}, {0.3 + 0.45 * (len - 0.3), -w}, {len, 0}, {0.3 + 0.45 * (len - 0.3), w}});
        cairo_restore(cr);
        fillGlow(cr, len, pal::white, pal::ice, 0.95, 0.9);
        outline(cr, kThinLine, pal::navy, 0.8);
        cairo_move_to(cr, 0.3 * std::cos(a), 0.3 * std::sin(a));
        cairo_line_to(cr, (len - 0.1) * std::cos(a), (len - 0.1) * std::sin(a));
        line(cr, 0.018, pal::white, 0.8);
    }
    // The hub's radius of 0.3 covers the shards' inner points, which start at 0.22, so it has to
    // be painted after them.
    circle(cr, 0, 0, 0.3);
    fillGlow(cr, 0.3, pal::white, pal::ice, 0.95, 0.85);
    outline(cr, kThinLine, pal::navy, 0.8);
    snowflake(cr, 0, 0, 0.22);
    line(cr, 0.055, pal::iceDeep, 0.85);
    snowflake(cr, 0, 0, 0.22);
    line(cr, 0.028, pal::white);
    sparkle(cr, 0.55, -0.6, 0.12, pal::white);
    sparkle(cr, -0.62, 0.5, 0.09, pal::white, 0.9);
}

// A see-through block of ice laid over a frozen body, so the body still shows inside.
void crust(cairo_t* cr) {
    constexpr double h = 0.46;
    // The outline is needed twice, for the fill and clip and again for the rim, because clipping
    // uses the path up.
    const auto shape = [&] { roundRect(cr, -h, -h, 2 * h, 2 * h, 0.12); };
    shape();
    cairo_pattern_t* p = cairo_pattern_create_linear(-h, -h, h, h);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0.86, 0.97, 1.0, 0.5);
    // The middle is the thinnest part, with alpha 0.22 against about 0.5 at the corners, to let
    // the body show through.
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.58, 0.84, 0.95, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.37, 0.66, 0.85, 0.45);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    for (double x : {-0.3, -0.08}) {
        // The left glint is broad and the right one thin. Both lean 0.6 to the right; the thin one
        // would end at 0.52 to 0.58, past the edge at 0.46, and is cut by the clip.
        const double bw = x < -0.2 ? 0.16 : 0.06;
        polygon(cr, {{x, h}, {x + bw, h}, {x + bw + 0.6, -h}, {x + 0.6, -h}});
        mark(cr, pal::white, 0.28);
    }
    // a crack running in from the lower right corner
    cairo_move_to(cr, h, 0.22);
    cairo_line_to(cr, 0.28, 0.18);
    cairo_line_to(cr, 0.2, 0.3);
    cairo_line_to(cr, 0.06, 0.27);
    // Goes back to the first bend to start a side branch; crack and branch are then stroked
    // together.
    cairo_move_to(cr, 0.28, 0.18);
    cairo_line_to(cr, 0.24, 0.04);
    line(cr, 0.018, pal::white, 0.75);
    cairo_restore(cr);
    shape();
    outline(cr, 0.06, pal::cyan, 0.8);
    roundRect(cr, -h - 0.02, -h - 0.02, 2 * h + 0.04, 2 * h + 0.04, 0.14);
    outline(cr, kThinLine, pal::navy, 0.85);
    roundRect(cr, -h + 0.06, -h + 0.06, 2 * h - 0.12, 2 * h - 0.12, 0.08);
    outline(cr, 0.014, pal::white, 0.7);
    sparkle(cr, -0.3, -0.3, 0.09, pal::white);
    sparkle(cr, 0.3, -0.36, 0.05, pal::white, 0.9);
}

}  // namespace

void drawBlasts(SpriteBook& book) {
    book.draw("bomba", kBombBox, bomb);
    book.draw("bomba_nokta", centred(2.56, 2.56), [](cairo_t* cr) { dotRing(cr, pal::white, pal::navy); });
    book.draw("pat", centred(2.0, 2.0), blast);
    book.draw("buzbomba", kBombBox, iceBomb);
    book.draw("noktalli", centred(2.56, 2.56), [](cairo_t* cr) { dotRing(cr, hex(0xbff0fb), pal::iceDeep); });
    book.draw("dondurucu", centred(2.0, 2.0), freeze);
    book.draw("buzz", centred(1.0, 1.0), crust);
}

}  // namespace art
