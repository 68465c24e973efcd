// The card's turn and fade routines and its click and comparison reports.
#include "core/MemoryGameCard.h"

#include <cmath>
#include <numbers>

#include "engine/Animation.h"
#include "engine/Engine.h"

namespace {

// The face-up orientation: half a turn about the vertical axis.
engine::Quat FaceUpRotation() { return engine::Quat::FromEuler(0, 180, 0); }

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
    if (!_cardButton) return nullptr;
    if (_imageOf != _cardButton || !_image) {
        _imageOf = _cardButton;
        _image = _cardButton->gameObject()->GetComponent<engine::Image>();
    }
    return _image;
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

void MemoryGameCard::CompairToCard(MemoryGameCard* otherCard, bool match) {
    if (match)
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
    return engine::Tween(_popSeconds, [this](float t) {
        engine::GameObject* face = ButtonObject();
        if (!face || !_cardContent) return;
        const float grow = t < 1 ? (_popScale - 1) * std::sin(std::numbers::pi_v<float> * t) : 0;
        const engine::Rect card = _cardContent->WorldRect();
        face->Transform().sizeDelta =
            t < 1 ? engine::Vec2{_restSize.x + card.width * grow, _restSize.y + card.height * grow} : _restSize;
    });
}

// Three swings to either side, each smaller than the last.
engine::Routine MemoryGameCard::ShakeFace() {
    return engine::Tween(_shakeSeconds, [this](float t) {
        engine::GameObject* face = ButtonObject();
        if (!face) return;
        const float offset = _shakeDistance * std::sin(2 * std::numbers::pi_v<float> * 3 * t) * (1 - t);
        face->Transform().anchoredPosition =
            t < 1 ? engine::Vec2{_restPosition.x + offset, _restPosition.y} : _restPosition;
    });
}

// Turns the content towards `targetRotation`; the image takes `sprite` on the first frame past half-way, when
// the card stands edge-on, and the button turns with it so the new side does not read mirrored.
engine::Routine MemoryGameCard::Flip(engine::Quat targetRotation, engine::Sprite* sprite, float time) {
    const engine::Quat start = _cardContent ? _cardContent->LocalRotation() : engine::Quat{};
    return engine::Tween(time, [this, start, targetRotation, sprite](float t) {
        if (_cardContent)
            _cardContent->SetLocalRotation(t < 1 ? engine::Nlerp(start, targetRotation, t) : targetRotation);
        engine::Image* image = ButtonImage();
        if (!(t > 0.5f) || !image || image->ShownSprite() == sprite) return;
        image->SetOverrideSprite(sprite);
        _cardButton->gameObject()->SetLocalRotation(targetRotation);
    });
}

// Always runs from opaque to transparent; the button stays disabled afterwards.
engine::Routine MemoryGameCard::FadeOutCard(float time) {
    if (_cardButton) _cardButton->SetInteractable(false);
    return engine::Tween(time, [this, color = ButtonColor()](float t) { SetAlpha(color, 1 - t); });
}

// Runs from transparent to opaque; the button takes clicks again only at the end.
engine::Routine MemoryGameCard::FadeInCard(float time) {
    return engine::Tween(time, [this, color = ButtonColor()](float t) {
        SetAlpha(color, t);
        if (t == 1 && _cardButton) _cardButton->SetInteractable(true);
    });
}

engine::Color MemoryGameCard::ButtonColor() const {
    engine::Image* image = ButtonImage();
    return image ? image->GetColor() : engine::Color{};
}

void MemoryGameCard::SetAlpha(engine::Color color, float alpha) {
    if (engine::Image* image = ButtonImage()) image->SetColor({color.r, color.g, color.b, alpha});
}
