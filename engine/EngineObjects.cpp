// Finding, creating and copying scene objects, and the dump of the scene's state.
#include <functional>

#include "engine/Engine.h"

namespace engine {

// ---------------------------------------------------------------- objects

GameObject* Engine::Find(std::string_view path) const { return FindAmong(_roots, path); }

// Returns a copy of the list, so a caller may create or destroy roots while walking it; the engine
// still owns the objects.
std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& root : _roots) roots.push_back(root.get());
    return roots;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    // Taken before the move below empties `object`.
    GameObject* created = object.get();
    MarkLayoutDirty();
    if (parent) {
        object->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return created;
}

// Works in two passes: the first builds the whole tree and records which copy stands for which
// source, the second copies the fields. A reference to an object cloned later can thus still be
// redirected. Activation comes last, so Awake sees the copied values.
GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> components;
    std::function<GameObject*(const GameObject&, GameObject*, std::string)> clone =
        [&](const GameObject& source, GameObject* newParent, std::string name) {
            auto object = std::make_unique<GameObject>(*this, std::move(name));
            GameObject* copy = object.get();
            copy->_activeSelf = source._activeSelf;
            copy->_localPosition = source._localPosition;
            copy->_localRotation = source._localRotation;
            copy->_rect = source._rect;
            copy->_otherRect = source._otherRect;
            copy->_rectIsWide = source._rectIsWide;
            copy->_parent = newParent;
            ctx.remap[&source] = copy;
            for (auto& c : source._components) {
                if (!c->IsAlive()) continue;
                const Component& component = *c;
                // typeid of a reference gives the component's actual type; a type that is not
                // registered is left out of the copy.
                const TypeInfo* type = _types.Find(typeid(component));
                if (!type) continue;
                auto made = type->create();
                made->_gameObject = copy;
                // Set as a plain flag; OnEnable waits for the Activate at the end.
                made->_enabled = c->_enabled;
                ctx.remap[c.get()] = made.get();
                components.emplace_back(c.get(), made.get());
                copy->_components.push_back(std::move(made));
            }
            for (auto& child : source._children) {
                if (!child->IsAlive()) continue;
                // An empty slot is added first and filled after the recursion, which appends only
                // to the child's own list, so back() is still this slot.
                copy->_children.push_back(nullptr);
                GameObject* childCopy = clone(*child, copy, child->_name);
                copy->_children.back().reset(childCopy);
            }
            // Gives up ownership; the caller must put the pointer into a list of children or
            // roots.
            return object.release();
        };
    GameObject* copy = clone(original, parent, original._name + "(Clone)");
    for (auto& [from, to] : components) {
        // Cannot be null: only components of registered types were put in `components`.
        const TypeInfo* type = _types.Find(typeid(*from));
        for (auto& field : type->fields)
            if (field.copy) field.copy(*from, *to, ctx);
    }
    // Attached only now: when `parent` lies inside `original`, the walk above does not meet the
    // copy it is making.
    if (parent)
        parent->_children.emplace_back(copy);
    else
        _roots.emplace_back(copy);
    MarkLayoutDirty();
    // Under an inactive parent no callbacks run now; they wait until the copy becomes active.
    if (copy->ActiveInHierarchy()) Activate(*copy);
    return copy;
}

// ---------------------------------------------------------------- dump

Json Engine::Dump() const {
    Json objects = Json::array();
    ForEachObject([&](const GameObject& object) {
        Json components = Json::object();
        for (auto& c : object._components) {
            if (!c->IsAlive()) continue;
            const Component& component = *c;
            const TypeInfo* type = _types.Find(typeid(component));
            if (!type) continue;
            Json fields = Json::object();
            fields["enabled"] = c->Enabled();
            for (auto& field : type->fields) fields[field.name] = field.dump(*c);
            std::string key = type->name;
            // Keys must differ in one object: three components of a type named Label become Label,
            // Label#2 and Label#3.
            for (int n = 2; components.contains(key); ++n) key = type->name + "#" + std::to_string(n);
            components[key] = std::move(fields);
        }
        const RectTransform& r = object._rect;
        // The result of the last layout, so after a change it can lag behind the values in `r`.
        const Rect& w = object._worldRect;
        objects.push_back(
            {{"path", object.Path()},
             {"active", object._activeSelf},
             {"activeInHierarchy", object.ActiveInHierarchy()},
             {"anchoredPosition", {r.anchoredPosition.x, r.anchoredPosition.y}},
             {"sizeDelta", {r.sizeDelta.x, r.sizeDelta.y}},
             {"localPosition", {object._localPosition.x, object._localPosition.y, object._localPosition.z}},
             {"localRotation",
              {object._localRotation.x, object._localRotation.y, object._localRotation.z, object._localRotation.w}},
             {"screenRect", {w.x, w.y, w.width, w.height}},
             {"components", std::move(components)}});
    });
    GameObject* focused = _focus.Focused();
    return {{"scene", _sceneIndex},
            {"time", _time},
            {"frame", _frame},
            {"focus", focused ? Json(focused->Path()) : Json(nullptr)},
            {"focusShown", _focus.Shown()},
            {"objects", std::move(objects)}};
}

}  // namespace engine
