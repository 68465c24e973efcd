// Sound through SDL_mixer: opening the output, loading effects on first use, channels and volumes.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/RiffSizes.h"

namespace platform {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMoreChannels = 8;
constexpr int kBufferSamples = 1024;  // about 23 ms at 44.1 kHz

// Maps 0 to 1 onto the mixer's 0 to 128, rounded to the nearest step: 0.5 gives 64, 0.3 gives 38.
// The clamp matters because the mixer takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) { return static_cast<int>(std::lround(engine::Clamp01(volume) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    std::string error;
    const mixer::Functions* mix = mixer::Load(error);
    if (!mix) {
        engine::Log::Info("No audio device (" + error + "): the game runs silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        return nullptr;
    }
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        engine::Log::Info(std::string("No audio device (") + Mix_GetError() + "): the game runs silent");
        // No SdlAudio exists yet whose destructor would do this, so the subsystem started above is
        // stopped by hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(*mix));
    // Keeps the count the mixer reports, since PlayOneShot uses it as the index of the next new
    // channel.
    audio->_channels = mix->AllocateChannels(kFirstChannels);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Channels stop before the samples they play are freed, and the chunks go before the mixer
    // that loaded them is closed.
    _mix.HaltChannel(-1);
    for (auto& [file, chunk] : _chunks)
        if (chunk) _mix.FreeChunk(chunk);
    _mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const engine::AudioClip& clip) {
    const std::string file = clip.File().string();
    if (auto it = _chunks.find(file); it != _chunks.end()) return it->second;
    // Read whole (an effect is a few hundred kilobytes at most), so that its stated sizes are checked against
    // what the file holds: the mixer plays a file whose sizes lie without a word.
    const std::optional<std::string> bytes = engine::ReadTextFile(clip.File());
    Mix_Chunk* chunk = nullptr;
    if (!bytes)
        engine::Log::Error(clip.Path() + ": cannot read the sound");
    else if (!(chunk = _mix.LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)))
        engine::Log::Error(clip.Path() + ": cannot load the sound (" + Mix_GetError() + ")");
    else if (const std::string problem = RiffSizeProblem(*bytes); !problem.empty())
        engine::Log::Info(clip.Path() + ": the sound's sizes do not add up (" + problem +
                          "); it plays what the file holds");
    _chunks.emplace(file, chunk);
    return chunk;
}

void SdlAudio::PlayOneShot(const engine::AudioClip& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    // The volume is set before the channel starts, so no part of the effect sounds at a channel's old volume.
    int channel = _mix.GroupAvailable(-1);
    // Channels count from 0, so with all 16 busy the first new one is number 16, and the total
    // grows to 24.
    if (channel < 0) {
        channel = _channels;
        _channels = _mix.AllocateChannels(_channels + kMoreChannels);
    }
    _mix.Volume(channel, MixerVolume(volume));
    // Zero loops plays the effect once, and -1 sets no time limit.
    _mix.PlayChannelTimed(channel, chunk, 0, -1);
}

void SdlAudio::SetListenerVolume(float volume) { _mix.MasterVolume(MixerVolume(volume)); }

int SdlAudio::Playing() const { return _mix.Playing(-1); }

// A volume of -1 reads the setting without changing it.
int SdlAudio::MasterVolume() const { return _mix.MasterVolume(-1); }

}  // namespace platform
