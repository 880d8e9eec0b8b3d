/*
 * Plays a level through the simulation runner and answers questions about its end state.
 * playLevel() keeps the exit code and error text, and fills the dump and trace only when the code
 * is 0, so check that before calling the queries.
 */
#include "LevelRun.h"

#include "EngineFixture.h"
#include "SimRunner.h"

namespace tbtest {

namespace fs = std::filesystem;
using nlohmann::json;

int LevelRun::sounds(const std::string& clip) const {
    int n = 0;
    // Entries lacking either key read as "" and add nothing.
    for (auto& e : trace) n += e.value("ev", "") == "sound" && e.value("clip", "") == clip;
    return n;
}

const json* LevelRun::object(const std::string& path) const {
    // The pointer leads into this run's dump, so it must not outlive the run.
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

bool LevelRun::shown(const std::string& path) const {
    const json* o = object(path);
    return o && (*o)["activeInHierarchy"].get<bool>();
}

std::vector<std::string> LevelRun::badGuysInPlay() const {
    std::vector<std::string> out;
    for (auto& o : dump["objects"])
        if (o["tag"] == "Kotu" && o["activeInHierarchy"].get<bool>()) out.push_back(o["path"]);
    return out;
}

int LevelRun::fullStars() const {
    int n = 0;
    for (const char* s : {"yildiz_4", "yildiz_5", "yildiz_6"}) n += shown(std::string("Kontroller/NextMenu/") + s);
    return n;
}

fs::path levelInput(const std::string& scene, const std::string& kind) {
    return fs::path(TOMBIK_TEST_DIR) / "levels" / (scene + "." + kind + ".jsonl");
}

LevelRun playLevel(const std::string& scene, const fs::path& input, float seconds, const std::vector<std::string>& extra) {
    // Removed on return, so the dump is parsed into memory before then.
    TempDir tmp;
    fs::path dump = tmp.path / "dump.json";
    std::vector<std::string> args = {"--scene", scene, "--seconds", std::to_string(seconds), "--input", input.string(),
                                     "--dump", dump.string(), "--trace", "-"};
    // Extra arguments go last, after the standard ones.
    args.insert(args.end(), extra.begin(), extra.end());
    SimRun r = runSim(args, tmp.path);
    LevelRun o;
    o.exitCode = r.exitCode;
    o.err = r.err;
    if (o.exitCode == 0) {
        o.dump = json::parse(readFile(dump));
        o.trace = r.traceLines();
    }
    return o;
}

}  // namespace tbtest
