/*
 * A small painting vocabulary on top of cairo. Shape functions such as circle and star only add to
 * the current path; the painting functions then colour it. fill, fillRound and fillVertical keep
 * the path so that an outline can follow, while mark, outline, line and rimmedLine use it up. A
 * path that is kept and never used up gets painted again along with the next shape. gloss and
 * sparkle both build and paint their shape, so they expect an empty path.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

// Gives a at t = 0 and b at t = 1; t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) { return mix(c, pal::white, t); }

Rgb darker(Rgb c, double t) { return mix(c, pal::navy, t); }

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void circle(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// The scale is undone before anything is stroked, so an outline keeps an even width all round.
// Neither radius may be 0, since cairo rejects a scale of zero and the context stays in an error
// state.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double q = std::numbers::pi / 2;
    // A radius above half the shorter side would make the corners overlap. At the limit, such as
    // height 0.13 with radius 0.065, the ends become half circles.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // The straight sides are not drawn explicitly: cairo_arc joins each corner to the one before
    // it.
    cairo_arc(cr, x + w - r, y + r, r, -q, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, q);
    cairo_arc(cr, x + r, y + h - r, r, q, 2 * q);
    cairo_arc(cr, x + r, y + r, r, 2 * q, 3 * q);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<Pt> pts) {
    cairo_new_sub_path(cr);
    for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double x, double y, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at the top and alternates outer and inner corners; 5 points give ten corners, 36
        // degrees apart.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Adds open lines only, so the path has to be stroked; a fill would not show the arms.
void snowflake(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 6; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 3;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        for (double t : {0.45, 0.72}) {
            // Twigs shorten towards the tip: 0.33 r at t = 0.45 and about 0.18 r at t = 0.72.
            const double bx = x + t * r * std::cos(a), by = y + t * r * std::sin(a), twig = (1.05 - t) * 0.55 * r;
            for (double side : {-1.0, 1.0}) {
                const double ta = a + side * std::numbers::pi / 4;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + twig * std::cos(ta), by + twig * std::sin(ta));
            }
        }
    }
}

void fill(cairo_t* cr, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    cairo_fill_preserve(cr);
}

void mark(cairo_t* cr, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

void fillRound(cairo_t* cr, Rgb base, double x, double y, double r) {
    // The light starts up and to the left of the centre. The outer circle is slightly larger than
    // r, so the darkest shade falls just beyond the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - 0.35 * r, y - 0.4 * r, 0.05 * r, x, y, 1.05 * r);
    const Rgb light = lighter(base, 0.45);
    const Rgb shade = darker(base, 0.28);
    cairo_pattern_add_color_stop_rgb(p, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, shade.r, shade.g, shade.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(p);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void outline(cairo_t* cr, double width, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    // cairo measures the width in the current user space, so a scale still in force would change
    // the line's thickness.
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double width, Rgb c, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, width, c, alpha);
    // Back to flat ends, because outline does not set the cap itself and would inherit the round
    // one.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void rimmedLine(cairo_t* cr, double width, Rgb c, double rim) {
    // The first stroke uses up the path, so a copy is needed for the coloured one on top. Width
    // 0.035 with rim 0.022 gives a navy line of 0.079.
    cairo_path_t* path = cairo_copy_path(cr);
    line(cr, width + 2 * rim, pal::navy);
    cairo_append_path(cr, path);
    line(cr, width, c);
    cairo_path_destroy(path);
}

void gloss(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    circle(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    // Both control points of each side sit this close to the centre, which pulls the sides inwards
    // and leaves four thin points.
    const double w = 0.18 * r;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + w, y - w, x + w, y - w, x + r, y);
    cairo_curve_to(cr, x + w, y + w, x + w, y + w, x, y + r);
    cairo_curve_to(cr, x - w, y + w, x - w, y + w, x - r, y);
    cairo_curve_to(cr, x - w, y - w, x - w, y - w, x, y - r);
    cairo_close_path(cr);
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

double Dice::next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in this kind of generator. With a 32-bit state
    // 24 bits remain, and dividing by 2^24 gives a value from 0 up to but not including 1.
    return (state_ >> 8) / 16777216.0;
}

}  // namespace art
