// Digits, stars, the lock, the ball counter and the title.
#include "Families.h"
#include "StrokeFont.h"

#include <numbers>
#include <string>
#include <vector>

namespace art {
namespace {

// Every offset is a share of `r`, so the star keeps its shape at any size. Only the outline steps:
// 0.38 gets the full line and 0.235 the thin one.
void goldStar(cairo_t* cr, double r) {
    star(cr, 0, 0.04 * r, r, 0.5 * r);
    fillRound(cr, pal::gold, 0, 0, r);
    outline(cr, r > 0.3 ? kLine : kThinLine);
    star(cr, 0, 0.06 * r, 0.55 * r, 0.28 * r);
    mark(cr, lighter(pal::gold, 0.45), 0.7);
    gloss(cr, -0.2 * r, -0.25 * r, 0.18 * r, 0.1 * r, 0.85);
}

void emptyStar(cairo_t* cr, double r) {
    // The same outer star as in goldStar, so at equal `r` an empty star and a full one cover the
    // same ground.
    star(cr, 0, 0.04 * r, r, 0.5 * r);
    fill(cr, hex(0xc5d5e8), 0.75);
    outline(cr);
    star(cr, 0, 0.06 * r, 0.62 * r, 0.31 * r);
    outline(cr, 0.02, pal::white, 0.7);
}

void lock(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // cairo_arc adds a full turn when the end angle is below the start, so this runs from pi to 2
    // pi, over the top of the shackle. The legs end at y 0.02, under the lock's body, which is
    // painted later.
    cairo_arc(cr, 0, -0.06, 0.12, std::numbers::pi, 0);
    cairo_line_to(cr, 0.12, 0.02);
    cairo_move_to(cr, -0.12, -0.06);
    cairo_line_to(cr, -0.12, 0.02);
    rimmedLine(cr, 0.055, hex(0xc8d3e0));
    roundRect(cr, -0.2, -0.02, 0.4, 0.29, 0.06);
    fillRound(cr, pal::gold, -0.05, 0.08, 0.25);
    outline(cr);
    // The circle and the wedge below it gather in one path, and a single mark fills them as the
    // keyhole.
    circle(cr, 0, 0.09, 0.04);
    polygon(cr, {{-0.025, 0.1}, {0.025, 0.1}, {0.035, 0.19}, {-0.035, 0.19}});
    mark(cr, pal::navy);
}

void ballCounter(cairo_t* cr) {
    // The lower centres are 0.32 apart, twice the radius, and the upper one is about 0.322 from
    // each, so the balls just touch.
    const Pt balls[] = {{-0.16, 0.16}, {0.16, 0.16}, {0, -0.12}};
    for (const Pt& b : balls) {
        circle(cr, b.x, b.y, 0.16);
        fillRound(cr, pal::snow, b.x, b.y, 0.16);
        outline(cr);
        gloss(cr, b.x - 0.06, b.y - 0.06, 0.045, 0.03, 0.9);
    }
}

// "TOMBIK": white-to-ice letters with a navy rim over a deep drop shadow.
void logo(cairo_t* cr) {
    constexpr double h = 1.0, weight = 0.28, rim = 0.07;
    const double gap = 0.34;
    // Half the width to the left centres the word. The 0.04 lift makes room for the shadow:
    // strokes reach from about -0.75 to 0.76, inside the sprite's 0.8 either way.
    const double x0 = -textWidth("TOMBIK", h, gap) / 2, y0 = -h / 2 - 0.04;
    const auto path = [&](double dx, double dy) { textPath(cr, "TOMBIK", x0 + dx, y0 + dy, h, gap); };
    path(0.05, 0.09);
    // Stroking uses up the path, so it is laid again for each layer. At 0.42 wide, the navy layer
    // shows 0.07 on each side of the 0.28 white one.
    line(cr, weight + 2 * rim, darker(pal::iceDeep, 0.6));
    path(0, 0);
    line(cr, weight + 2 * rim, pal::navy);
    path(0, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.9, 0.97, 1);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.55, 0.8, 0.95);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

constexpr double kDigitHeight = 0.62;
constexpr Box kDigitCell = centred(0.6, 0.85);

}  // namespace

void drawBadges(SpriteBook& book) {
    std::vector<std::string> digits;
    for (int d = 0; d <= 9; ++d) {
        const std::string name = "digit_" + std::to_string(d);
        const std::string text(1, static_cast<char>('0' + d));
        // Figures fill their cell: the screens place digits a fixed step apart, so a narrow figure in
        // a wide cell would read as a gap ("1 1").
        book.draw(name, kDigitCell, [&](cairo_t* cr) { lettering(cr, text, 0, 0, kDigitHeight, 0.12, pal::white, 0.03); });
        digits.push_back(name);
        // Dark digits for light panels (the level intro), in the ink of the panel's own text.
        book.draw("digit_koyu_" + std::to_string(d), kDigitCell,
                  [&](cairo_t* cr) { lettering(cr, text, 0, 0, kDigitHeight, 0.12, pal::navy, 0.03); });
    }
    // Only the white digits go on the sheet, in order from 0 to 9.
    book.sheet("digits", digits);
    book.draw("yildiz_bos", centred(0.8, 0.8), [](cairo_t* cr) { emptyStar(cr, 0.38); });
    book.draw("yildiz_dolu", centred(0.8, 0.8), [](cairo_t* cr) { goldStar(cr, 0.38); });
    book.draw("star", centred(0.5, 0.5), [](cairo_t* cr) { goldStar(cr, 0.235); });
    book.draw("kilit", centred(0.5, 0.6), lock);
    book.draw("topsayar", centred(0.7, 0.7), ballCounter);
    book.draw("logo", centred(6, 1.6), logo);
}

}  // namespace art
