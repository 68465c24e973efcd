// Scene objects: a name, a parent and ordered children, an active flag, components, a local position and
// rotation, and a UI rectangle.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Engine;

// Where an object sits inside its parent's rectangle, as in common UI toolkits: anchors and pivot are
// fractions of the parent (0,0 bottom-left, 1,1 top-right); anchoredPosition is the pivot's offset from the
// anchor point in canvas units (y up); sizeDelta is the size beyond the anchors' span.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
};

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Engine& GetEngine() const { return _engine; }

    GameObject* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int index) const { return _children[index].get(); }
    std::vector<GameObject*> Children() const;
    // The child at a path below this object ("Menu/Play"); a name may carry "[k]" to pick the k-th of
    // several siblings with that name. Inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    // "Canvas/Menu/Play" from the scene's root; "[k]" is added where siblings share a name.
    std::string Path() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Shows or hides the object: components below are enabled or disabled, and routines of objects that
    // become inactive end.
    void SetActive(bool active);

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation) { _localRotation = rotation; }
    // The rectangle to change: the next layout places it again (reading goes through the const one).
    RectTransform& Transform();
    const RectTransform& Transform() const { return _rect; }
    // The rectangle on the canvas from the last layout pass (top-left origin, y down).
    const Rect& WorldRect() const { return _worldRect; }
    // The same rectangle as the layout computes it (bottom-left origin, y up), where its children are placed.
    const Rect& LayoutRect() const { return _layoutRect; }
    void SetLayoutRects(const Rect& layout, const Rect& world) {  // by the layout pass
        _layoutRect = layout;
        _worldRect = world;
    }
    // The rectangle the object takes on a wide canvas (a phone held sideways, a landscape tablet or window),
    // when it has one. The layout swaps it with Transform() as the canvas turns between tall and wide, so
    // Transform() is always the one in use and each keeps what was changed while it was.
    bool HasWideRect() const { return _otherRect.has_value(); }
    void SetWideRect(const RectTransform& rect);
    // By the layout pass: Transform() becomes the rectangle for a wide canvas or the tall one.
    void FitShape(bool wide) {
        if (!_otherRect || _rectIsWide == wide) return;
        std::swap(_rect, *_otherRect);
        _rectIsWide = wide;
    }
    // The product of the local rotations from the root down to this object.
    Quat WorldRotation() const;
    // Scales the opacity of everything this object and its children draw (a panel fading as one); 1 unless a
    // fade sets it. Taps are not affected.
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity) { _opacity = opacity; }
    // Whether a tap can hit this object and its children (a panel coming in takes none until it is shown);
    // they are still drawn, and whatever lies below them is hit as before.
    bool TakesTaps() const { return _takesTaps; }
    void SetTakesTaps(bool takesTaps) { _takesTaps = takesTaps; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    // Adds a component at run time: it is created and (if the object is active) enabled at once, and starts
    // before its next frame.
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);

private:
    friend class Engine;
    friend class SceneLoader;
    friend GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view path);

    Engine& _engine;
    std::string _name;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    float _opacity = 1;
    bool _takesTaps = true;
    bool _persistent = false;  // survives scene loads (roots only)
    Vec3 _localPosition{};
    Quat _localRotation{};
    RectTransform _rect;
    std::optional<RectTransform> _otherRect;  // the rectangle for the other shape of canvas, if any
    bool _rectIsWide = false;                 // _rect is the wide canvas's rectangle
    Rect _worldRect{};
    Rect _layoutRect{};
};

// The object at `path` ("Canvas/Menu/Play", "[k]" picking among same-named siblings) starting among `objects`.
GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view path);

// Visits `root` and every object below it in the scene's order: each object before its children, the children
// in order, inactive and destroyed ones too. `visit(object)` returns nothing, or a bool that is false to pass
// over the object's children. The walk for reading a tree; what enables, disables or destroys objects (whose
// components may change the tree under it) walks on its own.
template <class Object, class Visit>
requires std::same_as<std::remove_const_t<Object>, GameObject>
void ForEachInTree(Object& root, Visit&& visit) {
    if constexpr (std::is_void_v<std::invoke_result_t<Visit&, Object&>>)
        visit(root);
    else if (!visit(root))
        return;
    for (int i = 0; i < root.ChildCount(); ++i) ForEachInTree(static_cast<Object&>(*root.Child(i)), visit);
}

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (c->IsAlive())
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

}  // namespace engine
