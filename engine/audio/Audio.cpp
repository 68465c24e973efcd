// One-shot playback through the engine's audio device.
#include "engine/audio/Audio.h"

#include "engine/Engine.h"

namespace engine {

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    Engine& engine = GetEngine();
    _played.push_back({clip->Path(), engine.ListenerVolume() * _volume * volumeScale});
    if (AudioDevice* device = engine.GetAudioDevice()) device->PlayOneShot(*clip, _volume * volumeScale);
}

Json AudioSource::TakePlayedForDump() const {
    Json out = Json::array();
    for (auto& p : _played) out.push_back({{"clip", p.clip}, {"volume", p.volume}});
    _played.clear();
    return out;
}

}  // namespace engine
