// One-shot playback through the engine's audio device, and the list of what was played.
#include "engine/audio/Audio.h"

#include "engine/Engine.h"

namespace engine {

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    Engine& engine = GetEngine();
    if (engine.RecordsPlayedSounds())
        _played.push_back({clip->Path(), engine.ListenerVolume() * _volume * volumeScale, engine.FrameCount()});
    if (AudioDevice* device = engine.GetAudioDevice()) device->PlayOneShot(*clip, _volume * volumeScale);
}

Json AudioSource::PlayedJson() const {
    Json out = Json::array();
    for (auto& p : _played) out.push_back({{"clip", p.clip}, {"volume", p.volume}, {"frame", p.frame}});
    return out;
}

}  // namespace engine
