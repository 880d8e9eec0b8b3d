#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tb {

// The faults of one scene, each one line without the file: a content or run-time error, a
// name the level's behaviours look up that is missing, and for a level its layout faults
// (no bad guy, not three star bubbles, a body off a 16:9 or 4:3 screen, pieces not at rest
// 3 s after load, a bad guy down with no throw), and the warnings of what the head-up display
// covers (see UnderHud.h).
std::vector<std::string> sceneFaults(const std::filesystem::path& content, const std::string& scene);

}  // namespace tb
