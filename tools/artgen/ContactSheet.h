// A single overview picture of every sprite at its in-game size, for judging the set together.
#pragma once

#include "SpriteBook.h"

#include <filesystem>

namespace art {

void writeContactSheet(const SpriteBook& book, const std::filesystem::path& file);

}  // namespace art
