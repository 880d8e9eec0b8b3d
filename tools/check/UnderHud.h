#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tb {

// The bad guys and star bubbles a player cannot see or aim at because the head-up display (the
// pause button, the ball counter, the level's name, the camera buttons: whatever the interface
// layer draws while the level is in play) is drawn over them. The interface keeps to the corners
// and edges of the screen, so each screen shape the game supports covers a different part of the
// world: the level plays on its own on 16:9, 20:9 and 4:3 screens, from the start of play for
// 10 s with no input, so a lift or a timed piece that carries one under it shows too. One line
// per object and piece of interface, each starting "warning: ", naming the screens, how deep the
// drawn boxes overlapped at most (world units) and where the object then stood.
std::vector<std::string> underHud(const std::filesystem::path& content, const std::string& scene);

}  // namespace tb
