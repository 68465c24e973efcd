// The input calls: a tap reaches the first button at or above the image it hits, a key goes to the focus;
// both are shown to the input observer (the recorder) before they act.
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

// The first button at or above the object that was hit takes the tap; what lies below never does.
Button* ButtonAt(const GameObject* hit) {
    for (const GameObject* o = hit; o; o = o->Parent())
        if (auto* button = o->GetComponent<Button>()) return button;
    return nullptr;
}

}  // namespace

Button* Engine::HitButton(Vec2 point) const { return ButtonAt(HitTest(point)); }

GameObject* Engine::Tap(Vec2 point) {
    if (_inputObserver.tap) _inputObserver.tap(point, HitButton(point));
    _focus.OnTap();
    return ClickAt(point);
}

void Engine::PressKey(Key key) {
    if (_inputObserver.key) _inputObserver.key(key);
    _focus.Press(key);
}

GameObject* Engine::ClickAt(Vec2 point) {
    GameObject* hit = HitTest(point);
    if (Button* button = ButtonAt(hit)) button->Click();
    return hit;
}

}  // namespace engine
