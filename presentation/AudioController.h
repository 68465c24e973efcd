// The game's one sound component: the sound switch with its two buttons and stored "Audio" key, and the five
// effects and the card faces' own sounds played on one audio source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ports/SoundEffects.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/audio/Audio.h"

// The board asks for effects at every turn and the flow controller at the end of a level, both through
// GetInstance(); the sound buttons call AlterarAudio with 0 (off) or 1 (on).
class AudioController : public SoundEffects {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_btAudioOn", &AudioController::_btAudioOn)
            .Field("_btAudioOff", &AudioController::_btAudioOff)
            .Field("_sfxSource", &AudioController::_sfxSource)
            .Field("_badMatchAudioClip", &AudioController::_badMatchAudioClip)
            .Field("_goodMatchAudioClip", &AudioController::_goodMatchAudioClip)
            .Field("_flipCardAudioClip", &AudioController::_flipCardAudioClip)
            .Field("_vitoriaAudioClip", &AudioController::_vitoriaAudioClip)
            .Field("_derrotaAudioClip", &AudioController::_derrotaAudioClip);
        t.State("played", [](const AudioController& a) { return a.PlayedJson(); });
        t.Operation("AlterarAudio", &AudioController::AlterarAudio)
            .Operation("PlayFlipCardAudioClip", &AudioController::PlayFlipCardAudioClip)
            .Operation("PlayGoodMatchAudioClip", &AudioController::PlayGoodMatchAudioClip)
            .Operation("PlayBadMatchAudioClip", &AudioController::PlayBadMatchAudioClip)
            .Operation("PlayWinAudioClip", &AudioController::PlayWinAudioClip)
            .Operation("PlayLoseClip", &AudioController::PlayLoseClip);
    }

    // The sound component the board and the flow controller play on, as this type.
    static AudioController* GetInstance() { return dynamic_cast<AudioController*>(SoundEffects::GetInstance()); }

    // Sets the listener volume to `v` (0 off, 1 on), stores it under "Audio" and shows the matching button.
    void AlterarAudio(int v);

    void PlayFlipCardAudioClip() override;
    void PlayGoodMatchAudioClip() override;
    void PlayBadMatchAudioClip() override;
    void PlayWinAudioClip() override;
    void PlayLoseClip() override;
    void PlayFaceAudioClip(engine::AudioClip* clip) override;

    // One effect asked for: the operation, the clip's asset path, the volume it sounded at (listener x source x
    // scale) and the frame.
    struct Played {
        std::string effect;
        std::string clip;
        float volume;
        std::uint64_t frame;
    };
    // Effects played while the engine recorded played sounds, oldest first.
    const std::vector<Played>& PlayedSounds() const { return _played; }

protected:
    void Start() override;

private:
    void AtivarBotoes();
    void Play(const char* effect, engine::AudioClip* clip, float volumeScale);
    void Buzz(int milliseconds);  // while the sound is on

    static constexpr int kMatchBuzzMs = 40, kMismatchBuzzMs = 120;
    engine::Json PlayedJson() const;

    engine::Ref<engine::GameObject> _btAudioOn;   // visible while the listener volume is above 0
    engine::Ref<engine::GameObject> _btAudioOff;  // visible while the listener volume is 0 or below
    engine::Ref<engine::AudioSource> _sfxSource;  // plays every effect
    engine::AudioClip* _badMatchAudioClip = nullptr;
    engine::AudioClip* _goodMatchAudioClip = nullptr;
    engine::AudioClip* _flipCardAudioClip = nullptr;
    engine::AudioClip* _vitoriaAudioClip = nullptr;
    engine::AudioClip* _derrotaAudioClip = nullptr;
    std::vector<Played> _played;
};
