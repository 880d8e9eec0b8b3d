/*
 * Builds faces from the shapes in Paint. Each function paints its own path to the end and leaves
 * none behind, so parts can be called in a row. The order of painting alone puts the glints above
 * the pupils.
 */
#include "Faces.h"

namespace art {

void dotEye(cairo_t* cr, double x, double y, double rx, double ry) {
    ellipse(cr, x, y, rx, ry);
    mark(cr, pal::navy);
    // Both glints take their size from rx alone, so they stay round on a tall eye.
    circle(cr, x - 0.3 * rx, y - 0.4 * ry, 0.38 * rx);
    mark(cr, pal::white);
    circle(cr, x + 0.35 * rx, y + 0.35 * ry, 0.16 * rx);
    mark(cr, pal::white, 0.8);
}

void whiteEye(cairo_t* cr, double x, double y, double r, double lookX, double lookY) {
    circle(cr, x, y, r);
    fill(cr, pal::white);
    outline(cr, 0.028);
    // A look of length 1 moves the pupil by 0.4 r, so its edge reaches 0.9 r and stays inside the
    // white.
    const double px = x + lookX * 0.4 * r;
    const double py = y + lookY * 0.4 * r;
    circle(cr, px, py, 0.5 * r);
    mark(cr, pal::navy);
    circle(cr, px - 0.18 * r, py - 0.2 * r, 0.16 * r);
    mark(cr, pal::white);
}

void shutEye(cairo_t* cr, double x, double y, double halfWidth, bool happy) {
    // y grows downwards, so a negative bend bows up. The curve reaches three quarters of it: a
    // happy halfWidth of 0.08 peaks 0.072 above its ends.
    const double bend = (happy ? -1.2 : 0.9) * halfWidth;
    cairo_move_to(cr, x - halfWidth, y);
    cairo_curve_to(cr, x - halfWidth / 2, y + bend, x + halfWidth / 2, y + bend, x + halfWidth, y);
    line(cr, 0.04, pal::navy);
}

void mouth(cairo_t* cr, double x, double y, double halfWidth, double bend, double width) {
    cairo_move_to(cr, x - halfWidth, y);
    cairo_curve_to(cr, x - halfWidth / 2, y + bend, x + halfWidth / 2, y + bend, x + halfWidth, y);
    line(cr, width, pal::navy);
}

void cheek(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r, 0.6 * r);
    mark(cr, pal::blush, 0.65);
}

void snore(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + size, y);
    cairo_line_to(cr, x, y + size);
    cairo_line_to(cr, x + size, y + size);
    rimmedLine(cr, 0.035, pal::white, 0.022);
}

}  // namespace art
