// The move counter's pulse and the rising gain.
#include "presentation/PulsoJogadas.h"

#include <cmath>
#include <numbers>

#include "core/ports/Motion.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void PulsoJogadas::Awake() {
    if (_count) _restFontSize = _count->FontSize();
    if (_ganho) {
        _restGanhoPosition = _ganho->gameObject()->Transform().anchoredPosition;
        _ganhoColor = _ganho->GetColor();
        _ganho->gameObject()->SetActive(false);
    }
}

// The routines end with the screen; the signs must not stay half-way for the next time it shows.
void PulsoJogadas::OnDisable() {
    if (_count) _count->SetFontSize(_restFontSize);
    if (_ganho) {
        _ganho->gameObject()->Transform().anchoredPosition = _restGanhoPosition;
        _ganho->SetColor(_ganhoColor);
        _ganho->gameObject()->SetActive(false);
    }
}

// A pulse that comes while one runs starts over from the count's own size.
void PulsoJogadas::Pulsar() {
    if (!_count || !gameObject()->ActiveInHierarchy() || motion::Reduced(GetEngine().GetSettings())) return;
    StopRoutine(_pulse);
    _count->SetFontSize(_restFontSize);
    _pulse = StartRoutine(Pulse());
}

void PulsoJogadas::MostrarGanho(const std::string& text) {
    if (!_ganho || !gameObject()->ActiveInHierarchy()) return;
    StopRoutine(_rise);
    _ganho->SetText(text);
    _rise = StartRoutine(Rise());
}

engine::Routine PulsoJogadas::Pulse() {
    return engine::Tween(_pulseSeconds, [this](float t) {
        _count->SetFontSize(_restFontSize *
                            (t < 1 ? 1 + (_pulseScale - 1) * std::sin(std::numbers::pi_v<float> * t) : 1));
    });
}

// Whether something above the game (an ad's screen, which pays before it closes) covers the counter.
bool PulsoJogadas::Covered() const {
    const auto rootOf = [](const engine::GameObject* o) {
        while (o && o->Parent()) o = o->Parent();
        return o;
    };
    const engine::GameObject* top =
        GetEngine().HitTest(_count ? _count->gameObject()->WorldRect().Center() : gameObject()->WorldRect().Center());
    return top && rootOf(top) != rootOf(gameObject());
}

// Once the counter can be seen: rises at an easing-out pace and fades over the second half.
engine::Routine PulsoJogadas::Rise() {
    co_await engine::WaitUntil([this] { return !Covered(); });
    engine::GameObject* sign = _ganho->gameObject();
    sign->SetActive(true);
    const float distance = motion::Reduced(GetEngine().GetSettings()) ? 0 : _riseDistance;  // a fade in place
    co_await engine::Tween(_riseSeconds, [this, sign, distance](float t) {
        if (t == 1) {
            sign->Transform().anchoredPosition = _restGanhoPosition;
            _ganho->SetColor(_ganhoColor);
            sign->SetActive(false);
            return;
        }
        const float eased = 1 - (1 - t) * (1 - t);
        sign->Transform().anchoredPosition = {_restGanhoPosition.x, _restGanhoPosition.y + distance * eased};
        const float alpha = t < 0.5f ? 1 : 2 * (1 - t);
        _ganho->SetColor({_ganhoColor.r, _ganhoColor.g, _ganhoColor.b, _ganhoColor.a * alpha});
    });
}
