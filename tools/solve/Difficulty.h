#pragma once
#include <string>
#include <vector>

namespace tb {

// One throw of a level's winning line, seen from the position before it: of the solver's grid of
// throws, how many carry the level on as far as the line's own throw does.
struct StepShare {
    int tried = 0, onward = 0;
};

// The chance that a player who throws at random among the grid's aims wins within `balls`
// throws: every throw passes the step the player is at with that step's share, and a failed throw
// costs a ball and leaves the player where he was. A step no aim of the grid passes counts as
// half an aim, so a level the grid cannot win is very hard rather than impossible.
double winChance(const std::vector<StepShare>& steps, int balls);

// The figure the table plots: log10 of the plays such a player needs on average, 1 / winChance.
double difficulty(const std::vector<StepShare>& steps, int balls);

// The steps as the tools print them: each share of the grid in percent, "4.8% · 1.3%".
std::string stepsText(const std::vector<StepShare>& steps);

}  // namespace tb
