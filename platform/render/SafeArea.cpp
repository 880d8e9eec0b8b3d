/*
 * Holds one process-wide set of screen insets, cleaned as they are stored.
 */
#include "SafeArea.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

SafeArea gArea;

// Finiteness is tested first because clamp would let NaN through; infinity also becomes 0.
float edge(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 2000.f) : 0.f; }

}  // namespace

const SafeArea& SafeArea::current() { return gArea; }

void SafeArea::set(const SafeArea& insets) {
    gArea = {edge(insets.left), edge(insets.top), edge(insets.right), edge(insets.bottom)};
}

}  // namespace tb
