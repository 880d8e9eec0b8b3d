/*
 * Lays out a complete WAV image in memory, a 44-byte header and then the samples, and writes it to
 * disk in one call. The header fields must keep this exact order and width, because readers find
 * them by position.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace snd {

namespace {

// WAV is little-endian whatever the machine, so bytes are laid out by hand.
class ByteSink {
public:
    void text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    const std::vector<char>& bytes() const { return bytes_; }

private:
    void put(std::uint32_t v, int count) {
        // Lowest byte first: 0x1234 is stored as 34 then 12.
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    std::vector<char> bytes_;
};

}  // namespace

bool writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
    constexpr std::uint16_t kBytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    ByteSink out;
    out.text("RIFF");
    // Counts everything after this field: 36 more header bytes plus the samples.
    out.u32(36 + dataSize);
    out.text("WAVEfmt ");
    out.u32(16);  // size of the PCM format chunk
    out.u16(1);   // PCM
    out.u16(1);   // mono
    out.u32(static_cast<std::uint32_t>(sampleRate));
    out.u32(static_cast<std::uint32_t>(sampleRate) * kBytesPerSample);
    out.u16(kBytesPerSample);
    out.u16(16);
    out.text("data");
    out.u32(dataSize);
    for (float v : samples) {
        // Scaling by 32767 keeps both extremes within 16 bits; 32768 would push +1.0 out of range.
        const long pcm = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        out.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(pcm)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.bytes().data(), static_cast<std::streamsize>(out.bytes().size()));
    // A failed open also ends up here, since the write then does nothing and the stream stays
    // failed.
    return static_cast<bool>(file);
}

}  // namespace snd
