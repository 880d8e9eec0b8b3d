#include "Search.h"

#include "tools/levelkit/Forked.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

namespace tb {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Shared by every process of one search, so any of them can draw the bar.
struct Shared {
    std::atomic<long> tried{0};
    std::atomic<double> bestChance{0};  // of the easiest line found so far
};
Shared* shared = nullptr;

// ---------------------------------------------------------------- outcomes

struct Tried {
    Outcome o;
    float shift = 0;  // how far the bad guys still in play were moved, and pieces broken or gone
};

json toJson(const Tried& t) {
    const Outcome& o = t.o;
    return {{"deg", o.aim.degrees}, {"speed", o.aim.speed},  {"badGuys", o.after.badGuys},
            {"stars", o.after.stars}, {"balls", o.after.ballsLeft}, {"won", o.after.won},
            {"lost", o.after.lost},   {"rec", o.recording},      {"shift", t.shift},
            {"bubbles", o.after.starBubbles}, {"solids", o.after.solids}};
}

float badGuyShift(const LevelState& before, const LevelState& after) {
    float sum = 0;
    for (auto& [name, p] : after.badGuyPositions)
        for (auto& [n0, p0] : before.badGuyPositions)
            if (n0 == name) sum += std::min(3.f, (p - p0).length());
    return sum;
}

int kills(const LevelState& before, const Tried& t) { return before.badGuys - t.o.after.badGuys; }
int starsGained(const LevelState& before, const Tried& t) { return t.o.after.stars - before.stars; }
bool progress(const LevelState& before, const Tried& t) {
    return t.o.after.won || kills(before, t) > 0 || starsGained(before, t) > 0;
}
// Two throws of nearly one aim lead to nearly the same place: one of them is worth following.
bool alike(const Aim& a, const Aim& b) {
    return std::abs(a.degrees - b.degrees) < 6 && std::abs(a.speed - b.speed) < 3.5f;
}
float byKills(const LevelState& b, const Tried& t) {
    return float(kills(b, t) * 100 + starsGained(b, t) * 30) + t.shift;
}
float byStars(const LevelState& b, const Tried& t) {
    return float(starsGained(b, t) * 100 + kills(b, t) * 30) + t.shift;
}

// ---------------------------------------------------------------- the search

json toJson(const std::optional<Solution>& s) {
    if (!s) return nullptr;
    return {{"rec", s->recording}, {"throws", s->throws}, {"stars", s->stars}};
}

std::optional<Solution> solution(const json& j) {
    if (j.is_null()) return std::nullopt;
    return Solution{j["rec"].get<std::vector<std::string>>(), j["throws"], j["stars"]};
}

struct Found {
    std::optional<Solution> win, three;

    void offer(const Solution& s) {
        if (!win || s.throws < win->throws || (s.throws == win->throws && s.stars > win->stars)) win = s;
        if (s.stars >= 3 && (!three || s.throws < three->throws)) three = s;
    }
    json toJson() const;
    void merge(const std::string& text) {
        auto j = json::parse(text, nullptr, false);
        if (!j.is_array()) return;
        for (auto& s : j)
            if (auto sol = solution(s)) offer(*sol);
    }
};

json Found::toJson() const { return json::array({tb::toJson(win), tb::toJson(three)}); }

class Searcher {
public:
    Searcher(const SearchOptions& opt, LevelSession& s) : opt_(opt), s_(s), started_(Clock::now()) {}

    bool timeLeft() const { return Clock::now() < opt_.deadline; }

    std::vector<Tried> tryAll(const std::vector<Aim>& aims, const LevelState& before) {
        const Vec2 from = s_.throwPoint();
        auto texts = forked(aims.size(), opt_.jobs, [&](size_t i) {
            s_.throwAt(aimPoint(from, aims[i].degrees, aims[i].speed));
            s_.settle();
            Tried t{{aims[i], s_.state(), s_.recording()}, 0};
            t.shift = badGuyShift(before, t.o.after) + float(std::abs(before.solids - t.o.after.solids));
            shared->tried++;
            drawBar();
            return toJson(t).dump();
        });
        std::vector<Tried> out;
        for (auto& t : texts) {
            auto j = json::parse(t, nullptr, false);
            if (!j.is_object()) continue;  // a child that crashed tells nothing
            Tried r;
            r.o.aim = {j["deg"], j["speed"]};
            r.o.after.badGuys = j["badGuys"];
            r.o.after.stars = j["stars"];
            r.o.after.ballsLeft = j["balls"];
            r.o.after.won = j["won"];
            r.o.after.lost = j["lost"];
            r.o.recording = j["rec"].get<std::vector<std::string>>();
            r.shift = j["shift"];
            r.o.after.starBubbles = j["bubbles"];
            r.o.after.solids = j["solids"];
            out.push_back(std::move(r));
        }
        return out;
    }

    // The throws near the best ones, where a near miss may turn into a hit.
    std::vector<Aim> around(const std::vector<Tried>& tried, const LevelState& before, float step) {
        std::vector<const Tried*> best;
        for (auto& t : tried)
            if (progress(before, t)) best.push_back(&t);
        std::sort(best.begin(), best.end(),
                  [&](auto* a, auto* b) { return byKills(before, *a) > byKills(before, *b); });
        if (best.size() > 8) best.resize(8);
        std::vector<Aim> aims;
        for (auto* t : best)
            for (int dd = -1; dd <= 1; ++dd)
                for (int ds = -1; ds <= 1; ++ds) {
                    if (!dd && !ds) continue;
                    float sp = std::clamp(t->o.aim.speed + ds * step * 0.6f, 3.f, 24.f);
                    aims.push_back({t->o.aim.degrees + dd * step, sp});
                }
        return aims;
    }

    // From the position after `depth` throws: try the grid, refine, and go deeper on the best.
    void explore(int depth, const LevelState& before, SearchReport* rootReport) {
        if (!timeLeft()) return;
        std::vector<Tried> tried = tryAll(coarseGrid(), before);
        if (rootReport) {
            rootReport->singleTried = int(tried.size());
            for (auto& t : tried) {
                rootReport->singleWins += t.o.after.won;
                rootReport->singleProgress += progress(before, t);
            }
        }
        if (opt_.maxThrows == 0) return;
        for (float step : {2.5f, 1.f}) {
            if (!timeLeft()) break;
            auto more = tryAll(around(tried, before, step), before);
            tried.insert(tried.end(), more.begin(), more.end());
        }
        for (auto& t : tried)
            if (t.o.after.won) found_.offer({t.o.recording, depth + 1, t.o.after.stars});
        const int next = depth + 2;  // the throws of a sequence found below
        if (next > opt_.maxThrows) return;
        auto done = [&] {
            return found_.win && found_.win->throws < next && (found_.three || found_.win->stars >= 3);
        };
        for (const Tried* t : beam(tried, before, depth == 0 ? 5 : 3)) {
            if (done() || !timeLeft()) return;
            auto text = forked(1, 1, [&](size_t) {
                s_.throwAt(aimPoint(s_.throwPoint(), t->o.aim.degrees, t->o.aim.speed));
                s_.settle();
                explore(depth + 1, s_.state(), nullptr);
                return found_.toJson().dump();
            });
            found_.merge(text[0]);
        }
    }

    const Found& found() const { return found_; }

private:
    // The few throws worth building on: the best at knocking bad guys and the best at stars,
    // not two of nearly the same.
    std::vector<const Tried*> beam(const std::vector<Tried>& tried, const LevelState& before, size_t width) {
        std::vector<const Tried*> open;
        for (auto& t : tried)
            if (!t.o.after.won && !t.o.after.lost && t.o.after.ballsLeft > 0) open.push_back(&t);
        std::vector<const Tried*> chosen;
        // Two throws that pop the same bubbles lead to the same place for the stars.
        auto pick = [&](auto score, size_t count, bool sameBubblesAreNear) {
            std::sort(open.begin(), open.end(), [&](auto* a, auto* b) { return score(before, *a) > score(before, *b); });
            for (auto* t : open) {
                if (count == 0) return;
                bool near = std::any_of(chosen.begin(), chosen.end(), [&](auto* c) {
                    return alike(c->o.aim, t->o.aim) ||
                           (sameBubblesAreNear && c->o.after.starBubbles == t->o.after.starBubbles &&
                            c->o.after.badGuys == t->o.after.badGuys);
                });
                if (near) continue;
                chosen.push_back(t);
                --count;
            }
        };
        // Once a win is known, only more stars can make a better one.
        const size_t forKills = found_.win ? 1 : (width + 1) / 2;
        pick(byKills, forKills, false);
        pick(byStars, width - forKills, true);
        return chosen;
    }

    void drawBar() const {
        if (!opt_.progressBar) return;
        const double total = std::chrono::duration<double>(opt_.deadline - started_).count();
        const double spent = std::chrono::duration<double>(Clock::now() - started_).count();
        const int width = 30, filled = int(std::clamp(spent / std::max(total, 1.0), 0.0, 1.0) * width);
        std::printf("\r%s [%s%s] %ld throws tried, %.0f s ", opt_.scene.c_str(), std::string(size_t(filled), '#').c_str(),
                    std::string(size_t(width - filled), '.').c_str(), shared->tried.load(), spent);
        std::fflush(stdout);
    }

    const SearchOptions& opt_;
    LevelSession& s_;
    Clock::time_point started_;
    Found found_;
};


// The frames at which a recording's throws begin.
std::vector<long> throwFrames(const std::filesystem::path& file) {
    std::vector<long> frames;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = json::parse(line, nullptr, false);
        if (j.is_object() && (j.value("phase", "") == "began" || j.value("action", "") == "down") &&
            j.value("frame", 0L) >= LevelSession::kFirstThrowFrame)
            frames.push_back(j.value("frame", 0L));
    }
    return frames;
}

// How much of one position's grid does each kind of good: down at least so many bad guys (all of
// them: win); down one or pop a star; any of those or break a piece or knock one out of play.
struct Tally {
    LevelState before;
    int tried = 0, wins = 0, stars = 0, moved = 0;
    std::vector<int> downing;  // [k]: the throws that down at least k bad guys (a win downs all)
};

Tally tally(const LevelState& before, const std::vector<Tried>& tried) {
    Tally t;
    t.before = before;
    t.downing.assign(size_t(std::max(0, before.badGuys)) + 1, 0);
    for (auto& o : tried) {
        const int down = o.o.after.won ? before.badGuys : std::clamp(kills(before, o), 0, before.badGuys);
        const bool kill = down > 0 || o.o.after.won, star = kill || starsGained(before, o) > 0;
        ++t.tried;
        t.wins += o.o.after.won;
        t.stars += star;
        t.moved += star || o.o.after.solids != before.solids;
        for (int k = 0; k <= down; ++k) ++t.downing[size_t(k)];
    }
    return t;
}

// The grid's throws that do at a step as well as the recording's own throw did there: a throw
// that downs two bad guys is matched only by those that down two or more, a winning one only by
// wins.
StepShare share(const Tally& t, const LevelState& after) {
    if (after.won) return {t.tried, t.wins};
    const int down = t.before.badGuys - after.badGuys;
    if (down > 0) return {t.tried, t.downing[size_t(std::min(down, int(t.downing.size()) - 1))]};
    if (after.stars > t.before.stars) return {t.tried, t.stars};
    return {t.tried, t.moved};
}

// ---------------------------------------------------------------- the easiest line

struct Line {
    double chance = 0;
    std::vector<StepShare> steps;
    std::optional<Solution> win;
};

json toJson(const Line& l) {
    json steps = json::array();
    for (auto& st : l.steps) steps.push_back({st.tried, st.onward});
    return {{"chance", l.chance}, {"steps", steps}, {"win", toJson(l.win)}};
}

Line lineFrom(const std::string& text) {
    Line l;
    auto j = json::parse(text, nullptr, false);
    if (!j.is_object()) return l;  // a child that crashed found nothing
    l.chance = j["chance"];
    for (auto& st : j["steps"]) l.steps.push_back({st[0], st[1]});
    l.win = solution(j["win"]);
    return l;
}

// The throws worth following from one position: those that down a bad guy, most first, or where
// none does, those that break or knock out a piece or pop a star; never two of nearly one aim.
std::vector<const Tried*> followers(const std::vector<Tried>& tried, const LevelState& before, size_t width) {
    auto open = [&](const Tried& t) { return !t.o.after.won && !t.o.after.lost && t.o.after.ballsLeft > 0; };
    const bool anyKill = std::any_of(tried.begin(), tried.end(), [&](auto& t) { return open(t) && kills(before, t) > 0; });
    std::vector<const Tried*> all;
    for (auto& t : tried)
        if (open(t) && (anyKill ? kills(before, t) > 0
                                : starsGained(before, t) > 0 || t.o.after.solids != before.solids))
            all.push_back(&t);
    std::sort(all.begin(), all.end(), [&](auto* a, auto* b) { return byKills(before, *a) > byKills(before, *b); });
    std::vector<const Tried*> chosen;
    for (auto* t : all) {
        if (chosen.size() == width) break;
        if (std::none_of(chosen.begin(), chosen.end(), [&](auto* c) { return alike(c->o.aim, t->o.aim); }))
            chosen.push_back(t);
    }
    return chosen;
}

Line easiest(Searcher& searcher, LevelSession& s, int balls, int maxThrows, const LevelState& before,
             const std::vector<StepShare>& prefix) {
    Line best;
    if (!searcher.timeLeft()) return best;
    const std::vector<Tried> tried = searcher.tryAll(coarseGrid(), before);
    const Tally t = tally(before, tried);
    auto with = [&](const Tried& c) {
        std::vector<StepShare> steps = prefix;
        steps.push_back(share(t, c.o.after));
        return steps;
    };
    const Tried* won = nullptr;
    for (auto& c : tried)
        if (c.o.after.won && !c.o.after.lost && (!won || c.o.after.stars > won->o.after.stars)) won = &c;
    if (won) {
        best.steps = with(*won);
        best.chance = winChance(best.steps, balls);
        best.win = Solution{won->o.recording, int(best.steps.size()), won->o.after.stars};
        if (best.chance > shared->bestChance) shared->bestChance = best.chance;
    }
    if (int(prefix.size()) + 2 > std::min(maxThrows, balls)) return best;
    for (const Tried* c : followers(tried, before, prefix.empty() ? 8 : 5)) {
        const std::vector<StepShare> steps = with(*c);
        // Steps still to come can only lower the chance of passing these.
        if (winChance(steps, balls) <= shared->bestChance) continue;
        auto text = forked(1, 1, [&](size_t) {
            s.throwAt(aimPoint(s.throwPoint(), c->o.aim.degrees, c->o.aim.speed));
            s.settle();
            return toJson(easiest(searcher, s, balls, maxThrows, s.state(), steps)).dump();
        });
        Line l = lineFrom(text[0]);
        if (l.win && l.chance > best.chance) best = std::move(l);
    }
    return best;
}

json lineJson(const std::filesystem::path& content, const std::string& scene, const std::filesystem::path& file,
              const SearchOptions& opt) {
    LevelSession s(content, scene);
    s.replay(file);
    SearchOptions o = opt;
    o.progressBar = false;
    Searcher searcher(o, s);
    // Every press of the recording is measured; one that leaves the balls as they were pressed a
    // button, not thrown, and is dropped.
    std::vector<Tally> pressed;
    for (long f : throwFrames(file)) {
        if (f - 1 > s.frame()) s.run(f - 1 - s.frame());
        const LevelState before = s.state();
        if (before.won || before.lost) break;
        pressed.push_back(tally(before, searcher.tryAll(coarseGrid(), before)));
    }
    s.run(std::max(0L, 45L * LevelSession::kFps - s.frame()));
    const LevelState end = s.state();
    std::vector<Tally> tallies;
    json steps = json::array();
    for (size_t k = 0; k < pressed.size(); ++k) {
        const LevelState& after = k + 1 < pressed.size() ? pressed[k + 1].before : end;
        if (after.ballsLeft >= pressed[k].before.ballsLeft) continue;
        tallies.push_back(pressed[k]);
        StepShare sh = share(pressed[k], after);
        steps.push_back({sh.tried, sh.onward});
    }
    json j = {{"steps", steps}, {"won", end.won && !end.lost}, {"stars", end.stars}, {"tried", 0}, {"wins", 0},
              {"progress", 0}, {"balls", 0}};
    if (!tallies.empty()) {
        j["tried"] = tallies[0].tried;
        j["wins"] = tallies[0].wins;
        j["progress"] = tallies[0].stars;
        j["balls"] = tallies[0].before.ballsLeft;
    }
    return j;
}

// Every search or measurement runs in a process of its own, so the game's statics start fresh for
// every level a tool plays; `work` returns its answer as JSON, or throws.
template <class F>
json inSearchProcess(F work, const std::string& scene) {
    std::string text = inChild([&] {
        void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) return json{{"error", "cannot share memory between the search's processes"}}.dump();
        shared = new (mem) Shared;
        try {
            return work().dump();
        } catch (const std::exception& e) {
            return json{{"error", e.what()}}.dump();
        }
    });
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) throw std::runtime_error("the search of " + scene + " crashed");
    if (j.contains("error")) throw std::runtime_error(j["error"].get<std::string>());
    return j;
}

SearchReport run(const SearchOptions& opt, bool deep) {
    json j = inSearchProcess(
        [&] {
            LevelSession s(opt.content, opt.scene);
            s.startPlay();
            SearchOptions o = opt;
            if (!deep) o.maxThrows = 0;
            Searcher searcher(o, s);
            SearchReport report;
            searcher.explore(0, s.state(), &report);
            if (opt.progressBar) std::printf("\n");
            return json{{"tried", report.singleTried},       {"wins", report.singleWins},
                        {"progress", report.singleProgress}, {"win", toJson(searcher.found().win)},
                        {"three", toJson(searcher.found().three)}};
        },
        opt.scene);
    SearchReport r;
    r.singleTried = j["tried"];
    r.singleWins = j["wins"];
    r.singleProgress = j["progress"];
    r.win = solution(j["win"]);
    r.three = solution(j["three"]);
    return r;
}

}  // namespace

std::vector<Aim> coarseGrid() {
    std::vector<Aim> aims;
    for (int deg = -70; deg <= 115; deg += 5)
        for (float speed : {8.f, 11.2f, 14.4f, 17.6f, 20.8f, 24.f}) aims.push_back({float(deg), speed});
    return aims;
}

SearchReport search(const SearchOptions& opt) { return run(opt, true); }

LineReport measureLine(const SearchOptions& opt, const std::filesystem::path& recording) {
    json j = inSearchProcess([&] { return lineJson(opt.content, opt.scene, recording, opt); }, opt.scene);
    LineReport r;
    r.single.singleTried = j["tried"];
    r.single.singleWins = j["wins"];
    r.single.singleProgress = j["progress"];
    for (auto& st : j["steps"]) r.steps.push_back({st[0], st[1]});
    r.balls = j["balls"];
    r.end.won = j["won"];
    r.end.stars = j["stars"];
    r.difficulty = difficulty(r.steps, r.balls);
    r.recording = recording;
    return r;
}

std::optional<LineReport> easiestLine(const SearchOptions& opt, const std::vector<std::filesystem::path>& recordings) {
    std::optional<LineReport> best;
    for (auto& f : recordings) {
        if (!std::filesystem::exists(f)) continue;
        LineReport r = measureLine(opt, f);
        if (r.end.won && (!best || r.difficulty < best->difficulty)) best = std::move(r);
    }
    return best;
}
SearchReport measureSingleThrows(const SearchOptions& opt) { return run(opt, false); }

EasiestLine findEasiestLine(const SearchOptions& opt) {
    json j = inSearchProcess(
        [&] {
            LevelSession s(opt.content, opt.scene);
            s.startPlay();
            Searcher searcher(opt, s);
            const LevelState start = s.state();
            json r = toJson(easiest(searcher, s, start.ballsLeft, opt.maxThrows, start, {}));
            if (opt.progressBar) std::printf("\n");
            r["balls"] = start.ballsLeft;
            return r;
        },
        opt.scene);
    const Line l = lineFrom(j.dump());
    EasiestLine e{l.win, l.steps, j["balls"], 99};
    if (e.win) e.difficulty = difficulty(e.steps, e.balls);
    return e;
}

}  // namespace tb
