// The comfort switches' stored choices and labels.
#include "presentation/ComfortSwitches.h"

#include "core/ports/GameTexts.h"
#include "core/ports/Motion.h"
#include "engine/Engine.h"

void ComfortSwitches::TrocarMovimento() {
    engine::Settings& settings = GetEngine().GetSettings();
    settings.SetInt(motion::kReducedMotionKey, motion::Reduced(settings) ? 0 : 1);
    MostrarTextos();
}

void ComfortSwitches::MostrarTextos() {
    engine::Engine& e = GetEngine();
    if (_motionLabel)
        _motionLabel->SetText(GameTexts::Text(e, ChaveTextos::MOVIMENTO) + ": " +
                              GameTexts::Text(e, motion::Reduced(e.GetSettings()) ? ChaveTextos::MOVIMENTO_REDUZIDO
                                                                                   : ChaveTextos::MOVIMENTO_COMPLETO));
}
