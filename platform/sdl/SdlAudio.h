// The SDL back end's audio device: SDL_mixer channels for one-shot effects, the listener volume as the
// mixer's master volume. The back end opens it once, after its first frame, and hands it to the engine.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace platform {

namespace mixer {
struct Functions;
}

class SdlAudio : public engine::AudioDevice {
public:
    // Loads SDL_mixer and opens the default output. Without either, writes one information line and returns
    // none: the game runs silent.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Plays on a free channel (more are added when all are busy), so effects overlap and none cuts another off.
    void PlayOneShot(const engine::AudioClip& clip, float volume) override;
    // Scales every channel, those already sounding included.
    void SetListenerVolume(float volume) override;

    // Channels sounding now, and the master volume (0 to 128): what tests check.
    int Playing() const;
    int MasterVolume() const;

private:
    explicit SdlAudio(const mixer::Functions& mix) : _mix(mix) {}
    Mix_Chunk* Chunk(const engine::AudioClip& clip);

    const mixer::Functions& _mix;
    std::map<std::string, Mix_Chunk*> _chunks;  // by file; null for a file that failed to load
    int _channels = 0;
};

}  // namespace platform
