// The comfort switches' stored choices and labels.
#include "presentation/ComfortSwitches.h"

#include "core/ports/GameTexts.h"
#include "core/ports/Motion.h"
#include "engine/Engine.h"

// Flips a choice in the engine's settings, then has MostrarTextos read the settings back, so
// labels and text scale follow what is stored. MostrarTextos also runs whenever the component is
// enabled, which applies a stored text size without a tap. The component keeps no copy of either
// choice.
void ComfortSwitches::TrocarMovimento() {
    engine::Settings& settings = GetEngine().GetSettings();
    settings.SetInt(motion::kReducedMotionKey, motion::Reduced(settings) ? 0 : 1);
    MostrarTextos();
}

namespace {

constexpr const char* kTextSizeKey = "TextSize";  // 0 normal, 1 large
constexpr float kLargeText = 1.25f;

// Only exactly 1 is large: a stored 2 reads as normal, and the next switch writes 1.
bool LargeText(const engine::Settings& settings) { return settings.GetInt(kTextSizeKey) == 1; }

}  // namespace

void ComfortSwitches::TrocarTamanhoTexto() {
    engine::Settings& settings = GetEngine().GetSettings();
    settings.SetInt(kTextSizeKey, LargeText(settings) ? 0 : 1);
    MostrarTextos();
}

void ComfortSwitches::MostrarTextos() {
    engine::Engine& e = GetEngine();
    const bool large = LargeText(e.GetSettings());
    // Set before the label checks, so the size applies even where no label is attached.
    e.SetTextScale(large ? kLargeText : 1);
    if (_textLabel)
        _textLabel->SetText(GameTexts::Text(e, ChaveTextos::TEXTO) + ": " +
                            GameTexts::Text(e, large ? ChaveTextos::TEXTO_GRANDE : ChaveTextos::TEXTO_NORMAL));
    if (_motionLabel)
        _motionLabel->SetText(GameTexts::Text(e, ChaveTextos::MOVIMENTO) + ": " +
                              GameTexts::Text(e, motion::Reduced(e.GetSettings()) ? ChaveTextos::MOVIMENTO_REDUZIDO
                                                                                  : ChaveTextos::MOVIMENTO_COMPLETO));
}
