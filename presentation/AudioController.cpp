// The sound switch, its stored key and buttons, and the effects at their volume scales.
#include "presentation/AudioController.h"

#include "engine/Engine.h"
#include "engine/Math.h"

namespace {
constexpr const char* kAudioKey = "Audio";
}  // namespace

// Before the first frame: the stored switch, if the player ever used it; else the scene's state stays.
void AudioController::Start() {
    engine::Settings& settings = GetEngine().GetSettings();
    if (settings.HasKey(kAudioKey)) AlterarAudio(settings.GetInt(kAudioKey));
}

void AudioController::AlterarAudio(int v) {
    engine::Engine& engine = GetEngine();
    engine.SetListenerVolume(static_cast<float>(v));
    // A stored volume of 2147483584 or more becomes a float past int's range: the stored value stops at its end.
    engine.GetSettings().SetInt(kAudioKey, engine::ClampToInt(engine.ListenerVolume()));
    AtivarBotoes();
}

void AudioController::AtivarBotoes() {
    const float volume = GetEngine().ListenerVolume();
    if (_btAudioOn) _btAudioOn->SetActive(volume > 0);
    if (_btAudioOff) _btAudioOff->SetActive(volume <= 0);
}

void AudioController::Play(const char* effect, engine::AudioClip* clip, float volumeScale) {
    if (!_sfxSource || !clip) return;
    _sfxSource->PlayOneShot(clip, volumeScale);
    engine::Engine& engine = GetEngine();
    if (engine.RecordsPlayedSounds())
        _played.push_back(
            {effect, clip->Path(), engine.ListenerVolume() * _sfxSource->Volume() * volumeScale, engine.FrameCount()});
}

void AudioController::PlayFlipCardAudioClip() { Play("PlayFlipCardAudioClip", _flipCardAudioClip, 1.0f); }
// A found pair and a mismatch are felt as well as heard, where the device vibrates: a short buzz and a longer
// one. The sound switch silences both.
void AudioController::PlayGoodMatchAudioClip() {
    Play("PlayGoodMatchAudioClip", _goodMatchAudioClip, 0.4f);
    Buzz(kMatchBuzzMs);
}
void AudioController::PlayBadMatchAudioClip() {
    Play("PlayBadMatchAudioClip", _badMatchAudioClip, 0.3f);
    Buzz(kMismatchBuzzMs);
}

void AudioController::Buzz(int milliseconds) {
    if (GetEngine().ListenerVolume() > 0) GetEngine().Vibrate(milliseconds);
}
void AudioController::PlayWinAudioClip() { Play("PlayWinAudioClip", _vitoriaAudioClip, 1.0f); }
void AudioController::PlayLoseClip() { Play("PlayLoseClip", _derrotaAudioClip, 1.0f); }
// A face's sound is named by its card set's data, and levelled for the full scale, as the turn is.
void AudioController::PlayFaceAudioClip(engine::AudioClip* clip) { Play("PlayFaceAudioClip", clip, 1.0f); }

engine::Json AudioController::PlayedJson() const {
    engine::Json out = engine::Json::array();
    for (auto& p : _played)
        out.push_back({{"effect", p.effect}, {"clip", p.clip}, {"volume", p.volume}, {"frame", p.frame}});
    return out;
}
