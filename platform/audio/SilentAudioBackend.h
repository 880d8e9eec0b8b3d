#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "AudioBackend.h"

namespace tb {

// Plays nothing but keeps time like the device would: a sound is playing for the length of
// its file (read from the WAV header), a looping one until it is stopped. Time is the game's
// unscaled clock, so a headless run gives the same answers every time.
class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

    int play(const ClipRef& clip, bool loop, float volume) override;
    void prepare(const ClipRef& clip) override { lengthOf(clip); }
    void stop(int handle) override;
    bool isPlaying(int handle) const override;
    void stopAll() override;

    // Seconds of sound in a WAV file; 0 for anything it cannot read.
    static float wavLength(const std::string& file);

private:
    struct Voice {
        double start = 0, end = 0;
    };
    float lengthOf(const ClipRef& clip);

    std::function<double()> clock_;
    std::array<Voice, kVoices> voices_{};
    std::vector<std::pair<ClipRef, float>> lengths_;
};

}  // namespace tb
