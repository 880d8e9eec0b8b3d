#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AudioBackend.h"

namespace tb {

// The sound device through SDL2_mixer: every clip is decoded once, on its first play, and
// played on one of the mixing channels; music is just a looping clip.
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the device; null, with the reason in error, when there is none.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    int play(const ClipRef& clip, bool loop, float volume) override;
    void prepare(const ClipRef& clip) override { chunkOf(clip); }
    void stop(int handle) override;
    bool isPlaying(int handle) const override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;

private:
    MixerAudioBackend() = default;
    void* chunkOf(const ClipRef& clip);

    std::vector<ClipRef> loaded_;  // clips whose chunk this backend owns
    std::vector<ClipRef> failed_;
};

}  // namespace tb
