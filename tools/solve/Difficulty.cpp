/*
 * Scores a winning line by treating its throws as steps that must be passed in order with a
 * limited number of balls, then puts the chance on a log scale.
 */
#include "Difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tb {

double winChance(const std::vector<StepShare>& steps, int balls) {
    if (steps.empty()) return 1;
    // at[k]: the chance of having passed exactly k steps after the throws so far.
    std::vector<double> at(steps.size() + 1, 0.0);
    at[0] = 1;
    // Walking k downwards lets one ball pass one step at most. With one step of share 1 in 4 and
    // two balls, at[1] becomes 0.25, then 0.25 + 0.75 * 0.25 = 0.4375.
    for (int ball = 0; ball < balls; ++ball)
        for (size_t k = steps.size(); k-- > 0;) {
            const StepShare& s = steps[k];
            const double p = s.tried > 0 ? std::max(0.5, double(s.onward)) / s.tried : 0;
            at[k + 1] += at[k] * std::min(1.0, p);
            at[k] *= 1 - std::min(1.0, p);
        }
    return at.back();
}

double difficulty(const std::vector<StepShare>& steps, int balls) {
    const double chance = winChance(steps, balls);
    return chance > 0 ? -std::log10(chance) : 99;
}

std::string stepsText(const std::vector<StepShare>& steps) {
    std::string out;
    for (auto& s : steps) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%.1f%%", out.empty() ? "" : " · ", s.tried ? 100.0 * s.onward / s.tried : 0.0);
        out += buf;
    }
    return out;
}

}  // namespace tb
