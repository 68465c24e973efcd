// The splash scene's sequence: keeps the screen awake at 60 frames per second, covers the screen after five
// seconds of the splash video and loads the game scene after seven.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/video/Video.h"
#include "presentation/TransicaoController.h"

// Lives in the splash scene; the engine calls Start once and FixedUpdate at every fixed step (0.02 s). Nothing
// else calls it, and the sequence cannot be skipped.
class SplashController : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_transicao", &SplashController::_transicao)
            .Field("_videoVinheta", &SplashController::_videoVinheta)
            .State("_carregouFade", &SplashController::_carregouFade)
            .State("_carregouCena", &SplashController::_carregouCena);
    }

    // The playback time as the splash compares it: seconds rounded to hundredths in single precision, a value
    // exactly halfway going to the even neighbour (5.005 s gives 5.00).
    static float RoundedPlaybackTime(double seconds);

protected:
    void Start() override;
    void FixedUpdate() override;
    bool HasFixedStep() const override { return true; }
    // The steps read the video's time, which moves only in the frames the video brings.
    bool FixedStepOnlyWatches() const override { return true; }

private:
    void AtivarTransicao();

    engine::Ref<TransicaoController> _transicao;     // the splash scene's fade
    engine::Ref<engine::VideoPlayer> _videoVinheta;  // plays the splash video
    bool _carregouFade = false;                      // the covering fade has been started
    bool _carregouCena = false;                      // the game scene load has been requested
};
