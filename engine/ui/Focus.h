// Keyboard and gamepad play: the keys the back ends deliver, the focus that arrows move over the buttons on
// screen, and the two marker components scenes use to say where focus starts and what the cancel key presses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace engine {

class Button;
class Engine;
class GameObject;
struct DrawItem;

// What a key or gamepad button means to the game. Submit: Return, Space, the A button. Cancel: Escape, the
// Start button, a phone's back key.
enum class Key { Left, Right, Up, Down, Submit, Cancel };

// "Left", "Right", "Up", "Down", "Return" (Submit), "Escape" (Cancel); none for any other name.
std::optional<Key> KeyFromName(const std::string& name);
// The name KeyFromName reads as `key`.
const char* KeyName(Key key);

// On a button's object: focus goes here first when it has to find a new place (a new screen, a new deal).
class FocusStart : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>&) {}
};

// On a button's object: the cancel key presses the topmost such button that a tap could reach.
class CancelKey : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>&) {}
};

// The focused button and its ring. Focus lives on buttons a tap could reach: active, interactable and not
// covered at their centre. Submit and Cancel act as a tap at the button's centre does, so a button that a tap
// would ignore (a turning card, a slide in progress) ignores the key too. The ring shows from the first key
// press until the next tap.
class Focus {
public:
    explicit Focus(Engine& engine) : _engine(engine) {}

    void Press(Key key);
    void OnTap() {
        _shown = false;
        _returnTo = nullptr;
    }
    // After the frame's layout: a focus that can no longer be reached finds a new place.
    void Settle();
    // The four bars of the ring, appended on top of everything drawn.
    void AppendRing(std::vector<DrawItem>& items) const;

    GameObject* Focused() const;
    bool Shown() const { return _shown; }
    // After a panel over `button` closes: the focus goes back to it on the first frame a tap could reach it
    // again (the ring showing or not), unless a tap comes first. None forgets an earlier return.
    void ReturnTo(GameObject* button) { _returnTo = button; }

private:
    std::vector<Button*> Reachable() const;
    bool IsReachable(const Button& button) const;
    GameObject* Refocus(const std::vector<Button*>& reachable) const;
    GameObject* Move(const std::vector<Button*>& reachable, Key key) const;

    Engine& _engine;
    Ref<GameObject> _focused;
    Ref<GameObject> _returnTo;  // where the focus goes back to once reachable
    bool _shown = false;
};

}  // namespace engine
