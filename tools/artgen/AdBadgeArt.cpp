// The waiting look of a reward badge: a ring of dots that fade round the circle, so that the
// badge reads as "loading" while it turns, at the size of the small ad icon it gives way to.
#include "Families.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

void waitingBadge(cairo_t* cr) {
    constexpr int kDots = 8;
    constexpr double kPi = std::numbers::pi;
    // Opaque and a little wider than the ad icon, so the icon under it never shows through.
    circle(cr, 0, 0, 0.285);
    fill(cr, pal::white);
    outline(cr, kThinLine);
    for (int i = 0; i < kDots; ++i) {
        const double a = i * 2 * kPi / kDots;
        circle(cr, 0.17 * std::cos(a), 0.17 * std::sin(a), 0.042 + 0.02 * i / (kDots - 1));
        fill(cr, pal::purple, 0.3 + 0.7 * i / (kDots - 1));
        cairo_new_path(cr);
    }
}

}  // namespace

void drawAdBadges(SpriteBook& book) { book.draw("bekleme", centred(0.6, 0.6), waitingBadge); }

}  // namespace art
