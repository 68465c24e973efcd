// What a screen reader is told: every button a tap could reach with its name, role, state and place, the
// labels marked for reading, and the announcements of what just happened.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace engine {

class Engine;
class GameObject;

// One thing a screen reader can move to. A button is named by the text of the labels on it, unless a
// component on its object or above it speaks for it (`Speaks`).
struct AccessibleNode {
    enum class Role { Button, Text };
    std::string name;
    Role role = Role::Button;
    bool disabled = false;  // drawn and reached by a tap, but taking none (a dimmed button, a found card)
    Rect rect;              // where it is drawn: canvas units, y down
    GameObject* object = nullptr;

    friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

// A component that names the button or marked label on its object or below it itself: a card names its place
// and face, an icon its meaning, the records screen a level of its stars grid. It may also change the node's
// state; one that has nothing to say of a node leaves it as it is.
class Speaks {
public:
    virtual ~Speaks() = default;
    virtual void Speak(AccessibleNode& node) const = 0;
};

// On a label's object: a screen reader reads it as text among the buttons (the level, the moves left).
class AccessibleText : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>&) {}
};

// The model the page mirrors. It is built when asked for, at most once a frame, and its version grows only
// when what it holds changed, so a reader of it updates only then.
class Accessibility {
public:
    explicit Accessibility(Engine& engine) : _engine(engine) {}

    const std::vector<AccessibleNode>& Nodes();
    std::uint64_t Version() {
        Nodes();
        return _version;
    }

    // What just happened, in the player's language ("Pair", "3 moves left"); read and emptied by the page.
    void Announce(std::string text);
    std::vector<std::string> TakeAnnouncements() { return std::exchange(_announcements, {}); }
    const std::vector<std::string>& PendingAnnouncements() const { return _announcements; }

private:
    std::vector<AccessibleNode> Build() const;

    Engine& _engine;
    std::vector<AccessibleNode> _nodes;
    std::uint64_t _builtFrame = ~std::uint64_t{0};
    std::uint64_t _version = 0;
    std::vector<std::string> _announcements;
};

}  // namespace engine
