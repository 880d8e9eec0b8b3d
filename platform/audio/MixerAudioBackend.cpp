#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "../core/Engine.h"
#include "../services/Log.h"

namespace tb {

namespace {

// The mixer's functions the backend calls. The desktop programs load the mixer (and the decoders
// it pulls in) only when a sound device opens, so a headless run never pays for it; the page links
// it in.
struct Mixer {
#define TB_MIXER_FUNCTIONS(F)                                                                      \
    F(Mix_Init) F(Mix_Quit) F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_AllocateChannels)             \
    F(Mix_LoadWAV_RW) F(Mix_FreeChunk) F(Mix_PlayChannel) F(Mix_HaltChannel) F(Mix_Playing)      \
    F(Mix_GroupOldest) F(Mix_Volume) F(Mix_Pause) F(Mix_Resume)
#define TB_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    TB_MIXER_FUNCTIONS(TB_MIXER_POINTER)
#undef TB_MIXER_POINTER
};

Mixer mix;

// Fills `mix` once; false, with the reason in error, when the mixer is not there.
bool loadMixer(std::string& error) {
    if (mix.Mix_Init) return true;
#ifdef __EMSCRIPTEN__
#define TB_MIXER_LINKED(name) mix.name = &::name;
    TB_MIXER_FUNCTIONS(TB_MIXER_LINKED)
#undef TB_MIXER_LINKED
    (void)error;
#else
    // Kept for the life of the program: the device may open again, and the library's own atexit
    // work must find its code.
    static void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) {
        error = std::string("no sound mixer: ") + SDL_GetError();
        return false;
    }
    Mixer loaded;
    bool ok = true;
#define TB_MIXER_LOADED(name)                                                               \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(SDL_LoadFunction(library, #name)); \
    ok = ok && loaded.name;
    TB_MIXER_FUNCTIONS(TB_MIXER_LOADED)
#undef TB_MIXER_LOADED
    if (!ok) {
        error = std::string("no sound mixer: ") + SDL_GetError();
        return false;
    }
    mix = loaded;
#endif
    return true;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    // Loaded first: SDL's device watcher, started with the sound, makes a quit wait out its nap.
    if (!loadMixer(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    mix.Mix_Init(MIX_INIT_OGG);
    if (mix.Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        mix.Mix_Quit();
        // SDL's sound stays up until SDL_Quit: taking it down now would wait out the nap of its
        // device watcher (up to a tenth of a second) before the game's first frame.
        return nullptr;
    }
    mix.Mix_AllocateChannels(kVoices);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    mix.Mix_HaltChannel(-1);
    for (auto& c : loaded_) {
        mix.Mix_FreeChunk(static_cast<Mix_Chunk*>(c->chunk));
        c->chunk = nullptr;
    }
    mix.Mix_CloseAudio();
    mix.Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerAudioBackend::chunkOf(const ClipRef& clip) {
    if (clip->chunk) return clip->chunk;
    if (std::find(failed_.begin(), failed_.end(), clip) != failed_.end()) return nullptr;
    // The mixer leaks the file handle of a file it does not recognize unless we keep it ourselves.
    if (SDL_RWops* rw = SDL_RWFromFile(clip->file.c_str(), "rb")) {
        clip->chunk = mix.Mix_LoadWAV_RW(rw, 0);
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
        if (!mix.Mix_Playing(v)) ch = v;
    if (ch < 0) ch = std::max(0, mix.Mix_GroupOldest(-1));
    mix.Mix_HaltChannel(ch);
    mix.Mix_Volume(ch, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    if (mix.Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return -1;
    return claim(ch);
}

void MixerAudioBackend::stop(int handle) {
    int v = voiceOf(handle);
    if (v >= 0) mix.Mix_HaltChannel(v);
}

bool MixerAudioBackend::isPlaying(int handle) const {
    int v = voiceOf(handle);
    return v >= 0 && mix.Mix_Playing(v);
}

void MixerAudioBackend::stopAll() { mix.Mix_HaltChannel(-1); }

// A paused channel still counts as playing, so the sources keep their voices.
void MixerAudioBackend::pauseAll() { mix.Mix_Pause(-1); }

void MixerAudioBackend::resumeAll() { mix.Mix_Resume(-1); }

}  // namespace tb
