// Letters built from round-capped strokes, so lettering looks the same on every build machine
// and reads as one chunky rounded face.
#pragma once

#include "Paint.h"

#include <string_view>

namespace art {

// Width of the skeleton of `text` with letters `height` tall (stroke thickness not included).
double textWidth(std::string_view text, double height, double gap);
// Adds the skeleton of `text` to the current path, its top-left corner at (x, y).
void textPath(cairo_t* cr, std::string_view text, double x, double y, double height, double gap);
// Strokes `text` centred on (cx, cy): a navy rim, then `fill` strokes `weight` thick.
void lettering(cairo_t* cr, std::string_view text, double cx, double cy, double height, double weight, Rgb fill,
               double rim = kLine);

}  // namespace art
