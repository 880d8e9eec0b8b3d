// tombik-check: every fault of a scene that a designer should mend before a level ships,
// one line each naming the file and the object. A line starting "warning: " is for the
// designer to judge and does not fail the check.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <thread>
#include <iostream>
#include <string>
#include <vector>

#include "DuplicateKeys.h"
#include "LevelChecks.h"
#include "tools/levelkit/Forked.h"

namespace {

namespace fs = std::filesystem;

const char* kUsage = "usage: tombik-check [--content DIR] [SCENE...]\n"
                     "Checks every scene (or those named) and the templates; exit 0 clean or with warnings only, 1 with faults.\n";

// A folder that cannot be opened sets ec and leaves nothing to walk, so the list comes back empty,
// with no exception. Sorting is needed because directory order is unspecified.
std::vector<std::string> jsonNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& f : fs::directory_iterator(folder, ec))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = TOMBIK_CONTENT_DIR;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a.rfind("-", 0) == 0 || a.find_first_of("/\\") != std::string::npos) {
            // A "--content" with nothing after it also lands here. Slashes are refused because a
            // scene name is joined into a path under the scenes folder.
            std::cerr << "tombik-check: " << (a == "--content" ? "--content needs a folder" : "bad argument " + a) << '\n'
                      << kUsage;
            return 2;
        } else {
            scenes.push_back(a);
        }
    }
    if (!fs::is_directory(content / "scenes")) {
        std::cerr << "tombik-check: no scenes folder in " << content.string() << '\n';
        return 2;
    }
    const bool all = scenes.empty();
    if (all) scenes = jsonNames(content / "scenes");
    int faults = 0;
    auto report = [&](const fs::path& file, const std::string& what) {
        std::cout << file.string() << ": " << what << '\n';
        // rfind from position 0 can match at the very start alone, so a line with "warning: "
        // further in still counts as a fault.
        faults += what.rfind("warning: ", 0) != 0;
    };
    for (auto& scene : scenes)
        if (!fs::is_regular_file(content / "scenes" / (scene + ".json"))) {
            // All names are looked up before the first child starts, so a mistyped one ends the
            // run with no scene played.
            std::cerr << "tombik-check: no scene " << scene << " in " << content.string() << '\n';
            return 2;
        }
    // Each scene plays in a process of its own: the game keeps some state in statics.
    const int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    // Results come back by index, so the report keeps the order of the scenes whichever child ends
    // first.
    auto found = tb::forked(scenes.size(), jobs, [&](size_t i) {
        const fs::path file = content / "scenes" / (scenes[i] + ".json");
        auto lines = tb::duplicateKeys(file);
        for (auto& f : tb::sceneFaults(content, scenes[i])) lines.push_back(f);
        // The lines travel as one JSON array, so a message with a line break in it stays one
        // entry.
        return nlohmann::json(lines).dump();
    });
    for (size_t i = 0; i < scenes.size(); ++i) {
        const fs::path file = content / "scenes" / (scenes[i] + ".json");
        // Parsing without exceptions turns the empty or cut-off text of a child that died into a
        // discarded value, which is not an array. A scene with no findings sends "[]" and passes.
        auto lines = nlohmann::json::parse(found[i], nullptr, false);
        if (!lines.is_array()) {
            report(file, "the check crashed");
            continue;
        }
        for (auto& l : lines) report(file, l.get<std::string>());
    }
    if (all)
        for (auto& t : jsonNames(content / "templates"))
            for (auto& d : tb::duplicateKeys(content / "templates" / (t + ".json"))) report(content / "templates" / (t + ".json"), d);
    // The count is reduced to 0 or 1 because an exit status keeps just its low 8 bits: 256 faults
    // would otherwise read as success.
    return faults ? 1 : 0;
}
