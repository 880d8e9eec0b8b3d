#pragma once
#include <array>

#include "../content/Assets.h"

namespace tb {

// Where sound goes: the sound device, or nowhere (headless runs and tests).
// A play returns a voice handle; a handle of a finished or replaced play is simply stale, so a
// source that holds on to it can never stop somebody else's sound.
class AudioBackend {
public:
    static constexpr int kVoices = 32;

    virtual ~AudioBackend() = default;
    // Starts the clip on a free voice, or on the oldest one when all are busy. Returns -1 when
    // the clip cannot be played.
    virtual int play(const ClipRef& clip, bool loop, float volume) = 0;
    // Reads what a clip's plays need, so that its first play in a level reads nothing from disk.
    virtual void prepare(const ClipRef&) {}
    virtual void stop(int handle) = 0;
    virtual bool isPlaying(int handle) const = 0;
    virtual void stopAll() = 0;
    // Every voice holds where it is, and later goes on from there. A backend whose time is the
    // game's own clock (which stands still while the app is paused) has nothing to do.
    virtual void pauseAll() {}
    virtual void resumeAll() {}

protected:
    int claim(int voice) {
        gen_[size_t(voice)] = (gen_[size_t(voice)] + 1) % kGenerations;
        return int(gen_[size_t(voice)]) * kVoices + voice;
    }
    // The voice of a handle that is still its latest play, else -1.
    int voiceOf(int handle) const {
        if (handle < 0) return -1;
        int v = handle % kVoices;
        return int(gen_[size_t(v)]) == handle / kVoices ? v : -1;
    }

private:
    static constexpr unsigned kGenerations = 1u << 20;
    std::array<unsigned, kVoices> gen_{};
};

}  // namespace tb
