/*
 * Models each voice as a start and an end time on the injected clock, so nothing has to run while
 * a sound plays. Starting a sound writes both times, stopping moves the end into the past, and
 * isPlaying compares the end with the clock. Lengths are read from the files and cached per clip.
 */
#include "SilentAudioBackend.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

namespace tb {

namespace {

uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

float SilentAudioBackend::wavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
        return 0;
    uint32_t byteRate = 0;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        uint32_t size = le32(head + 4);
        if (!std::memcmp(head, "fmt ", 4) && size >= 12) {
            unsigned char fmt[12];
            if (!in.read(reinterpret_cast<char*>(fmt), 12)) return 0;
            byteRate = le32(fmt + 8);
            // Twelve bytes of the chunk are already read: a size of 16 skips 4 more, a size of 17
            // skips 5 and the padding byte.
            in.seekg(std::streamoff(size - 12 + (size & 1)), std::ios::cur);
        } else if (!std::memcmp(head, "data", 4)) {
            // Bytes over bytes per second: 88200 at 44100 give 2 seconds. Without an earlier "fmt
            // " chunk the rate is still 0 and so is the result.
            return byteRate ? float(double(size) / byteRate) : 0.f;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return 0;
}

float SilentAudioBackend::lengthOf(const ClipRef& clip) {
    for (auto& [c, len] : lengths_)
        if (c == clip) return len;
    float len = wavLength(clip->file);
    // A length of 0 is kept too, so an unreadable file is not opened again on each play.
    lengths_.emplace_back(clip, len);
    return len;
}

int SilentAudioBackend::play(const ClipRef& clip, bool loop, float) {
    if (!clip) return -1;
    double now = clock_();
    int pick = 0;
    for (int v = 0; v < kVoices; ++v) {
        if (voices_[size_t(v)].end <= now) {
            pick = v;
            break;
        }
        // Remembers the voice that started first, to be taken over when none is free.
        if (voices_[size_t(v)].start < voices_[size_t(pick)].start) pick = v;
    }
    double end = loop ? std::numeric_limits<double>::infinity() : now + lengthOf(clip);
    voices_[size_t(pick)] = {now, end};
    return claim(pick);
}

void SilentAudioBackend::stop(int handle) {
    int v = voiceOf(handle);
    if (v >= 0) voices_[size_t(v)].end = -std::numeric_limits<double>::infinity();
}

bool SilentAudioBackend::isPlaying(int handle) const {
    int v = voiceOf(handle);
    return v >= 0 && voices_[size_t(v)].end > clock_();
}

void SilentAudioBackend::stopAll() {
    for (auto& v : voices_) v.end = -std::numeric_limits<double>::infinity();
}

}  // namespace tb
