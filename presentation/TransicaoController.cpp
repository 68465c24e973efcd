// The fade routine: a constant-speed approach of the image's alpha, one step a frame.
#include "presentation/TransicaoController.h"

#include <memory>

#include "engine/Animation.h"
#include "engine/Engine.h"

void TransicaoController::Fade(bool ativou, float alpha) { StartRoutine(StartFade(ativou, alpha)); }

// Fades a copy of the image's colour, read once, and sets it after every step.
engine::Routine TransicaoController::StartFade(bool ativou, float alpha) {
    if (!_fadeColor) return {};
    auto color = std::make_shared<engine::Color>(_fadeColor->GetColor());
    return engine::Approach<float>([this, color] { return _fadeColor ? &color->a : nullptr; }, alpha, _velFade,
                                   [this, color] { _fadeColor->SetColor(*color); },
                                   [this, ativou] { _fadeColor->gameObject()->SetActive(ativou); });
}
