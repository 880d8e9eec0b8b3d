// tombik-solve: finds a winning input (and a three-star one) for a level by trying throws
// headless, and measures how hard the level is.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "Search.h"

namespace {

namespace fs = std::filesystem;
using namespace tb;

const char* kUsage =
    "usage: tombik-solve SCENE [--out FILE] [--three-star FILE] [--jobs N] [--content DIR]\n"
    "                    [--seconds S] [--max-throws N]\n"
    "       tombik-solve SCENE --difficulty [--recording FILE] [--jobs N] [--content DIR]\n"
    "       tombik-solve SCENE --easiest [--jobs N] [--content DIR] [--seconds S] [--max-throws N]\n"
    "       tombik-solve SCENE --confirm FILE [--content DIR]\n"
    "Writes <repo>/tests/levels/SCENE.win.jsonl (and .3star.jsonl when the win pops fewer than\n"
    "three stars) beside the content folder unless told otherwise. --difficulty prints one JSON\n"
    "line: the share of single throws that win or make progress, what the recording does and, before\n"
    "each of its throws (of the win or the three-star win, whichever is easier) how much of the grid\n"
    "does as well, with the difficulty that makes. --easiest looks for the line a player throwing at\n"
    "random most likely wins by and makes it the level's win when it is easier than the recordings\n"
    "(a win that earned three stars is kept as the three-star recording).\n";

// Settings shared by all modes. parse fills in out and recording when they are not given, while an
// empty confirm or threeStar means the flag was absent.
struct Options {
    std::string scene;
    fs::path content = TOMBIK_CONTENT_DIR;
    fs::path out, threeStar, recording, confirm;
    // hardware_concurrency may return 0 when the count is unknown, and the search needs at least
    // one job.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    double seconds = 240;
    int maxThrows = 4;
    bool difficulty = false, easiest = false;
};

using Replay = RecordingResult;

// A type of its own lets main print the usage text for command line mistakes only; other failures
// get just their message.
struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// stoi stops at the first character it can't use, so the used length is compared with the whole
// text: "8x" parses as 8 but uses one of two characters and is refused. Text that is no number or
// overflows int makes stoi throw, and it ends in the same Usage error as a value out of range.
int number(const std::string& flag, const std::string& v, int lo, int hi) {
    try {
        size_t used = 0;
        int n = std::stoi(v, &used);
        if (used == v.size() && n >= lo && n <= hi) return n;
    } catch (const std::exception&) {
    }
    throw Usage(flag + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i itself, so the loop doesn't read a flag's value again as a scene or option.
        // It must be called once per flag.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw Usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--out") o.out = value();
        else if (a == "--three-star") o.threeStar = value();
        else if (a == "--content") o.content = value();
        else if (a == "--recording") o.recording = value();
        else if (a == "--confirm") o.confirm = value();
        else if (a == "--jobs") o.jobs = number(a, value(), 1, 256);
        else if (a == "--seconds") o.seconds = number(a, value(), 1, 24 * 3600);
        else if (a == "--max-throws") o.maxThrows = number(a, value(), 1, 10);
        else if (a == "--difficulty") o.difficulty = true;
        else if (a == "--easiest") o.easiest = true;
        else if (a.rfind("--", 0) == 0) throw Usage("unknown option " + a);
        else if (o.scene.empty()) o.scene = a;
        else throw Usage("one scene only");
    }
    // This check also lets the one below call front(), which needs a nonempty string.
    if (o.scene.empty()) throw Usage("no scene given");
    // A scene is a name in the content folder, never a path.
    if (o.scene.find_first_of("/\\") != std::string::npos || o.scene.front() == '.')
        throw Usage("a scene is a name, not a path: " + o.scene);
    if (!fs::is_regular_file(o.content / "scenes" / (o.scene + ".json")))
        throw Usage("no scene " + o.scene + " in " + o.content.string());
    // Made absolute first because a bare relative name such as "content" has an empty parent path;
    // /repo/content gives /repo/tests/levels.
    const fs::path levels = fs::absolute(o.content).parent_path() / "tests" / "levels";
    if (o.out.empty()) o.out = levels / (o.scene + ".win.jsonl");
    // The default doesn't follow --out: writing the win elsewhere still leaves --difficulty
    // measuring the recording in the levels folder.
    if (o.recording.empty()) o.recording = levels / (o.scene + ".win.jsonl");
    return o;
}

Replay replay(const Options& o, const fs::path& file) { return playRecording(o.content, o.scene, file); }

// Replaces whatever the file held. A bare file name has no parent path, so no folder is created
// for it.
void write(const fs::path& file, const std::vector<std::string>& lines) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::trunc);
    for (auto& l : lines) out << l << '\n';
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

double percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

// The time budget starts running at this call, so build the options just before the work they
// limit.
SearchOptions searchOptions(const Options& o, double seconds) {
    SearchOptions so;
    so.content = o.content;
    so.scene = o.scene;
    so.jobs = o.jobs;
    so.maxThrows = o.maxThrows;
    so.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    // The bar redraws itself with carriage returns, so it is shown only when standard output is a
    // terminal.
    so.progressBar = ::isatty(1);
    return so;
}

// Prints one JSON object. --seconds plays no part here: the day-long deadline keeps the grid from
// being skipped for lack of time.
int difficulty(const Options& o) {
    const SearchOptions so = searchOptions(o, 24 * 3600);
    nlohmann::ordered_json j = {{"scene", o.scene}};
    auto single = [&](const SearchReport& rep) {
        j["singleTried"] = rep.singleTried;
        j["singleWins"] = rep.singleWins;
        j["singleProgress"] = rep.singleProgress;
    };
    const fs::path three = fs::path(o.recording).replace_filename(o.scene + ".3star.jsonl");
    // Yields nothing when neither file exists or neither replays to a win; then only the first
    // throw's grid is reported.
    if (auto line = easiestLine(so, {o.recording, three})) {
        single(line->single);
        // "recording" describes the file in o.recording even when the three-star one was easier;
        // "line" names the file that the steps, balls and chance belong to.
        Replay r = replay(o, o.recording);
        j["recording"] = {{"won", r.won}, {"stars", r.stars}, {"throws", r.throws}};
        nlohmann::json steps = nlohmann::json::array();
        for (auto& s : line->steps) steps.push_back({s.tried, s.onward});
        j["line"] = line->recording.filename().string();
        j["steps"] = steps;
        j["balls"] = line->balls;
        // The report carries only the logarithm, so the chance is worked out again from the same
        // steps and balls: a difficulty of 2 is a chance of 0.01.
        j["chance"] = winChance(line->steps, line->balls);
        j["difficulty"] = std::round(line->difficulty * 100) / 100;
    } else {
        single(measureSingleThrows(so));
    }
    std::cout << j.dump() << '\n';
    return 0;
}

// Writes a found sequence once a fresh replay confirms it; says what it found either way.
bool keep(const Options& o, const Solution& s, const fs::path& file, const char* what) {
    // The replay reads from disk, so the sequence has to be written before it can be confirmed,
    // and is removed again if it doesn't win.
    write(file, s.recording);
    Replay r = replay(o, file);
    if (!r.won) {
        std::cout << "  " << what << ": the replay of " << file.string() << " does not win; removed\n";
        fs::remove(file);
        return false;
    }
    // The counts come from the replay, not from what the search reported in s.
    std::cout << "  " << what << ": " << r.throws << " throw(s), " << r.stars << " star(s) -> " << file.string() << '\n';
    return true;
}

// Replaces the level's win only when the search finds a line clearly easier than the recordings.
// Keeping the old recordings counts as success; finding no win, or one that fails its replay,
// returns 1.
int easiest(const Options& o) {
    const SearchOptions so = searchOptions(o, o.seconds);
    const fs::path three = fs::path(o.out).replace_filename(o.scene + ".3star.jsonl");
    // Measuring the recordings uses up part of the same deadline, so findEasiestLine gets only the
    // time left over.
    const auto now = easiestLine(so, {o.out, three});
    const EasiestLine e = findEasiestLine(so);
    if (now) std::printf("%s: the recordings: %s, difficulty %.2f\n", o.scene.c_str(), stepsText(now->steps).c_str(), now->difficulty);
    if (!e.win) {
        std::cout << "  no win found within " << o.seconds << " s and " << o.maxThrows << " throws\n";
        return 1;
    }
    std::printf("  the easiest line found: %s within %d balls, difficulty %.2f\n", stepsText(e.steps).c_str(), e.balls,
                e.difficulty);
    // The margin is half of the last digit printed, so a gain too small to show doesn't replace a
    // recording: 2.004 against 2.000 is kept, 2.010 is not.
    if (now && now->difficulty <= e.difficulty + 0.005) {
        std::cout << "  the recordings are as easy: kept\n";
        return 0;
    }
    // The win replaced may be the level's only three-star recording.
    if (!fs::exists(three) && fs::exists(o.out) && replay(o, o.out).stars >= 3) {
        // Must come before keep, which overwrites o.out. copy_file refuses an existing target,
        // which the condition above has ruled out.
        fs::copy_file(o.out, three);
        std::cout << "  three stars: the old win, kept as " << three.string() << '\n';
    }
    return keep(o, *e.win, o.out, "win") ? 0 : 1;
}

// Runs the full search and saves what it finds. The exit code depends on the win alone; a missing
// or unconfirmed three-star sequence doesn't change it.
int solve(const Options& o) {
    SearchReport rep = search(searchOptions(o, o.seconds));
    // The progress count includes the wins, so the two percentages overlap and shouldn't be added.
    std::printf("%s: single throws: %d of %d win (%.1f%%), %d win or make progress (%.1f%%)\n", o.scene.c_str(),
                rep.singleWins, rep.singleTried, percent(rep.singleWins, rep.singleTried), rep.singleProgress,
                percent(rep.singleProgress, rep.singleTried));
    if (!rep.win) {
        std::cout << "  no win found within " << o.seconds << " s and " << o.maxThrows << " throws\n";
        return 1;
    }
    bool ok = keep(o, *rep.win, o.out, "win");
    if (rep.win->stars >= 3) {
        std::cout << "  three stars: reached by the win\n";
        // A win with three stars serves both purposes, so a second copy is written only when
        // --three-star names a file.
        if (!o.threeStar.empty()) keep(o, *rep.win, o.threeStar, "three stars");
    } else if (rep.three) {
        // Without --three-star the file goes beside the win, where easiest looks for it under the
        // same name.
        fs::path file = o.threeStar.empty() ? fs::path(o.out).replace_filename(o.scene + ".3star.jsonl") : o.threeStar;
        keep(o, *rep.three, file, "three stars");
    } else {
        std::cout << "  three stars: not reached\n";
    }
    return ok ? 0 : 1;
}

}  // namespace

// Returns 0 on success, 1 when no win was found or confirmed, and 2 for a bad command line or an
// error while running.
int main(int argc, char** argv) {
    Options o;
    try {
        o = parse(argc, argv);
    } catch (const Usage& e) {
        std::cerr << "tombik-solve: " << e.what() << "\n" << kUsage;
        return 2;
    }
    try {
        // When several modes are given, --confirm goes before --easiest, and --easiest before
        // --difficulty.
        if (!o.confirm.empty()) {
            Replay r = replay(o, o.confirm);
            std::cout << o.scene << ": " << (r.won ? "won" : "not won") << ", " << r.stars << " star(s), " << r.throws
                      << " throw(s)\n";
            return r.won ? 0 : 1;
        }
        if (o.easiest) return easiest(o);
        return o.difficulty ? difficulty(o) : solve(o);
    } catch (const std::exception& e) {
        std::cerr << "tombik-solve: " << e.what() << '\n';
        return 2;
    }
}
