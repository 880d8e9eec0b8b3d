/*
 * Plays clips through a backend while keeping the voice handles needed to end one-shots with their
 * scene and to name the looping clips held by a pause. Sources start and stop through play and
 * stop, and the app's pauseAll holds everything, later plays included, until resumeAll.
 * Constructed instances install themselves as current() and put the previous one back when
 * destroyed.
 */
#include "Audio.h"

#include "../content/Resources.h"
#include "../services/Log.h"
#include "SilentAudioBackend.h"

namespace tb {

namespace {

Audio* gCurrent = nullptr;

// The engine is looked up whenever the time is asked for, not when the backend is made.
std::unique_ptr<AudioBackend> silent() {
    return std::make_unique<SilentAudioBackend>([] { return Engine::current().time().unscaledTime; });
}

}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(backend ? std::move(backend) : silent()) {
    // Zero would not do as "none": before voice 0 is first claimed, voiceOf(0) takes it for a live
    // handle.
    oneShots_.fill(-1);
    loops_.fill({-1, nullptr});
    previous_ = gCurrent;
    gCurrent = this;
    installed_ = true;
}

// Leaves gCurrent alone, so the fallback never counts as installed.
Audio::Audio(Fallback) : backend_(silent()) {
    oneShots_.fill(-1);
    loops_.fill({-1, nullptr});
}

Audio::~Audio() {
    backend_->stopAll();
    if (installed_ && gCurrent == this) gCurrent = previous_;
}

Audio& Audio::current() {
    static Audio fallback{Fallback{}};
    return gCurrent ? *gCurrent : fallback;
}

void Audio::note(const ClipRef& clip, bool loop, bool started) {
    Trace& trace = Engine::current().log().trace();
    if (!trace.enabled()) return;  // the fields below would cost an allocation in every play
    if (loop)
        trace.event("music", {{"op", started ? "play" : "stop"}, {"clip", clip->name}});
    else if (started)
        trace.event("sound", {{"clip", clip->name}});
    else
        trace.event("sound", {{"clip", clip->name}, {"op", "stop"}});
}

void Audio::playOneShot(const ClipRef& clip, Vec3, float volume) {
    // Sounds are not placed in space: the whole level is on screen at once.
    if (!clip) {
        Engine::current().log().error("a one-shot sound without a clip");
        return;
    }
    note(clip, false, true);
    oneShots_[nextOneShot_] = backend_->play(clip, false, volume);
    nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
    if (paused_) backend_->pauseAll();  // a scene that starts while the game is away waits silent
}

int Audio::play(const ClipRef& clip, bool loop, float volume) {
    if (!clip) return -1;
    note(clip, loop, true);
    const int h = backend_->play(clip, loop, volume);
    // The remainder is the voice: handle 69 is 2 * 32 + 5, voice 5. A new loop there replaces the
    // old entry.
    if (loop && h >= 0) loops_[size_t(h % AudioBackend::kVoices)] = {h, clip};
    if (paused_ && h >= 0) {
        backend_->pauseAll();
        // Only this clip is noted; pauseAll already noted the others.
        if (loop) noteMusicOf(clip, "pause");
    }
    return h;
}

void Audio::pauseAll() {
    if (paused_) return;
    paused_ = true;
    backend_->pauseAll();
    noteMusic("pause");
}

void Audio::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    backend_->resumeAll();
    noteMusic("resume");
}

void Audio::noteMusicOf(const ClipRef& clip, const char* op) {
    Trace& trace = Engine::current().log().trace();
    if (trace.enabled()) trace.event("music", {{"op", op}, {"clip", clip->name}});
}

void Audio::noteMusic(const char* op) {
    Trace& trace = Engine::current().log().trace();
    if (!trace.enabled()) return;
    // Entries outlive their plays, so isPlaying filters out stale handles.
    for (auto& [handle, clip] : loops_)
        if (clip && backend_->isPlaying(handle)) trace.event("music", {{"op", op}, {"clip", clip->name}});
}

void Audio::stop(int handle, const ClipRef& clip, bool loop) {
    // A sound that already ended, or lost its voice, writes no stop event.
    if (!backend_->isPlaying(handle)) return;
    backend_->stop(handle);
    if (clip) note(clip, loop, false);
}

// Looping plays are left to their sources.
void Audio::onSceneUnload() {
    for (int& h : oneShots_) {
        backend_->stop(h);
        h = -1;
    }
}

void Audio::onSceneLoaded() {
    for (auto& [name, clip] : Engine::current().resources().clips()) backend_->prepare(clip);
}

}  // namespace tb
