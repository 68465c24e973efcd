// The audio model: one global listener volume (on the engine) and sources that play one-shot clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace engine {

// What the back end does with sound. Headless has none; the SDL back end mixes.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // `volume` is the source's volume times the clip's scale; the listener volume applies on top.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;
};

// Plays clips once each; clips overlap freely. While the engine records played sounds it keeps every clip it
// played with the frame and the effective volume (listener x source x scale), which the dump shows.
class AudioSource : public Component {
public:
    struct Played {
        std::string clip;
        float volume;
        std::uint64_t frame;
    };
    template <class C>
    static void Describe(TypeBuilder<C>& t) {
        t.Field("volume", &AudioSource::_volume);
        t.State("played", [](const AudioSource& s) { return s.PlayedJson(); });
    }
    float Volume() const { return _volume; }
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // What this source played while the engine recorded, oldest first.
    const std::vector<Played>& PlayedSounds() const { return _played; }

private:
    Json PlayedJson() const;
    float _volume = 1.0f;
    std::vector<Played> _played;
};

}  // namespace engine
