#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelkit/LevelSession.h"
#include "Difficulty.h"

namespace tb {

// One throw: its direction in degrees (0 straight right, 90 straight up) and launch speed.
struct Aim {
    float degrees = 0, speed = 0;
};

// A throw tried from a position of the level and what it led to once all had settled.
struct Outcome {
    Aim aim;
    LevelState after;
    std::vector<std::string> recording;  // the whole input up to and with this throw
};

// A winning input found and the stars it popped.
struct Solution {
    std::vector<std::string> recording;
    int throws = 0;
    int stars = 0;
};

struct SearchOptions {
    std::filesystem::path content;
    std::string scene;
    int jobs = 1;
    int maxThrows = 4;
    std::chrono::steady_clock::time_point deadline;
    bool progressBar = false;
};

struct SearchReport {
    std::optional<Solution> win;    // the fewest throws, then the most stars
    std::optional<Solution> three;  // the fewest throws with all three stars
    int singleTried = 0, singleWins = 0, singleProgress = 0;  // the first throw's coarse grid
};

// The grid tried before every throw of a recorded win.
struct LineReport {
    SearchReport single;            // the first throw's grid, as measureSingleThrows counts it
    std::vector<StepShare> steps;   // one per throw of the recording
    int balls = 0;                  // the balls the level gives
    LevelState end;                 // where the recording leaves the level
    double difficulty = 0;          // of the steps within the balls
    std::filesystem::path recording;
};

// The line a player throwing at random among the grid most likely wins by, and its figure.
struct EasiestLine {
    std::optional<Solution> win;
    std::vector<StepShare> steps;
    int balls = 0;
    double difficulty = 99;
};

// The coarse grid of first throws tried at every position of the level.
std::vector<Aim> coarseGrid();

// Searches throws, each tried in a process of its own forked from the position before it, so
// a sequence's prefix is played once however many throws follow it.
SearchReport search(const SearchOptions& opt);
// The first throw's grid alone: how much of it wins or makes progress.
SearchReport measureSingleThrows(const SearchOptions& opt);
// Plays a recorded win and, before each of its throws, tries the grid: a step's share is the
// grid's throws that do what the recording's throw does there - down a bad guy (or win), else
// pop a star, else break or move a piece.
LineReport measureLine(const SearchOptions& opt, const std::filesystem::path& recording);
// The easiest by difficulty of the recordings that exist (a level's win and its three-star win:
// a player may take either way); nothing when none does.
std::optional<LineReport> easiestLine(const SearchOptions& opt, const std::vector<std::filesystem::path>& recordings);

// From each position the grid is tried; a step's share is counted as measureLine counts it, and
// a few unlike throws that down a bad guy are followed on (pieces broken or knocked out only where
// no throw downs one). Keeps the line whose steps give the best chance within the level's balls.
EasiestLine findEasiestLine(const SearchOptions& opt);

}  // namespace tb
