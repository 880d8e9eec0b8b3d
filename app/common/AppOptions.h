#pragma once
#include <string>

namespace tb {

// Run-wide choices made outside the game: the system language the game reads (empty: the
// machine's), and how the simulated ads load (ready: at once; slow: after a while; never).
struct AppOptions {
    std::string language;
    std::string ads = "ready";
};

}  // namespace tb
