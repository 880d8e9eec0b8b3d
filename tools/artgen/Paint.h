// Drawing helpers shared by every sprite family. Coordinates are world units, y grows downwards,
// and the origin is the sprite's pivot.
#pragma once

#include <cairo.h>

#include <initializer_list>

namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);

namespace pal {
inline constexpr Rgb navy = hex(0x24324a);
inline constexpr Rgb white = hex(0xffffff);
inline constexpr Rgb snow = hex(0xf4f9ff);
inline constexpr Rgb snowShade = hex(0xb9cfe8);
inline constexpr Rgb ice = hex(0x94d6f2);
inline constexpr Rgb iceDeep = hex(0x5ea9d8);
inline constexpr Rgb cyan = hex(0x6fd6ee);
inline constexpr Rgb scarf = hex(0xe8553f);
inline constexpr Rgb scarfDark = hex(0xb93a33);
inline constexpr Rgb orange = hex(0xf39a3b);
inline constexpr Rgb gold = hex(0xffc93c);
inline constexpr Rgb goldDeep = hex(0xe8962a);
inline constexpr Rgb blush = hex(0xff9fa8);
inline constexpr Rgb red = hex(0xe5404a);
inline constexpr Rgb green = hex(0x5cc46a);
inline constexpr Rgb purple = hex(0x8a5cc9);
inline constexpr Rgb wood = hex(0xc98a4b);
inline constexpr Rgb stone = hex(0x98a6b8);
inline constexpr Rgb earth = hex(0x7a5a4a);
}  // namespace pal

// Outline width of ordinary sprites (3.5 px at 100 px per unit) and of the small ones.
inline constexpr double kLine = 0.035;
inline constexpr double kThinLine = 0.025;

struct Pt {
    double x, y;
};

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths: each starts a new sub-path and leaves it as the current path.
void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, std::initializer_list<Pt> pts);
void star(cairo_t* cr, double x, double y, double outer, double inner, int points = 5);
// Six arms with two pairs of twigs each, as open strokes for line() or rimmedLine().
void snowflake(cairo_t* cr, double x, double y, double r);

// Fills keep the current path so an outline can follow.
void fill(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills and clears the current path: a flat mark with no outline.
void mark(cairo_t* cr, Rgb c, double alpha = 1.0);
// A ball-like shading: lit from the top left, a soft shadow towards the bottom right.
void fillRound(cairo_t* cr, Rgb base, double x, double y, double r);
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
// Strokes and clears the current path.
void outline(cairo_t* cr, double width = kLine, Rgb c = pal::navy, double alpha = 1.0);
// Strokes and clears the current path with round ends, for lines that are shapes themselves.
void line(cairo_t* cr, double width, Rgb c, double alpha = 1.0);
// A thick stroke with a navy rim: icons, letters, limbs.
void rimmedLine(cairo_t* cr, double width, Rgb c, double rim = kLine);
// A soft white glint.
void gloss(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.75);
// A four-pointed twinkle.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);

// Repeatable pseudo-random numbers, so every run draws the same speckles.
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed) {}
    double next();  // in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state_;
};

}  // namespace art
