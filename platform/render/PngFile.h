#pragma once
#include <string>

struct SDL_Surface;

namespace tb {

// Writes a picture as a PNG file; false when the file cannot be written. Screenshots are big
// and written while the player waits, so they are packed fast rather than small.
bool savePng(SDL_Surface* surface, const std::string& file);

}  // namespace tb
