/*
 * Builds text from open strokes instead of a font file. textPath() places one glyph() skeleton
 * after another and moves on by glyphWidth(), textWidth() adds up the same steps, and lettering()
 * uses that sum to centre the text before stroking it. A new character needs a case in glyph(),
 * and one in glyphWidth() unless it is 0.6 wide. A character with no glyph is measured without
 * complaint and throws only when drawn.
 */
#include "StrokeFont.h"

#include <numbers>
#include <stdexcept>
#include <string>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// Skeleton width of one glyph in units of its height.
double glyphWidth(char c) {
    switch (c) {
        case '1': return 0.6;  // as wide as every other figure, so numbers keep an even step
        case '4': return 0.62;
        case 'A': case 'T': return 0.7;
        case 'O': case 'M': return 0.8;
        case 'D': return 0.62;
        // A single upright stroke has no skeleton width; its thickness and the gap alone make its
        // space.
        case 'I': return 0.0;
        case '+': return 0.5;
        default: return 0.6;
    }
}

// Starts a separate stroke and leaves the pen on the last point, so a cairo_arc straight after it
// is joined on. The figures 5, D and B rely on this.
void seg(cairo_t* cr, std::initializer_list<Pt> pts) {
    bool first = true;
    for (const Pt& p : pts) {
        if (first) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
}

void arc(cairo_t* cr, double x, double y, double r, double fromDeg, double toDeg) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, fromDeg * kDeg, toDeg * kDeg);
}

// One glyph in a box of glyphWidth(c) x 1, y down.
void glyph(cairo_t* cr, char c) {
    switch (c) {
        case '0': ellipse(cr, 0.3, 0.5, 0.3, 0.5); break;
        case '1':
            seg(cr, {{0.08, 0.22}, {0.34, 0}, {0.34, 1}});
            seg(cr, {{0.06, 1}, {0.6, 1}});
            break;
        case '2':
            // 390 degrees is 30 past a full turn, so the bow ends at about (0.56, 0.45), where the
            // diagonal begins.
            arc(cr, 0.3, 0.3, 0.3, 180, 390);
            cairo_line_to(cr, 0, 1);
            cairo_line_to(cr, 0.6, 1);
            break;
        case '3':
            // 450 degrees points straight down, so the upper bow ends at (0.3, 0.5), just where
            // the lower one starts.
            arc(cr, 0.3, 0.25, 0.25, 200, 450);
            arc(cr, 0.3, 0.75, 0.25, -90, 150);
            break;
        case '4': seg(cr, {{0.45, 1}, {0.45, 0}, {0, 0.68}, {0.62, 0.68}}); break;
        case '5':
            seg(cr, {{0.56, 0}, {0.1, 0}, {0.07, 0.48}});
            cairo_arc(cr, 0.3, 0.7, 0.3, -140 * kDeg, 150 * kDeg);
            break;
        case '6':
            circle(cr, 0.3, 0.7, 0.3);
            cairo_move_to(cr, 0, 0.7);
            cairo_curve_to(cr, 0, 0.25, 0.2, 0, 0.52, 0.04);
            break;
        case '7': seg(cr, {{0, 0}, {0.6, 0}, {0.2, 1}}); break;
        case '8':
            circle(cr, 0.3, 0.24, 0.24);
            circle(cr, 0.3, 0.73, 0.27);
            break;
        case '9':
            circle(cr, 0.3, 0.3, 0.3);
            cairo_move_to(cr, 0.6, 0.3);
            cairo_curve_to(cr, 0.6, 0.75, 0.4, 1, 0.08, 0.96);
            break;
        case 'A':
            seg(cr, {{0, 1}, {0.35, 0}, {0.7, 1}});
            seg(cr, {{0.15, 0.64}, {0.55, 0.64}});
            break;
        case 'D':
            seg(cr, {{0.12, 1}, {0, 1}, {0, 0}, {0.12, 0}});
            cairo_arc(cr, 0.12, 0.5, 0.5, -90 * kDeg, 90 * kDeg);
            break;
        case 'T':
            seg(cr, {{0, 0}, {0.7, 0}});
            seg(cr, {{0.35, 0}, {0.35, 1}});
            break;
        case 'O': ellipse(cr, 0.4, 0.5, 0.4, 0.5); break;
        case 'M': seg(cr, {{0, 1}, {0, 0}, {0.4, 0.62}, {0.8, 0}, {0.8, 1}}); break;
        case 'B':
            seg(cr, {{0.3, 0.48}, {0, 0.48}, {0, 0}, {0.3, 0}});
            cairo_arc(cr, 0.3, 0.24, 0.24, -90 * kDeg, 90 * kDeg);
            seg(cr, {{0.32, 0.48}, {0, 0.48}, {0, 1}, {0.32, 1}});
            // The pen is at the bottom of the bow, so the arc must run backwards to bulge to the
            // right; cairo_arc would go round the left.
            cairo_arc_negative(cr, 0.32, 0.74, 0.26, 90 * kDeg, -90 * kDeg);
            break;
        case 'I': seg(cr, {{0, 0}, {0, 1}}); break;
        case 'K':
            seg(cr, {{0, 0}, {0, 1}});
            seg(cr, {{0.6, 0}, {0.04, 0.6}});
            seg(cr, {{0.2, 0.42}, {0.62, 1}});
            break;
        case '+':
            seg(cr, {{0, 0.5}, {0.5, 0.5}});
            seg(cr, {{0.25, 0.25}, {0.25, 0.75}});
            break;
        default: throw std::runtime_error(std::string("no stroke glyph for '") + c + "'");
    }
}

}  // namespace

double textWidth(std::string_view text, double height, double gap) {
    double w = 0;
    for (char c : text) w += glyphWidth(c) * height + gap;
    // The loop adds a gap after every letter, so the last one comes off. Empty text would
    // otherwise give a negative width.
    return text.empty() ? 0 : w - gap;
}

void textPath(cairo_t* cr, std::string_view text, double x, double y, double height, double gap) {
    for (char c : text) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, height, height);
        cairo_new_sub_path(cr);
        glyph(cr, c);
        // The path survives the restore while the scale does not, so stroke widths stay in the
        // caller's units.
        cairo_restore(cr);
        x += glyphWidth(c) * height + gap;
    }
}

void lettering(cairo_t* cr, std::string_view text, double cx, double cy, double height, double weight, Rgb fill,
               double rim) {
    // Strokes stick out half a weight on each side of the skeleton, so 1.1 leaves a tenth of a
    // weight between neighbours: weight 0.1 gives 0.01.
    const double gap = weight * 1.1;
    textPath(cr, text, cx - textWidth(text, height, gap) / 2, cy - height / 2, height, gap);
    rimmedLine(cr, weight, fill, rim);
}

}  // namespace art

