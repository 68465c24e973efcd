// Sound through SDL_mixer: opening the output, loading effects on first use, channels and volumes.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/Log.h"

namespace platform {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMoreChannels = 8;
constexpr int kBufferSamples = 1024;  // about 23 ms at 44.1 kHz

int MixerVolume(float volume) { return static_cast<int>(std::lround(engine::Clamp01(volume) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        engine::Log::Info(std::string("No audio device (") + Mix_GetError() + "): the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->_channels = Mix_AllocateChannels(kFirstChannels);
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const engine::AudioClip& clip) {
    const std::string file = clip.File().string();
    if (auto it = _chunks.find(file); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) engine::Log::Error(clip.Path() + ": cannot load the sound (" + Mix_GetError() + ")");
    _chunks.emplace(file, chunk);
    return chunk;
}

void SdlAudio::PlayOneShot(const engine::AudioClip& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    // The volume is set before the channel starts, so no part of the effect sounds at a channel's old volume.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = _channels;
        _channels = Mix_AllocateChannels(_channels + kMoreChannels);
    }
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::SetListenerVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

int SdlAudio::Playing() const { return Mix_Playing(-1); }

int SdlAudio::MasterVolume() const { return Mix_MasterVolume(-1); }

}  // namespace platform
