#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace tb {

// The stepwise fit of the main camera to the markers tagged "KameraAyar": the same scene shows
// the same area on screens of any shape. Shared by the behaviours that carry the fit.
struct KameraHizasi {
    // World positions of the markers, in the order the engine lists them, into `out`.
    static void InvisiblePoints(std::vector<Vec3>& out);
    // Whether any of the points is on screen: 0 <= x < width and 0 < y < height.
    static bool AreVisible(const std::vector<Vec3>& points);
    // Zooms in one step while a marker is on screen and out one step while none is, `iterations`
    // times, all at once. Without markers nothing changes and it returns false. `adim` hears of
    // each step (its number and whether a marker was on screen) before the size changes.
    static bool KameraHizala(int iterations, float distanceMultiplier,
                             const std::function<void(int, bool)>& adim = {});
};

}  // namespace tb
