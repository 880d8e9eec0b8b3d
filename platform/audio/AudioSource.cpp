/*
 * Keeps at most one voice per source: play stops the previous voice before it starts another, and
 * disabling the component stops it too.
 */
#include "AudioSource.h"

#include "Audio.h"

namespace tb {

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip) return;
    Audio& audio = Audio::current();
    // Uses the remembered clip and loop flag, since both fields may have changed since.
    audio.stop(voice_, playing_, playingLoop_);
    voice_ = audio.play(clip, loop, volume);
    playing_ = clip;
    playingLoop_ = loop;
}

void AudioSource::stop() {
    if (voice_ < 0) return;
    Audio::current().stop(voice_, playing_, playingLoop_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && Audio::current().isPlaying(voice_); }

void AudioSource::onEnable() {
    if (playOnCreate) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::dumpExtra(nlohmann::json& out) const { out["playing"] = isPlaying(); }

}  // namespace tb
