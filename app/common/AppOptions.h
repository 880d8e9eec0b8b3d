#pragma once
#include <string>

#include "platform/render/SafeArea.h"

namespace tb {

// Run-wide choices made outside the game: the system language the game reads (empty: the
// machine's), and how the simulated ads load (ready: at once; slow: after a while; never).
struct AppOptions {
    std::string language;
    std::string ads = "ready";
    SafeArea safeArea;  // the screen's edges a notch or rounded corners keep (the runner's --safe-area)
};

}  // namespace tb
