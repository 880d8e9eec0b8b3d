// The level's machinery: the rubber bouncer, the spring, the lift plank, arrow markers, the fan and
// the snowball cannon. The lift plank fills its box exactly so its collider can share its size.
#include "Families.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kIron = hex(0x56647c);

// A round-headed bolt with a slot across it.
void bolt(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    fillRound(cr, pal::stone, x, y, r);
    outline(cr, 0.014);
    cairo_move_to(cr, x - 0.6 * r, y + 0.3 * r);
    cairo_line_to(cr, x + 0.6 * r, y - 0.3 * r);
    line(cr, 0.012, pal::navy, 0.8);
}

// A thick rubber pad on two short posts; the pivot is the middle of the pad.
void bouncer(cairo_t* cr) {
    for (double x : {-0.72, 0.72}) {
        roundRect(cr, x - 0.06, 0.1, 0.12, 0.3, 0.02);
        fillVertical(cr, lighter(pal::stone, 0.3), darker(pal::stone, 0.25), 0.1, 0.4);
        outline(cr, kThinLine);
        roundRect(cr, x - 0.15, 0.36, 0.3, 0.07, 0.03);
        fillVertical(cr, lighter(kIron, 0.3), kIron, 0.36, 0.43);
        outline(cr, kThinLine);
    }
    const auto pad = [&] { roundRect(cr, -0.97, -0.17, 1.94, 0.34, 0.17); };
    pad();
    fillVertical(cr, lighter(pal::orange, 0.2), pal::scarfDark, -0.17, 0.17);
    cairo_save(cr);
    cairo_clip(cr);
    for (double x = -0.8; x < 0.9; x += 0.2) {
        cairo_move_to(cr, x, 0.04);
        cairo_line_to(cr, x + 0.08, 0.16);
        line(cr, 0.03, pal::scarfDark, 0.6);
    }
    cairo_restore(cr);
    pad();
    outline(cr);
    cairo_move_to(cr, -0.8, -0.09);
    cairo_line_to(cr, 0.6, -0.09);
    line(cr, 0.04, pal::white, 0.55);
}

// A coil spring between a red push plate and a metal foot.
void spring(cairo_t* cr) {
    constexpr int kCoils = 6;
    constexpr double top = -0.26, bottom = 0.26, rx = 0.17, ry = 0.045, tilt = 0.035;
    const double step = (bottom - top) / (kCoils - 1);
    // the far half of every coil first, then the near halves over them
    const auto halfCoil = [&](int i, double from, Rgb c, double width) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, rx, tilt, 0, ry, 0, top + i * step);
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_transform(cr, &m);
        cairo_arc(cr, 0, 0, 1, from, from + kPi);
        cairo_restore(cr);
        rimmedLine(cr, width, c, kThinLine);
    };
    for (int i = 0; i < kCoils; ++i) halfCoil(i, kPi, darker(pal::stone, 0.2), 0.035);
    for (int i = 0; i < kCoils; ++i) halfCoil(i, 0, lighter(pal::stone, 0.45), 0.04);
    roundRect(cr, -0.22, 0.27, 0.44, 0.1, 0.03);
    fillVertical(cr, lighter(kIron, 0.3), kIron, 0.27, 0.37);
    outline(cr, kThinLine);
    roundRect(cr, -0.22, -0.37, 0.44, 0.11, 0.05);
    fillVertical(cr, lighter(pal::scarf, 0.3), pal::scarfDark, -0.37, -0.26);
    outline(cr, kThinLine);
    cairo_move_to(cr, -0.15, -0.34);
    cairo_line_to(cr, 0.1, -0.34);
    line(cr, 0.02, pal::white, 0.6);
}

// A wooden plank held by iron straps at both ends.
void liftPlank(cairo_t* cr, double w, double h) {
    const double x0 = -w / 2 + kLine / 2, y0 = -h / 2 + kLine / 2, iw = w - kLine, ih = h - kLine;
    const auto plank = [&] { roundRect(cr, x0, y0, iw, ih, 0.05); };
    plank();
    fillVertical(cr, lighter(pal::wood, 0.3), darker(pal::wood, 0.15), y0, -y0);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x0, y0, iw, 0.045);
    mark(cr, pal::white, 0.35);
    Dice dice(71);
    for (double y = y0 + 0.09; y < -y0 - 0.05; y += 0.09) {
        cairo_move_to(cr, dice.range(x0 + 0.4, -0.6), y);
        cairo_rel_line_to(cr, dice.range(0.7, 1.4), 0);
        line(cr, 0.018, darker(pal::wood, 0.35), 0.7);
    }
    for (double x : {x0, -x0 - 0.3}) {
        cairo_rectangle(cr, x, y0, 0.3, ih);
        fillVertical(cr, lighter(kIron, 0.35), darker(kIron, 0.2), y0, -y0);
        cairo_new_path(cr);
        cairo_move_to(cr, x + (x < 0 ? 0.3 : 0), y0);
        cairo_rel_line_to(cr, 0, ih);
        outline(cr, kThinLine);
        for (double bx : {x + 0.1, x + 0.2}) bolt(cr, bx, 0, 0.04);
    }
    cairo_restore(cr);
    plank();
    outline(cr);
}

// A gold arrow; `turn` is in quarter turns clockwise from pointing up.
void arrow(cairo_t* cr, int turn) {
    cairo_save(cr);
    cairo_rotate(cr, turn * kPi / 2);
    polygon(cr, {{0, -0.17}, {0.16, 0.0}, {0.065, 0.0}, {0.065, 0.16}, {-0.065, 0.16}, {-0.065, 0.0}, {-0.16, 0.0}});
    cairo_restore(cr);
    fillVertical(cr, lighter(pal::gold, 0.4), pal::goldDeep, -0.17, 0.17);
    outline(cr, kThinLine);
    gloss(cr, -0.04, -0.05, 0.05, 0.03, 0.7);
}

// A caged fan seen from the front, four ice-blue blades round a gold hub.
void fan(cairo_t* cr) {
    circle(cr, 0, 0, 0.46);
    fillRound(cr, pal::stone, 0, 0, 0.46);
    outline(cr);
    circle(cr, 0, 0, 0.38);
    fill(cr, darker(pal::iceDeep, 0.55));
    outline(cr, kThinLine);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 2 + 0.4);
        cairo_move_to(cr, 0.04, -0.03);
        cairo_curve_to(cr, 0.2, -0.16, 0.36, -0.1, 0.34, 0.02);
        cairo_curve_to(cr, 0.3, 0.1, 0.16, 0.1, 0.04, 0.04);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillRound(cr, pal::ice, 0, 0, 0.38);
        outline(cr, kThinLine);
    }
    circle(cr, 0, 0, 0.08);
    fillRound(cr, pal::gold, 0, 0, 0.08);
    outline(cr, kThinLine);
    // the grille in front of the blades
    cairo_save(cr);
    circle(cr, 0, 0, 0.38);
    cairo_clip(cr);
    for (double r : {0.16, 0.27}) circle(cr, 0, 0, r);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        cairo_move_to(cr, 0.1 * std::cos(a), 0.1 * std::sin(a));
        cairo_line_to(cr, 0.38 * std::cos(a), 0.38 * std::sin(a));
    }
    outline(cr, 0.014, pal::white, 0.55);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.42, 3.5, 4.5);
    line(cr, 0.03, pal::white, 0.7);
}

// An iron barrel on a wooden carriage, aimed up and to the right, with snow on top.
void cannon(cairo_t* cr) {
    polygon(cr, {{-0.5, 0.3}, {-0.42, 0.08}, {0.14, -0.02}, {0.22, 0.3}});
    fillVertical(cr, lighter(pal::wood, 0.2), darker(pal::wood, 0.2), -0.02, 0.3);
    outline(cr);
    cairo_save(cr);
    cairo_translate(cr, -0.06, -0.02);
    cairo_rotate(cr, -0.32);
    const auto barrel = [&] {
        cairo_move_to(cr, -0.36, -0.14);
        cairo_line_to(cr, 0.5, -0.11);
        cairo_line_to(cr, 0.5, 0.11);
        cairo_line_to(cr, -0.36, 0.14);
        cairo_arc(cr, -0.36, 0, 0.14, kPi / 2, 3 * kPi / 2);
        cairo_close_path(cr);
    };
    barrel();
    fillVertical(cr, lighter(kIron, 0.4), darker(kIron, 0.3), -0.14, 0.14);
    outline(cr);
    for (double x : {-0.2, 0.18}) {
        roundRect(cr, x, -0.15, 0.07, 0.3, 0.02);
        fill(cr, pal::cyan);
        outline(cr, kThinLine);
    }
    roundRect(cr, 0.44, -0.15, 0.1, 0.3, 0.03);
    fillVertical(cr, lighter(kIron, 0.5), kIron, -0.15, 0.15);
    outline(cr, kThinLine);
    // snow lying along the top of the barrel
    cairo_move_to(cr, -0.42, -0.1);
    cairo_curve_to(cr, -0.38, -0.22, 0.0, -0.22, 0.12, -0.12);
    cairo_curve_to(cr, 0.06, -0.08, 0.02, -0.12, -0.06, -0.1);
    cairo_curve_to(cr, -0.14, -0.07, -0.2, -0.13, -0.28, -0.1);
    cairo_curve_to(cr, -0.34, -0.07, -0.38, -0.11, -0.42, -0.1);
    cairo_close_path(cr);
    fillVertical(cr, pal::white, pal::snowShade, -0.2, -0.08);
    outline(cr, kThinLine);
    cairo_restore(cr);
    circle(cr, -0.12, 0.2, 0.17);
    fillRound(cr, pal::wood, -0.12, 0.2, 0.17);
    outline(cr);
    for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3 + 0.2;
        cairo_move_to(cr, -0.12 - 0.13 * std::cos(a), 0.2 - 0.13 * std::sin(a));
        cairo_line_to(cr, -0.12 + 0.13 * std::cos(a), 0.2 + 0.13 * std::sin(a));
    }
    line(cr, 0.025, darker(pal::wood, 0.4));
    circle(cr, -0.12, 0.2, 0.04);
    fillRound(cr, kIron, -0.12, 0.2, 0.04);
    outline(cr, 0.014);
}

}  // namespace

void drawGadgets(SpriteBook& book) {
    book.draw("lastik", {-1.0, -0.2, 1.0, 0.46}, bouncer);
    book.draw("yay", centred(0.5, 0.8), spring);
    book.draw("asansor", centred(3.0, 0.35), [](cairo_t* cr) { liftPlank(cr, 3.0, 0.35); });
    const char* arrows[] = {"ok_yukari", "ok_sag", "ok_asagi", "ok_sol"};
    for (int turn = 0; turn < 4; ++turn)
        book.draw(arrows[turn], centred(0.4, 0.4), [&](cairo_t* cr) { arrow(cr, turn); });
    book.draw("pervane_fan", centred(1.0, 1.0), fan);
    book.draw("top_atar", centred(1.2, 0.8), cannon);
}

}  // namespace art
