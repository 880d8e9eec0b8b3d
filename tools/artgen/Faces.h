// Face parts shared by the hero and the bad guys.
#pragma once

#include "Paint.h"

namespace art {

// A glossy navy eye, the hero's kind.
void dotEye(cairo_t* cr, double x, double y, double rx, double ry);
// A white eye with a pupil pushed by (lookX, lookY) in units of the eye's radius.
void whiteEye(cairo_t* cr, double x, double y, double r, double lookX, double lookY);
// A shut eye: a curve bowed up (happy) or down (asleep).
void shutEye(cairo_t* cr, double x, double y, double halfWidth, bool happy);
// A curved mouth; `bend` > 0 smiles, < 0 frowns.
void mouth(cairo_t* cr, double x, double y, double halfWidth, double bend, double width = 0.035);
void cheek(cairo_t* cr, double x, double y, double r);
// The little "z" of a sleeper.
void snore(cairo_t* cr, double x, double y, double size);

}  // namespace art
