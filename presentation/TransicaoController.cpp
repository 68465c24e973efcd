// The fade routine: a constant-speed approach of the image's alpha, one step a frame.
#include "presentation/TransicaoController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

void TransicaoController::Fade(bool ativou, float alpha) { StartRoutine(StartFade(ativou, alpha)); }

engine::Routine TransicaoController::StartFade(bool ativou, float alpha) {
    if (!_fadeColor) co_return;
    engine::Color color = _fadeColor->GetColor();
    while (std::fabs(color.a - alpha) > 0.001f) {
        const float distance = std::fabs(color.a - alpha);
        const float frameTime = static_cast<float>(GetEngine().DeltaTime());
        const float t = std::clamp(frameTime / (distance / _velFade), 0.0f, 1.0f);
        color.a = color.a + (alpha - color.a) * t;
        if (!_fadeColor) co_return;
        _fadeColor->SetColor(color);
        co_await engine::NextFrame();
    }
    if (_fadeColor) _fadeColor->gameObject()->SetActive(ativou);
}
