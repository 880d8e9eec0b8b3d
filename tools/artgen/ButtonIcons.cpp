/*
 * Paints the symbols for the menu buttons, centred about the origin in small units, and leaves
 * placing and scaling to the caller. An icon builds a path from simple shapes and finishes it with
 * solid for filled forms or rimmedLine for stroked ones, both of which add a rim. Later steps
 * paint over earlier ones, so small details such as a door or a tick come after the form they sit
 * on. The icons share no state except the cairo context they are handed.
 */
#include "ButtonIcons.h"

#include "StrokeFont.h"

#include <cmath>
#include <numbers>

namespace art::icon {
namespace {

constexpr double kPi = std::numbers::pi;

// Fills the current path in `c` with a navy rim and softly rounded corners.
void solid(cairo_t* cr, Rgb c = pal::white) {
    // The wide stroke uses the path up, so a copy is kept to fill afterwards. The copy belongs to
    // this function and is destroyed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    // Half of this stroke, kLine + 0.015, lies outside the shape. The last stroke in `c` covers
    // 0.015 of that and leaves a rim exactly kLine wide.
    outline(cr, 2 * kLine + 0.03);
    cairo_append_path(cr, path);
    fill(cr, c);
    outline(cr, 0.03, c);
    cairo_path_destroy(path);
}

// x shifts the whole shape; the mouth of the cone ends at x + 0.01.
void speaker(cairo_t* cr, double x) {
    polygon(cr, {{x - 0.24, -0.08}, {x - 0.13, -0.08}, {x + 0.01, -0.2}, {x + 0.01, 0.2}, {x - 0.13, 0.08},
                 {x - 0.24, 0.08}});
    solid(cr);
}

}  // namespace

void play(cairo_t* cr) {
    polygon(cr, {{-0.13, -0.21}, {0.23, 0}, {-0.13, 0.21}});
    solid(cr);
}

void levels(cairo_t* cr) {
    // All four tiles form one path, so every rim is painted before any fill and none cuts into a
    // neighbouring tile.
    for (double x : {-0.11, 0.11})
        for (double y : {-0.11, 0.11}) roundRect(cr, x - 0.08, y - 0.08, 0.16, 0.16, 0.03);
    solid(cr);
}

void video(cairo_t* cr) {
    polygon(cr, {{-0.24, -0.09}, {0.2, -0.21}, {0.23, -0.12}, {-0.21, 0.0}});
    solid(cr);
    for (double t : {0.2, 0.45, 0.7}) {
        // Steps along the upper edge of the tilted bar, from (-0.24, -0.09) to (0.2, -0.21), so
        // the stripes follow its slope.
        const double x = -0.24 + 0.44 * t, y = -0.09 - 0.12 * t;
        cairo_move_to(cr, x, y + 0.01);
        cairo_line_to(cr, x + 0.06, y + 0.07);
    }
    line(cr, 0.035, pal::navy);
    roundRect(cr, -0.23, -0.01, 0.46, 0.24, 0.04);
    solid(cr);
    polygon(cr, {{-0.04, 0.04}, {0.07, 0.11}, {-0.04, 0.18}});
    mark(cr, pal::navy);
}

void soundOn(cairo_t* cr) {
    speaker(cr, -0.02);
    for (double r : {0.11, 0.21}) {
        // Without a new subpath, a line could join the arc to an earlier point. The arcs open 54
        // degrees to either side of the x axis.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.0, 0, r, -0.3 * kPi, 0.3 * kPi);
        rimmedLine(cr, 0.05, pal::white);
    }
}

void soundOff(cairo_t* cr) {
    // Sits further left than in soundOn: the cone ends at -0.04, which leaves room for the cross
    // starting at 0.06.
    speaker(cr, -0.05);
    cairo_move_to(cr, 0.06, -0.11);
    cairo_line_to(cr, 0.26, 0.11);
    cairo_move_to(cr, 0.26, -0.11);
    cairo_line_to(cr, 0.06, 0.11);
    // Both bars are stroked as one path, so the rim of one does not run across the other.
    rimmedLine(cr, 0.08, pal::red);
}

void exitDoor(cairo_t* cr) {
    cairo_move_to(cr, 0.02, -0.2);
    cairo_line_to(cr, -0.2, -0.2);
    cairo_line_to(cr, -0.2, 0.2);
    cairo_line_to(cr, 0.02, 0.2);
    cairo_move_to(cr, -0.07, 0);
    cairo_line_to(cr, 0.22, 0);
    cairo_move_to(cr, 0.12, -0.1);
    cairo_line_to(cr, 0.22, 0);
    cairo_line_to(cr, 0.12, 0.1);
    rimmedLine(cr, 0.07, pal::white);
}

void check(cairo_t* cr) {
    cairo_move_to(cr, -0.18, 0.0);
    cairo_line_to(cr, -0.05, 0.14);
    cairo_line_to(cr, 0.2, -0.14);
    rimmedLine(cr, 0.1, pal::white);
}

void cross(cairo_t* cr) {
    cairo_move_to(cr, -0.15, -0.15);
    cairo_line_to(cr, 0.15, 0.15);
    cairo_move_to(cr, 0.15, -0.15);
    cairo_line_to(cr, -0.15, 0.15);
    rimmedLine(cr, 0.1, pal::white);
}

void controller(cairo_t* cr) {
    roundRect(cr, -0.26, -0.13, 0.52, 0.24, 0.1);
    circle(cr, -0.16, 0.08, 0.1);
    circle(cr, 0.16, 0.08, 0.1);
    // Body and grips overlap, but the fill follows the rims and hides the parts inside, leaving
    // one joined outline.
    solid(cr);
    cairo_move_to(cr, -0.2, -0.01);
    cairo_line_to(cr, -0.08, -0.01);
    cairo_move_to(cr, -0.14, -0.07);
    cairo_line_to(cr, -0.14, 0.05);
    line(cr, 0.04, pal::navy);
    circle(cr, 0.1, -0.04, 0.035);
    mark(cr, pal::red);
    circle(cr, 0.18, 0.02, 0.035);
    mark(cr, pal::green);
}

void shield(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.24);
    cairo_curve_to(cr, 0.08, -0.18, 0.14, -0.17, 0.2, -0.17);
    cairo_line_to(cr, 0.2, 0.0);
    cairo_curve_to(cr, 0.2, 0.14, 0.1, 0.21, 0, 0.25);
    cairo_curve_to(cr, -0.1, 0.21, -0.2, 0.14, -0.2, 0.0);
    cairo_line_to(cr, -0.2, -0.17);
    cairo_curve_to(cr, -0.14, -0.17, -0.08, -0.18, 0, -0.24);
    cairo_close_path(cr);
    solid(cr);
    cairo_move_to(cr, -0.09, 0.0);
    cairo_line_to(cr, -0.02, 0.08);
    cairo_line_to(cr, 0.1, -0.07);
    line(cr, 0.045, pal::navy);
}

void noAds(cairo_t* cr) {
    // The letters come first so that the red bar crosses over them.
    lettering(cr, "AD", 0, 0, 0.2, 0.065, pal::white);
    circle(cr, 0, 0, 0.26);
    // The bar's ends are about 0.255 from the centre, close enough to the ring of radius 0.26 to
    // merge with its stroke.
    cairo_move_to(cr, -0.18, 0.18);
    cairo_line_to(cr, 0.18, -0.18);
    rimmedLine(cr, 0.045, pal::red, 0.015);
}

void pause(cairo_t* cr) {
    roundRect(cr, -0.14, -0.18, 0.1, 0.36, 0.03);
    roundRect(cr, 0.04, -0.18, 0.1, 0.36, 0.03);
    solid(cr);
}

void next(cairo_t* cr) {
    polygon(cr, {{-0.2, -0.07}, {0.02, -0.07}, {0.02, -0.18}, {0.22, 0}, {0.02, 0.18}, {0.02, 0.07}, {-0.2, 0.07}});
    solid(cr);
}

void home(cairo_t* cr) {
    polygon(cr, {{0, -0.23}, {0.25, 0.0}, {0.17, 0.0}, {0.17, 0.2}, {-0.17, 0.2}, {-0.17, 0.0}, {-0.25, 0.0}});
    solid(cr);
    roundRect(cr, -0.05, 0.06, 0.1, 0.14, 0.02);
    mark(cr, pal::navy);
}

void replay(cairo_t* cr) {
    // The arc runs from -20 to 255 degrees, a sweep of 275, and the gap of 85 leaves room for the
    // arrowhead.
    constexpr double r = 0.2, end = 255 * kPi / 180;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0.02, r, -20 * kPi / 180, end);
    rimmedLine(cr, 0.075, pal::white);
    const Pt e{r * std::cos(end), 0.02 + r * std::sin(end)};
    const Pt t{-std::sin(end), std::cos(end)};  // direction of travel at the end of the arc
    const Pt n{std::cos(end), std::sin(end)};
    // The base of the head is set back 0.02 along the arc so that it overlaps the stroke's end.
    // The tip lies 0.13 ahead, near (0.07, -0.21), and the base is 0.2 wide against a stroke of
    // 0.075.
    const Pt b{e.x - t.x * 0.02, e.y - t.y * 0.02};
    polygon(cr, {{e.x + t.x * 0.13, e.y + t.y * 0.13}, {b.x + n.x * 0.1, b.y + n.y * 0.1},
                 {b.x - n.x * 0.1, b.y - n.y * 0.1}});
    solid(cr);
}

// A film camera with a "+10" snowball badge: watch a video to earn balls.
void reward(cairo_t* cr) {
    roundRect(cr, -0.23, -0.24, 0.3, 0.22, 0.05);
    polygon(cr, {{0.06, -0.13}, {0.22, -0.22}, {0.22, -0.04}});
    solid(cr);
    circle(cr, -0.18, 0.14, 0.07);
    fillRound(cr, pal::snow, -0.18, 0.14, 0.07);
    outline(cr, kThinLine);
    lettering(cr, "+10", 0.06, 0.14, 0.14, 0.045, pal::gold, 0.028);
}

}  // namespace art::icon
