// The difficulty figure: the chance that a player throwing at random among the grid's aims wins
// within the balls, each throw passing the step it is at with that step's share.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/solve/Difficulty.h"

namespace {

using tb::StepShare;

TEST(Difficulty, ChanceOfPassingEveryStepWithinTheBalls) {
    struct Case {
        std::vector<StepShare> steps;
        int balls;
        double chance;
    } cases[] = {
        {{}, 3, 1},                        // nothing to do
        {{{4, 4}}, 1, 1},                  // every aim wins
        {{{4, 2}}, 1, 0.5},                // one try at a half
        {{{4, 2}}, 2, 0.75},               // a spare ball for one miss
        {{{4, 2}, {4, 2}}, 1, 0},          // fewer balls than throws to make
        {{{4, 2}, {4, 2}}, 2, 0.25},       // no ball to spare
        {{{4, 2}, {4, 2}}, 3, 0.5},        // two passes among three tries: 1 - 1/8 - 3/8
        {{{4, 1}, {4, 4}}, 2, 0.25},       // a step anyone passes costs a ball all the same
        {{{4, 0}}, 1, 0.125},              // no aim passes: half an aim
    };
    for (auto& c : cases) EXPECT_NEAR(tb::winChance(c.steps, c.balls), c.chance, 1e-12) << c.balls;
}

TEST(Difficulty, IsTheLogOfThePlaysNeeded) {
    EXPECT_NEAR(tb::difficulty({{10, 1}}, 1), 1, 1e-12);
    EXPECT_NEAR(tb::difficulty({{10, 10}}, 1), 0, 1e-12);
    // More balls make a level easier, a narrower step harder.
    EXPECT_LT(tb::difficulty({{10, 3}, {10, 3}}, 3), tb::difficulty({{10, 3}, {10, 3}}, 2));
    EXPECT_GT(tb::difficulty({{10, 1}, {10, 3}}, 3), tb::difficulty({{10, 3}, {10, 3}}, 3));
    EXPECT_GT(tb::difficulty({{10, 3}}, 0), 10);  // too few balls to win at all
}

}  // namespace
