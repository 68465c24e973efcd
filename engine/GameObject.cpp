// Scene object hierarchy, paths and activation.
#include "engine/GameObject.h"

#include <charconv>

#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {}

GameObject::~GameObject() = default;

// The list is a snapshot of non-owning pointers: later changes to the children don't alter it, and
// it keeps no child alive.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> children;
    for (auto& child : _children) children.push_back(child.get());
    return children;
}

bool GameObject::ActiveInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive; being alive is tested for this
    // object alone.
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return IsAlive();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || !IsAlive()) return;
    const bool parentActive = !_parent || _parent->ActiveInHierarchy();
    _activeSelf = active;
    _engine.MarkLayoutDirty(*this);
    // Under an inactive parent the effective state stays inactive either way, so only the flag is
    // kept for later.
    if (!parentActive) return;
    if (active)
        _engine.Activate(*this);
    else
        _engine.Deactivate(*this);
}

void GameObject::SetLocalPosition(Vec3 position) {
    if (position == _localPosition) return;
    _localPosition = position;
    _engine.MarkLayoutDirty(*this);
}

RectTransform& GameObject::Transform() {
    // Marked when the reference is handed out, not when it is written, so fetch it anew for each
    // change.
    _engine.MarkLayoutDirty(*this);
    return _rect;
}

// Given while the tall rectangle is in use; the next layout takes the wide one if the canvas is wide.
void GameObject::SetWideRect(const RectTransform& rect) {
    // If the wide rectangle is in use, the swap brings the tall one back into _rect and the old
    // wide one is overwritten below. _rectIsWide is only set when _otherRect holds a value.
    if (_rectIsWide) std::swap(_rect, *_otherRect);
    _rectIsWide = false;
    _otherRect = rect;
    _engine.MarkLayoutDirty();
}

Quat GameObject::WorldRotation() const { return _parent ? _parent->WorldRotation() * _localRotation : _localRotation; }

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : _components)
        if (c->IsAlive() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    // The owner must be set before EnableComponent, so that the component can reach its object
    // from the start.
    added->_gameObject = this;
    _components.push_back(std::move(component));
    _engine.MarkLayoutDirty();  // a canvas or a grid changes where things go
    if (ActiveInHierarchy()) _engine.EnableComponent(*added);
    return added;
}

namespace {

// Splits "Card[3]" into its name and index (0 when no index is given).
std::pair<std::string_view, int> NameAndIndex(std::string_view segment) {
    if (segment.size() > 3 && segment.back() == ']') {
        auto open = segment.rfind('[');
        int index = 0;
        auto digits = segment.substr(open + 1, segment.size() - open - 2);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // Without a '[', open + 1 wraps to 0 and "1234]" would parse as 1234; the npos test
        // rejects it. Empty or partly numeric brackets fail the other two tests and stay part of
        // the name.
        if (open != std::string_view::npos && ec == std::errc() && end == digits.data() + digits.size())
            return {segment.substr(0, open), index};
    }
    return {segment, 0};
}

}  // namespace

GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view path) {
    const std::vector<std::unique_ptr<GameObject>>* level = &objects;
    GameObject* current = nullptr;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        auto [name, index] = NameAndIndex(segment);
        GameObject* next = nullptr;
        int seen = 0;
        for (auto& object : *level) {
            // For "Card[1]" among three Cards, seen is 0 at the first and 1 at the second, which
            // is taken. A sibling literally named "Card[1]" matches at once if it comes earlier.
            if (object->_name == segment || (object->_name == name && seen++ == index)) {  // a name may end in "[k]"
                next = object.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        level = &next->_children;
    }
    return current;
}

GameObject* GameObject::Find(std::string_view path) const {
    // An empty path means this object, whereas FindAmong would return null for it.
    return path.empty() ? const_cast<GameObject*>(this) : FindAmong(_children, path);
}

std::string GameObject::Path() const {
    std::string segment = _name;
    const auto& siblings = _parent ? _parent->_children : _engine._roots;
    int index = 0, same = 0;
    for (auto& sibling : siblings) {
        // Read before same is raised, so index counts only earlier namesakes: the second of three
        // Cards gets "[1]", and the first "[0]".
        if (sibling.get() == this) index = same;
        if (sibling->_name == _name) ++same;
    }
    if (same > 1) segment += "[" + std::to_string(index) + "]";
    return _parent ? _parent->Path() + "/" + segment : segment;
}

}  // namespace engine
