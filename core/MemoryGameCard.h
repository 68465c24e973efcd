// One card of the board: shows its back or its face on a button, turns over, fades out and in, and tells the
// board when it was clicked and whether it matches a second card.
#pragma once

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Accessible.h"
#include "engine/ui/Ui.h"

// The board copies the card template for every card and decides what a click, a turn or a match means;
// the card only animates and reports.
class MemoryGameCard : public engine::Component, public engine::Speaks {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("canClick", &MemoryGameCard::canClick)
            .Field("_cardContent", &MemoryGameCard::_cardContent)
            .Field("_cardButton", &MemoryGameCard::_cardButton)
            .Field("_popScale", &MemoryGameCard::_popScale)
            .Field("_popSeconds", &MemoryGameCard::_popSeconds)
            .Field("_shakeDistance", &MemoryGameCard::_shakeDistance)
            .Field("_shakeSeconds", &MemoryGameCard::_shakeSeconds);
        t.State("_isShowing", &MemoryGameCard::_isShowing)
            .State("_frontSprite", &MemoryGameCard::_frontSprite)
            .State("_backSprite", &MemoryGameCard::_backSprite)
            .State("shownSprite",
                   [](const MemoryGameCard& c) {
                       engine::Image* image = c.ButtonImage();
                       return engine::FieldCodec<engine::Sprite*>::Dump(image ? image->ShownSprite() : nullptr);
                   })
            .State("alpha",
                   [](const MemoryGameCard& c) {
                       engine::Image* image = c.ButtonImage();
                       return image ? engine::Json(image->GetColor().a) : engine::Json(nullptr);
                   })
            .State("buttonEnabled", [](const MemoryGameCard& c) {
                return engine::Json(c._cardButton && c._cardButton->Interactable());
            });
    }

    // Raised by a click while canClick is true; the board turns the card and runs the turn.
    engine::Event<MemoryGameCard*> Clicked;
    // Raised by CompairToCard as the board's rules decided, this card first, the other card second.
    engine::Event<MemoryGameCard*, MemoryGameCard*> GoodMatch;
    engine::Event<MemoryGameCard*, MemoryGameCard*> BadMatch;

    // Whether a click raises Clicked; the board locks and unlocks cards with it. True on the template.
    bool canClick = true;

    bool IsShowing() const { return _isShowing; }
    engine::Sprite* FrontSprite() const { return _frontSprite; }
    engine::Sprite* BackSprite() const { return _backSprite; }

    // Called by the board when it creates the card and when it shifts the last row: shows `backSprite` at once.
    void Init(engine::Sprite* backSprite);
    // Called by the board when it deals a face; nothing is shown until the card turns.
    void SetFrontSprite(engine::Sprite* frontSprite);
    // Turns the card to its other side over `speed` seconds; IsShowing changes at once.
    void FlipCard(float speed);
    // Called by the board on the first card of a turn with what its rules decided from the two faces: raises
    // GoodMatch when `match`, else BadMatch, at once.
    void CompairToCard(MemoryGameCard* otherCard, bool match);
    // Moves the visible part of the card within its cell (canvas units, x to the right).
    void MoveToPosition(engine::Vec3 target);
    // Fades the card out over `speed` seconds; its button takes no clicks from the first step.
    void DisableCard(float speed);
    // Fades the card in over `speed` seconds; its button takes clicks again at the end.
    void EnableCard(float speed);
    // A found card's face grows by `_popScale` and settles back, alongside its fade: the match shows.
    void Pop();
    // A mismatched card's face shakes sideways, alongside its turn back, while the face still shows.
    void Shake();

    // The object of the card's button, where a tap must land (automation taps cards by index).
    engine::GameObject* ButtonObject() const;
    engine::GameObject* CardContent() const { return _cardContent; }
    engine::Button* CardButton() const { return _cardButton; }
    // The image on the button's object, which shows the back or the face and carries the fade.
    engine::Image* ButtonImage() const;
    // Its name on screen: its place and count face down, its face when turned, found when it leaves.
    void Speak(engine::AccessibleNode& node) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    engine::Routine Flip(engine::Quat targetRotation, engine::Sprite* sprite, float time);
    engine::Routine FadeOutCard(float time);
    engine::Routine FadeInCard(float time);
    engine::Routine PopFace();
    engine::Routine ShakeFace();
    engine::Color ButtonColor() const;
    void SetAlpha(engine::Color color, float alpha);  // on the button's image, keeping `color`'s red, green, blue
    void ShowSprite(engine::Sprite* sprite);

    engine::Sprite* _frontSprite = nullptr;        // the face; none until the board deals one
    engine::Sprite* _backSprite = nullptr;         // set by Init
    engine::Ref<engine::GameObject> _cardContent;  // turns and moves; holds the button
    engine::Ref<engine::Button> _cardButton;       // its object's Image shows the sprite and carries the alpha
    // The image of `_imageOf`, found once for that button: every turn and fade frame of every card draws on it.
    mutable engine::Ref<engine::Button> _imageOf;
    mutable engine::Ref<engine::Image> _image;
    float _popScale = 1.15f;     // the face's largest size in a pop, as a share of its own
    float _popSeconds = 0.24f;   // up and back
    float _shakeDistance = 16;   // canvas units to either side
    float _shakeSeconds = 0.3f;  // three swings, each smaller
    engine::Vec2 _restSize{};    // the face's size and place when it neither pops nor shakes
    engine::Vec2 _restPosition{};
    bool _isShowing = false;  // true from the start of a turn towards the face to the start of one back
};
