// The card's turn and fade routines and its click and comparison reports.
#include "core/MemoryGameCard.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Engine.h"

namespace {

// The face-up orientation: half a turn about the vertical axis.
engine::Quat FaceUpRotation() { return engine::Quat::FromEuler(0, 180, 0); }

// Progress after one more frame of a routine lasting `time` seconds. A duration of 0 (or below, or not a
// number) completes the routine at the next frame.
float Advance(float t, float time, double deltaTime) {
    if (!(time > 0)) return std::numeric_limits<float>::infinity();
    return t + static_cast<float>(deltaTime) / time;
}

}  // namespace

void MemoryGameCard::Awake() {
    if (engine::GameObject* face = ButtonObject()) {
        _restSize = face->Transform().sizeDelta;
        _restPosition = face->Transform().anchoredPosition;
    }
}

void MemoryGameCard::OnEnable() {
    if (_cardButton) _cardButton->Clicked.Add<&MemoryGameCard::OnClick>(this);
}

void MemoryGameCard::OnDisable() {
    if (_cardButton) _cardButton->Clicked.Remove<&MemoryGameCard::OnClick>(this);
}

void MemoryGameCard::OnClick() {
    if (canClick) Clicked.Raise(this);
}

engine::Image* MemoryGameCard::ButtonImage() const {
    return _cardButton ? _cardButton->gameObject()->GetComponent<engine::Image>() : nullptr;
}

engine::GameObject* MemoryGameCard::ButtonObject() const { return _cardButton ? _cardButton->gameObject() : nullptr; }

void MemoryGameCard::ShowSprite(engine::Sprite* sprite) {
    if (engine::Image* image = ButtonImage()) image->SetOverrideSprite(sprite);
}

void MemoryGameCard::Init(engine::Sprite* backSprite) {
    _backSprite = backSprite;
    ShowSprite(backSprite);
}

void MemoryGameCard::SetFrontSprite(engine::Sprite* frontSprite) { _frontSprite = frontSprite; }

void MemoryGameCard::FlipCard(float speed) {
    if (!_isShowing)
        StartRoutine(Flip(FaceUpRotation(), _frontSprite, speed));
    else
        StartRoutine(Flip(engine::Quat{}, _backSprite, speed));
    _isShowing = !_isShowing;
}

void MemoryGameCard::CompairToCard(MemoryGameCard* otherCard) {
    if (otherCard && _frontSprite == otherCard->_frontSprite)
        GoodMatch.Raise(this, otherCard);
    else
        BadMatch.Raise(this, otherCard);
}

void MemoryGameCard::MoveToPosition(engine::Vec3 target) {
    if (_cardContent) _cardContent->SetLocalPosition(target);
}

void MemoryGameCard::DisableCard(float speed) { StartRoutine(FadeOutCard(speed)); }

void MemoryGameCard::EnableCard(float speed) { StartRoutine(FadeInCard(speed)); }

void MemoryGameCard::Pop() {
    if (ButtonObject() && _cardContent) StartRoutine(PopFace());
}

void MemoryGameCard::Shake() {
    if (ButtonObject()) StartRoutine(ShakeFace());
}

// The face's rectangle grows about its centre and back, along half a sine; the card's size is the content's.
engine::Routine MemoryGameCard::PopFace() {
    for (float t = 0;;) {
        co_await engine::NextFrame();
        engine::GameObject* face = ButtonObject();
        if (!face || !_cardContent) co_return;
        t = Advance(t, _popSeconds, GetEngine().DeltaTime());
        if (!(t < 1)) {
            face->Transform().sizeDelta = _restSize;
            co_return;
        }
        const float grow = (_popScale - 1) * std::sin(std::numbers::pi_v<float> * t);
        const engine::Rect card = _cardContent->WorldRect();
        face->Transform().sizeDelta = {_restSize.x + card.width * grow, _restSize.y + card.height * grow};
    }
}

// Three swings to either side, each smaller than the last.
engine::Routine MemoryGameCard::ShakeFace() {
    for (float t = 0;;) {
        co_await engine::NextFrame();
        engine::GameObject* face = ButtonObject();
        if (!face) co_return;
        t = Advance(t, _shakeSeconds, GetEngine().DeltaTime());
        if (!(t < 1)) {
            face->Transform().anchoredPosition = _restPosition;
            co_return;
        }
        const float offset = _shakeDistance * std::sin(2 * std::numbers::pi_v<float> * 3 * t) * (1 - t);
        face->Transform().anchoredPosition = {_restPosition.x + offset, _restPosition.y};
    }
}

// Turns the content towards `targetRotation`; the image takes `sprite` on the first frame past half-way, when
// the card stands edge-on, and the button turns with it so the new side does not read mirrored.
engine::Routine MemoryGameCard::Flip(engine::Quat targetRotation, engine::Sprite* sprite, float time) {
    auto swapSide = [this, targetRotation, sprite] {
        engine::Image* image = ButtonImage();
        if (!image || image->ShownSprite() == sprite) return;
        image->SetOverrideSprite(sprite);
        _cardButton->gameObject()->SetLocalRotation(targetRotation);
    };
    const engine::Quat start = _cardContent ? _cardContent->LocalRotation() : engine::Quat{};
    float t = 0;
    if (_cardContent) _cardContent->SetLocalRotation(engine::Nlerp(start, targetRotation, t));
    co_await engine::NextFrame();
    for (;;) {
        t = Advance(t, time, GetEngine().DeltaTime());
        if (!(t < 1)) {
            if (_cardContent) _cardContent->SetLocalRotation(targetRotation);
            swapSide();
            co_return;
        }
        if (_cardContent) _cardContent->SetLocalRotation(engine::Nlerp(start, targetRotation, t));
        if (t > 0.5f) swapSide();
        co_await engine::NextFrame();
    }
}

// Always runs from opaque to transparent; the button stays disabled afterwards.
engine::Routine MemoryGameCard::FadeOutCard(float time) {
    if (_cardButton) _cardButton->SetInteractable(false);
    engine::Image* image = ButtonImage();
    const engine::Color color = image ? image->GetColor() : engine::Color{};
    auto setAlpha = [&](float alpha) {
        if (engine::Image* shown = ButtonImage()) shown->SetColor({color.r, color.g, color.b, alpha});
    };
    float t = 0;
    setAlpha(1 - engine::Clamp01(t));
    co_await engine::NextFrame();
    for (;;) {
        t = Advance(t, time, GetEngine().DeltaTime());
        if (!(t < 1)) {
            setAlpha(0);
            co_return;
        }
        setAlpha(1 - engine::Clamp01(t));
        co_await engine::NextFrame();
    }
}

// Runs from transparent to opaque; the button takes clicks again only at the end.
engine::Routine MemoryGameCard::FadeInCard(float time) {
    engine::Image* image = ButtonImage();
    const engine::Color color = image ? image->GetColor() : engine::Color{};
    auto setAlpha = [&](float alpha) {
        if (engine::Image* shown = ButtonImage()) shown->SetColor({color.r, color.g, color.b, alpha});
    };
    float t = 0;
    setAlpha(engine::Clamp01(t));
    co_await engine::NextFrame();
    for (;;) {
        t = Advance(t, time, GetEngine().DeltaTime());
        if (!(t < 1)) {
            setAlpha(1);
            if (_cardButton) _cardButton->SetInteractable(true);
            co_return;
        }
        setAlpha(engine::Clamp01(t));
        co_await engine::NextFrame();
    }
}
