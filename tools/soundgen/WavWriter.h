#pragma once

#include <filesystem>

#include "Synth.h"

namespace snd {

// Writes 16-bit PCM mono; samples outside [-1, 1] are clamped. Returns false if the file can't be written.
bool writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate = kSampleRate);

}  // namespace snd
