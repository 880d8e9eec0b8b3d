#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/SafeArea.h"

namespace tb {

// A command line the runner cannot use; the text is the one line it prints before exiting 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command line of the headless runner. Empty paths and names mean "the default".
struct SimOptions {
    std::filesystem::path content;
    std::filesystem::path data;
    std::string scene;
    int screenWidth = 1280, screenHeight = 720;
    uint64_t seed = 1;
    int fps = 60;
    long frames = 0;
    std::filesystem::path input;
    std::vector<std::pair<std::string, int>> settings;  // --set, in command-line order
    std::string language = "English";
    std::string ads = "ready";
    SafeArea safeArea;  // --safe-area, in screen pixels
    std::string trace;  // "-" is stdout
    std::string dump;   // "-" is stdout
    std::filesystem::path screenshot;
    bool help = false;

    // Throws UsageError naming the option and what it expected.
    static SimOptions parse(int argc, const char* const* argv);
    static const char* usage();
};

}  // namespace tb
