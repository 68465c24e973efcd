// Dimming the "+3 Moves" button while no ad can be shown.
#include "services/BotaoMaisJogadas.h"

namespace {
// The unavailable look: colours darkened and half transparent.
engine::Color Dimmed(engine::Color c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a * 0.45f}; }
}  // namespace

// Keeps the scene's colours as the base for both looks. Atualizar starts from these stored values
// and not from the colour on screen, so repeated dimming does not add up: an alpha of 1 becomes
// 0.45 and stays there, where dimming the dimmed colour would give 0.2025.
void BotaoMaisJogadas::Awake() {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) _corBotao = image->GetColor();
    if (_icone) _corIcone = _icone->GetColor();
    if (_label) _corLabel = _label->GetColor();
}

void BotaoMaisJogadas::OnEnable() {
    if (_anuncios) _anuncios->DisponibilidadeMudou.Add<&BotaoMaisJogadas::Atualizar>(this);
    if (_controller) {
        _controller->Started.Add<&BotaoMaisJogadas::Atualizar>(this);
        _controller->Ended.Add<&BotaoMaisJogadas::Atualizar>(this);
        _controller->DecidingComparisonChanged.Add<&BotaoMaisJogadas::Atualizar>(this);
    }
    // Changes that happened while the component was disabled reached no handler, so the look is
    // worked out afresh here.
    Atualizar();
}

// Mirrors OnEnable line by line. An event added there needs its Remove here, or a disabled button
// would still be called.
void BotaoMaisJogadas::OnDisable() {
    if (_anuncios) _anuncios->DisponibilidadeMudou.Remove<&BotaoMaisJogadas::Atualizar>(this);
    if (_controller) {
        _controller->Started.Remove<&BotaoMaisJogadas::Atualizar>(this);
        _controller->Ended.Remove<&BotaoMaisJogadas::Atualizar>(this);
        _controller->DecidingComparisonChanged.Remove<&BotaoMaisJogadas::Atualizar>(this);
    }
}

void BotaoMaisJogadas::Atualizar() {
    // Without an ads helper the button counts as unavailable, and PodeMostrar is not called.
    _available = _anuncios && _anuncios->PodeMostrar(TipoAnuncioRewarded::JOGADAS);
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(_available);
    if (auto* image = gameObject()->GetComponent<engine::Image>())
        image->SetColor(_available ? _corBotao : Dimmed(_corBotao));
    if (_icone) _icone->SetColor(_available ? _corIcone : Dimmed(_corIcone));
    if (_label) _label->SetColor(_available ? _corLabel : Dimmed(_corLabel));
}
