// Menu buttons: a pressable face in one of a few colours with a white icon, plus the wide start
// pill, the level tile, the glowing ring behind a highlighted button and the small ad icon.
#include "ButtonIcons.h"
#include "Families.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double kLip = 0.07;  // height of the darker underside that makes a button look pressable
constexpr double kPi = std::numbers::pi;

constexpr Rgb kOrange = hex(0xf7a23e);
constexpr Rgb kBlue = hex(0x55b6e6);
constexpr Rgb kGreen = hex(0x5fc66d);
constexpr Rgb kRed = hex(0xe8525a);
constexpr Rgb kPurple = hex(0x9a74d6);

using Icon = void (*)(cairo_t*);

void base(cairo_t* cr, Rgb c, double w, double h, double r) {
    const double x = -w / 2 + kLine / 2, y = -h / 2 + kLine / 2, iw = w - kLine, ih = h - kLine;
    roundRect(cr, x, y, iw, ih, r);
    mark(cr, darker(c, 0.35));
    roundRect(cr, x, y, iw, ih - kLip, r);
    fillVertical(cr, lighter(c, 0.4), c, y, y + ih - kLip);
    cairo_new_path(cr);
    gloss(cr, -0.12 * w, y + 0.18 * ih, 0.26 * w, 0.09 * ih, 0.6);
    roundRect(cr, x, y, iw, ih, r);
    outline(cr);
}

// The level tile has a snowy cap and a blank face for the level number.
void levelTile(cairo_t* cr) {
    constexpr double s = 1.4;
    base(cr, kBlue, s, s, 0.28);
    const double top = -s / 2 + kLine / 2;
    cairo_move_to(cr, -0.5, top + 0.02);
    cairo_curve_to(cr, -0.3, top - 0.01, 0.3, top - 0.01, 0.5, top + 0.02);
    cairo_curve_to(cr, 0.62, top + 0.03, 0.64, top + 0.14, 0.56, top + 0.16);
    for (double x = 0.56; x > -0.56; x -= 0.28)
        cairo_curve_to(cr, x - 0.05, top + 0.26, x - 0.23, top + 0.26, x - 0.28, top + 0.16);
    cairo_curve_to(cr, -0.64, top + 0.14, -0.62, top + 0.03, -0.5, top + 0.02);
    cairo_close_path(cr);
    fillVertical(cr, pal::white, pal::snowShade, top, top + 0.26);
    outline(cr);
}

// A ring of soft rays; as it turns the rays show the motion.
void rotater(cairo_t* cr) {
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double a = i * 2 * kPi / kRays, da = kPi / kRays * 0.55;
        cairo_move_to(cr, 0.3 * std::cos(a), 0.3 * std::sin(a));
        cairo_line_to(cr, 0.7 * std::cos(a - da), 0.7 * std::sin(a - da));
        cairo_line_to(cr, 0.7 * std::cos(a + da), 0.7 * std::sin(a + da));
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.3, 0, 0, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 0.93, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 0.85, 0.4, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    circle(cr, 0, 0, 0.52);
    outline(cr, 0.1, pal::gold, 0.35);
    circle(cr, 0, 0, 0.52);
    outline(cr, 0.04, hex(0xfff4c8), 0.9);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + 0.4;
        sparkle(cr, 0.52 * std::cos(a), 0.52 * std::sin(a), 0.11, pal::white);
    }
}

// A little television with a play mark: "watch an ad".
void adIcon(cairo_t* cr) {
    cairo_move_to(cr, -0.1, -0.24);
    cairo_line_to(cr, 0, -0.17);
    cairo_line_to(cr, 0.1, -0.24);
    rimmedLine(cr, 0.03, pal::white, kThinLine);
    roundRect(cr, -0.27, -0.18, 0.54, 0.4, 0.07);
    fillRound(cr, kPurple, 0, 0, 0.3);
    outline(cr, kThinLine);
    roundRect(cr, -0.2, -0.12, 0.4, 0.28, 0.04);
    fillVertical(cr, hex(0xdaf3ff), pal::ice, -0.12, 0.16);
    outline(cr, kThinLine);
    polygon(cr, {{-0.05, -0.06}, {0.08, 0.02}, {-0.05, 0.1}});
    fill(cr, kRed);
    outline(cr, 0.018);
}

}  // namespace

void drawButtons(SpriteBook& book) {
    struct Button {
        const char* name;
        Rgb colour;
        Icon icon;
    };
    const Button buttons[] = {
        {"btn_play", kOrange, icon::play},         {"btn_levels", kBlue, icon::levels},
        {"btn_video", kPurple, icon::video},       {"btn_ses_acik", kBlue, icon::soundOn},
        {"btn_ses_kapali", kBlue, icon::soundOff}, {"btn_exit", kRed, icon::exitDoor},
        {"btn_yes", kGreen, icon::check},          {"btn_no", kRed, icon::cross},
        {"btn_others", kPurple, icon::controller}, {"btn_policy", kBlue, icon::shield},
        {"btn_noads", kOrange, icon::noAds},       {"btn_pause", kBlue, icon::pause},
        {"btn_continue", kGreen, icon::play},      {"btn_next", kGreen, icon::next},
        {"btn_home", kBlue, icon::home},           {"btn_reply", kOrange, icon::replay},
        {"btn_reklam", kPurple, icon::reward},
    };
    // icons sit on the raised face, a little above the centre
    const auto withIcon = [](cairo_t* cr, Rgb c, double w, double h, double r, Icon paintIcon, double scale) {
        base(cr, c, w, h, r);
        cairo_translate(cr, 0, -kLip / 2);
        cairo_scale(cr, scale, scale);
        paintIcon(cr);
    };
    for (const Button& s : buttons)
        book.draw(s.name, centred(1.2, 1.2), [&](cairo_t* cr) { withIcon(cr, s.colour, 1.2, 1.2, 0.6, s.icon, 1.45); });
    book.draw("btn_start", centred(2.5, 1.0), [&](cairo_t* cr) { withIcon(cr, kOrange, 2.5, 1.0, 0.5, icon::play, 1.5); });
    book.draw("btn_level", centred(1.4, 1.4), levelTile);
    book.draw("rotater", centred(1.4, 1.4), rotater);
    book.draw("ikon", centred(0.6, 0.6), adIcon);
}

}  // namespace art
