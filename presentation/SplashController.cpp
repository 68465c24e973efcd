// The splash sequence's start-up settings and its check of the video's playback time.
#include "presentation/SplashController.h"

#include <cmath>

#include "engine/Engine.h"
#include "presentation/Cenas.h"

float SplashController::RoundedPlaybackTime(double seconds) {
    // std::nearbyint rounds halfway cases to even in the default rounding mode.
    const float hundredths = static_cast<float>(seconds) * 100.0f;
    return std::nearbyint(hundredths) / 100.0f;
}

void SplashController::Start() {
    GetEngine().SetTargetFrameRate(60);
    GetEngine().SetSleepTimeout(-1);
}

void SplashController::FixedUpdate() {
    if (!_videoVinheta || !_videoVinheta->Enabled()) return;
    const float r = RoundedPlaybackTime(_videoVinheta->Time());
    if (r > 5 && !_carregouFade) {
        _carregouFade = true;
        AtivarTransicao();
    }
    if (r > 7 && !_carregouCena) {
        _carregouCena = true;
        GetEngine().LoadScene(static_cast<int>(Cenas::GAME));
    }
}

void SplashController::AtivarTransicao() {
    if (_transicao) _transicao->Fade(true, 1);
}
