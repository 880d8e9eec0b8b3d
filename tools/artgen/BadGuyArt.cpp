// The two kinds of bad guy, awake and asleep, their crowned boss, and the ice shield that can wrap one.
// The pivot is the centre of the body.
#include "Families.h"
#include "Faces.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double kBody = 0.45;
// Left, top, right, bottom, with y growing downwards. It has to hold the crest tip at -0.63 and
// the soles at 0.53 plus their outlines. All four sprites share it, so waking or falling asleep
// doesn't shift the body.
constexpr Box kBadBox{-0.54, -0.68, 0.54, 0.56};

// A round body ringed with tufts of fur, with a crest of three on top unless something covers it.
void furryBody(cairo_t* cr, Rgb base, bool crest = true) {
    // The crest goes down before the body, which then covers the roots of its tufts at y -0.37.
    // With `crest` false the loop doesn't run at all.
    for (int i = -1; crest && i <= 1; ++i) {
        const double x = 0.11 * i, lean = 0.05 * i;
        cairo_move_to(cr, x - 0.07, -kBody + 0.08);
        cairo_curve_to(cr, x - 0.04, -kBody - 0.08, x + lean, -kBody - 0.14, x + lean + 0.02, -kBody - 0.18);
        cairo_curve_to(cr, x + 0.03, -kBody - 0.08, x + 0.07, -kBody - 0.02, x + 0.07, -kBody + 0.08);
        cairo_close_path(cr);
        fill(cr, lighter(base, 0.15));
        outline(cr);
    }
    constexpr int kTufts = 18;
    // With no current point the first cairo_line_to acts as a move, so the ring isn't joined to an
    // earlier path.
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 360; i += 2) {
        const double a = i * std::numbers::pi / 180;
        // |cos(9a)| peaks 18 times a turn, once every 20 degrees. The radius is 0.485 at 0
        // degrees, 0.45 at 10 and 0.485 again at 20. The power below 1 lifts the values in
        // between, which makes broad tufts with narrow notches.
        const double r = kBody + 0.035 * std::pow(std::abs(std::cos(a * kTufts / 2)), 0.7);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    fillRound(cr, base, 0, 0, kBody);
    outline(cr);
}

// A squat body with two curled horns.
void hornedBody(cairo_t* cr, Rgb base) {
    // `side` flips x alone, so one set of curves gives both horns. They come before the body so
    // that its fill and outline lie over their roots.
    for (int side : {-1, 1}) {
        const double s = side;
        cairo_move_to(cr, s * 0.16, -0.36);
        cairo_curve_to(cr, s * 0.22, -0.56, s * 0.4, -0.64, s * 0.46, -0.62);
        cairo_curve_to(cr, s * 0.38, -0.54, s * 0.36, -0.44, s * 0.38, -0.3);
        cairo_close_path(cr);
        fillRound(cr, hex(0xf7ecd0), s * 0.3, -0.5, 0.2);
        outline(cr);
    }
    roundRect(cr, -kBody, -0.4, 2 * kBody, 0.86, 0.38);
    fillRound(cr, base, 0, 0, kBody);
    outline(cr);
    ellipse(cr, 0, 0.24, 0.26, 0.17);
    mark(cr, lighter(base, 0.35), 0.7);
}

// Call this before the body: the feet reach from y 0.37 to 0.53, and the body hides their upper
// part.
void feet(cairo_t* cr, Rgb base) {
    for (double x : {-0.2, 0.2}) {
        ellipse(cr, x, 0.45, 0.13, 0.08);
        fill(cr, darker(base, 0.3));
        outline(cr);
    }
}

// Angry brows sloping down to the middle; the pupils watch the hero on the left.
void grumpyEyes(cairo_t* cr, double y, bool asleep) {
    for (int side : {-1, 1}) {
        const double x = side * 0.15;
        if (asleep) {
            shutEye(cr, x, y, 0.08, false);
        } else {
            // The gaze isn't multiplied by `side`, so both pupils turn the same way instead of
            // mirroring each other.
            whiteEye(cr, x, y, 0.1, -0.8, 0.2);
            // The brow's outer end is 0.17 above the eye and its inner end only 0.09, so it drops
            // towards the nose on either side.
            cairo_move_to(cr, x + side * 0.12, y - 0.17);
            cairo_line_to(cr, x - side * 0.08, y - 0.09);
            line(cr, 0.055, pal::navy);
        }
    }
}

// `y` is the base of the tooth and `up` sends the tip to smaller y. `size` scales the length and
// the width but not the outline.
void fang(cairo_t* cr, double x, double y, bool up, double size = 1) {
    const double tip = (up ? -0.07 : 0.07) * size, half = 0.035 * size;
    polygon(cr, {{x - half, y}, {x + half, y}, {x, y + tip}});
    fill(cr, pal::white);
    outline(cr, 0.02);
}

// Painted back to front, as each call covers what is under it. Only the face depends on `asleep`,
// so the two looks match everywhere else.
void kotu1(cairo_t* cr, bool asleep) {
    const Rgb base = pal::purple;
    feet(cr, base);
    furryBody(cr, base);
    gloss(cr, -0.2, -0.24, 0.1, 0.06, 0.6);
    grumpyEyes(cr, -0.06, asleep);
    if (asleep) {
        ellipse(cr, 0, 0.18, 0.05, 0.04);
        mark(cr, pal::navy);
        snore(cr, 0.18, -0.42, 0.1);
    } else {
        mouth(cr, 0, 0.2, 0.13, -0.07, 0.04);
        fang(cr, 0.07, 0.165, false);
    }
}

void kotu2(cairo_t* cr, bool asleep) {
    const Rgb base = pal::green;
    feet(cr, base);
    hornedBody(cr, base);
    gloss(cr, -0.24, -0.22, 0.1, 0.06, 0.6);
    grumpyEyes(cr, -0.08, asleep);
    if (asleep) {
        mouth(cr, 0, 0.18, 0.08, 0.0, 0.035);
        snore(cr, -0.05, -0.62, 0.1);
    } else {
        // a wide scowl with two teeth poking up
        cairo_move_to(cr, -0.19, 0.25);
        // Both edges share their corners at y 0.25. The upper one arches to about 0.14 in the
        // middle while the lower one sags to about 0.27, so the mouth curves down at its ends. The
        // teeth stand near the lower edge, with tips at 0.185.
        cairo_curve_to(cr, -0.1, 0.1, 0.1, 0.1, 0.19, 0.25);
        cairo_curve_to(cr, 0.1, 0.28, -0.1, 0.28, -0.19, 0.25);
        cairo_close_path(cr);
        fill(cr, pal::navy);
        outline(cr, 0.03);
        fang(cr, -0.08, 0.255, true);
        fang(cr, 0.08, 0.255, true);
    }
}

void crown(cairo_t* cr) {
    polygon(cr, {{-0.25, -0.34}, {-0.3, -0.66}, {-0.13, -0.5}, {0, -0.72}, {0.13, -0.5}, {0.3, -0.66}, {0.25, -0.34}});
    fillRound(cr, pal::gold, -0.05, -0.5, 0.3);
    outline(cr);
    // These repeat the crown's three upper points, so a change to the outline above has to be made
    // here too.
    for (const Pt& tip : {Pt{-0.3, -0.66}, Pt{0, -0.72}, Pt{0.3, -0.66}}) {
        circle(cr, tip.x, tip.y, 0.04);
        fill(cr, lighter(pal::gold, 0.4));
        outline(cr, 0.02);
    }
    // The band comes after the crown because it covers the lower edge, which lies at y -0.34
    // between the band's -0.42 and -0.32.
    roundRect(cr, -0.27, -0.42, 0.54, 0.1, 0.03);
    fillVertical(cr, lighter(pal::goldDeep, 0.3), pal::goldDeep, -0.42, -0.32);
    outline(cr, kThinLine);
    for (double x : {-0.15, 0.0, 0.15}) {
        circle(cr, x, -0.37, 0.03);
        fill(cr, x == 0 ? pal::cyan : pal::red);
        outline(cr, 0.014);
    }
}

// A big furry bad guy in a crown, drawn at the size of the others and scaled up.
void bigBoss(cairo_t* cr) {
    const Rgb base = pal::red;
    // All that follows is in the units of the small bad guys, so the shared parts need no sizes of
    // their own.
    cairo_scale(cr, 1.8, 1.8);
    feet(cr, base);
    furryBody(cr, base, false);
    gloss(cr, -0.2, -0.24, 0.1, 0.06, 0.6);
    grumpyEyes(cr, -0.08, false);
    cairo_move_to(cr, -0.22, 0.26);
    cairo_curve_to(cr, -0.12, 0.1, 0.12, 0.1, 0.22, 0.26);
    cairo_curve_to(cr, 0.12, 0.31, -0.12, 0.31, -0.22, 0.26);
    cairo_close_path(cr);
    fill(cr, pal::navy);
    outline(cr, 0.03);
    for (double x : {-0.1, 0.1}) fang(cr, x, 0.27, true, 1.4);
    crown(cr);
}

// A translucent bubble of ice: the bad guy stays visible inside.
void shield(cairo_t* cr) {
    constexpr double r = 0.62;
    circle(cr, 0, 0, r);
    // The gradient starts from a small circle up and to the left and ends on the disc's own edge.
    // Opacity climbs from 0.08 to 0.55, which keeps the middle clear and the rim thick.
    cairo_pattern_t* p = cairo_pattern_create_radial(-0.15, -0.2, 0.05, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0.85, 0.97, 1.0, 0.08);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0.55, 0.85, 0.95, 0.2);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.43, 0.82, 0.93, 0.55);
    cairo_set_source(cr, p);
    // The path is kept because the cyan outline below strokes the same circle.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the one taken at
    // creation.
    cairo_pattern_destroy(p);
    outline(cr, 0.07, pal::cyan, 0.85);
    circle(cr, 0, 0, r + 0.02);
    outline(cr, 0.03, pal::navy, 0.9);
    circle(cr, 0, 0, r - 0.045);
    outline(cr, 0.015, pal::white, 0.8);
    // frosted glints along the upper left
    cairo_arc(cr, 0, 0, r - 0.1, 3.5, 4.4);
    line(cr, 0.06, pal::white, 0.85);
    cairo_arc(cr, 0, 0, r - 0.1, 4.6, 4.75);
    line(cr, 0.06, pal::white, 0.85);
    // Angles grow clockwise here since y points down, so 0.5 to 1.0 radians is the lower right, a
    // fainter answer to the glints opposite.
    cairo_arc(cr, 0, 0, r - 0.1, 0.5, 1.0);
    line(cr, 0.03, pal::white, 0.5);
    sparkle(cr, 0.38, -0.42, 0.09, pal::white);
    sparkle(cr, -0.46, 0.3, 0.06, pal::white, 0.9);
}

}  // namespace

void drawBadGuys(SpriteBook& book) {
    book.draw("kotu1", kBadBox, [](cairo_t* cr) { kotu1(cr, false); });
    book.draw("kotu1_uyku", kBadBox, [](cairo_t* cr) { kotu1(cr, true); });
    book.draw("kotu2", kBadBox, [](cairo_t* cr) { kotu2(cr, false); });
    book.draw("kotu2_uyku", kBadBox, [](cairo_t* cr) { kotu2(cr, true); });
    // The box allows for the 1.8 scale: the crown's top at -0.76 lands at -1.37, and the soles at
    // 0.53 land at 0.95.
    book.draw("bigboss", {-1.0, -1.4, 1.0, 1.04}, bigBoss);
    book.draw("kalkan", centred(1.34, 1.34), shield);
}

}  // namespace art
