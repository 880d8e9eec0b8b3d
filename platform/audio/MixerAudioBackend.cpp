#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "../core/Engine.h"
#include "../services/Log.h"

namespace tb {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& c : loaded_) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(c->chunk));
        c->chunk = nullptr;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerAudioBackend::chunkOf(const ClipRef& clip) {
    if (clip->chunk) return clip->chunk;
    if (std::find(failed_.begin(), failed_.end(), clip) != failed_.end()) return nullptr;
    // The mixer leaks the file handle of a file it does not recognize unless we keep it ourselves.
    if (SDL_RWops* rw = SDL_RWFromFile(clip->file.c_str(), "rb")) {
        clip->chunk = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!clip->chunk) {
        failed_.push_back(clip);  // reported once, not on every play
        Engine::current().log().error("sound \"" + clip->name + "\" cannot be played: " + Mix_GetError());
        return nullptr;
    }
    loaded_.push_back(clip);
    return clip->chunk;
}

int MixerAudioBackend::play(const ClipRef& clip, bool loop, float volume) {
    if (!clip) return -1;
    auto* chunk = static_cast<Mix_Chunk*>(chunkOf(clip));
    if (!chunk) return -1;
    int ch = -1;
    for (int v = 0; v < kVoices && ch < 0; ++v)
        if (!Mix_Playing(v)) ch = v;
    if (ch < 0) ch = std::max(0, Mix_GroupOldest(-1));
    Mix_HaltChannel(ch);
    Mix_Volume(ch, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
    return claim(ch);
}

void MixerAudioBackend::stop(int handle) {
    int v = voiceOf(handle);
    if (v >= 0) Mix_HaltChannel(v);
}

bool MixerAudioBackend::isPlaying(int handle) const {
    int v = voiceOf(handle);
    return v >= 0 && Mix_Playing(v);
}

void MixerAudioBackend::stopAll() { Mix_HaltChannel(-1); }

// A paused channel still counts as playing, so the sources keep their voices.
void MixerAudioBackend::pauseAll() { Mix_Pause(-1); }

void MixerAudioBackend::resumeAll() { Mix_Resume(-1); }

}  // namespace tb
