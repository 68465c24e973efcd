// The full-screen fade: moves the fade image's opacity to a target at a constant speed, then shows or hides it.
#pragma once

#include "core/ports/ScreenFade.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

// LevelSettings calls Fade(false, 0) when the game scene starts (uncover, then hide the image);
// SplashController calls Fade(true, 1) after five seconds of video (cover, and leave it shown). The component
// must sit on an object that stays active (the fade image may be inactive while it fades in).
class TransicaoController : public ScreenFade {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_fadeColor", &TransicaoController::_fadeColor).Field("_velFade", &TransicaoController::_velFade);
    }

    // Starts the fade routine towards opacity `alpha` (0 transparent .. 1 opaque); its first step runs inside
    // this call. When the target is reached the image's object is made active if `ativou`, else inactive.
    void Fade(bool ativou, float alpha) override;

private:
    engine::Routine StartFade(bool ativou, float alpha);

    engine::Ref<engine::Image> _fadeColor;  // the full-screen image whose alpha is faded
    float _velFade = 1;                     // alpha units per second; 1 in the splash, 2 in the game scene
};
