#pragma once
#include <array>
#include <memory>

#include "../core/Engine.h"
#include "../core/Math.h"
#include "AudioBackend.h"

namespace tb {

// The game's sound: one-shot effects and the voices of audio sources, over a backend. Every
// play and stop is written to the event trace: "sound" {clip} for effects and non-looping
// sources (with op "stop" when one is cut short), "music" {op: play/stop, clip} for looping
// sources, and "music" {op: pause/resume, clip} when the app leaves and regains the front.
//
// The app makes one (with the device backend, or silent when headless) and adds it to the
// engine's systems; it has to outlive the engine, whose last scene stops its sources on the way
// out. Without one, current() is a silent audio, so tests of behaviours still see the trace.
class Audio : public EngineSystem {
public:
    // A null backend plays silently. The new audio is current() until it is destroyed.
    explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    static Audio& current();

    // A sound effect at a world point; it belongs to the scene and ends when the scene is left.
    void playOneShot(const ClipRef& clip, Vec3 at, float volume = 1);

    // For audio sources: a voice handle, or -1.
    int play(const ClipRef& clip, bool loop, float volume);
    void stop(int handle, const ClipRef& clip, bool loop);
    bool isPlaying(int handle) const { return backend_->isPlaying(handle); }

    // The app left the front: every sound holds where it is until resumeAll().
    void pauseAll();
    void resumeAll();

    void onSceneUnload() override;
    // Every sound the scene's content names is made ready before play.
    void onSceneLoaded() override;

private:
    struct Fallback {};
    explicit Audio(Fallback);
    void note(const ClipRef& clip, bool loop, bool started);
    void noteMusicOf(const ClipRef& clip, const char* op);
    void noteMusic(const char* op);

    std::unique_ptr<AudioBackend> backend_;
    Audio* previous_ = nullptr;
    bool installed_ = false;
    // The voices of recent one-shots; there are never more playing than there are voices.
    std::array<int, AudioBackend::kVoices> oneShots_{};
    size_t nextOneShot_ = 0;
    // The looping plays by voice, so a pause can say which music it holds.
    std::array<std::pair<int, ClipRef>, AudioBackend::kVoices> loops_{};
    bool paused_ = false;
};

}  // namespace tb
