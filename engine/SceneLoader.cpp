// Reading scene files.
#include "engine/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

// A component built in the first pass whose fields wait for the second. Every pointer is borrowed:
// the component belongs to its object, the object to its parent or to the roots, and json points
// into the parsed scene, so none may be destroyed before the field loop ends.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* json;
    GameObject* object;
};

// A rectangle's keys; "wide" (the rectangle on a wide canvas: the object's own with the keys it names
// replaced) goes to `wide`, read once the rest is, and only where one may be given.
void ReadRect(const Json& j, RectTransform& rect, LoadContext& ctx, std::optional<RectTransform>* wide = nullptr) {
    if (!j.is_object()) throw FieldError("expected an object of rect keys");
    // Keys apply in the order items() yields them. Where two set the same member, such as "anchor"
    // and "anchorMin", the one visited later wins.
    for (auto& [key, value] : j.items()) {
        // Without a `wide` target the key falls through to the unknown key error, which is how a
        // "wide" nested inside another is refused.
        if (key == "wide" && wide)
            continue;
        else if (key == "anchorMin")
            FieldCodec<Vec2>::Load(value, rect.anchorMin, ctx);
        else if (key == "anchorMax")
            FieldCodec<Vec2>::Load(value, rect.anchorMax, ctx);
        else if (key == "anchor") {
            FieldCodec<Vec2>::Load(value, rect.anchorMin, ctx);
            rect.anchorMax = rect.anchorMin;
        } else if (key == "stretch") {
            // Any value but true leaves the rectangle untouched. True also zeroes the size,
            // replacing a "size" visited earlier.
            if (value == true) {
                rect.anchorMin = {0, 0};
                rect.anchorMax = {1, 1};
                rect.sizeDelta = {0, 0};
            }
        } else if (key == "pivot")
            FieldCodec<Vec2>::Load(value, rect.pivot, ctx);
        else if (key == "position")
            FieldCodec<Vec2>::Load(value, rect.anchoredPosition, ctx);
        else if (key == "size")
            FieldCodec<Vec2>::Load(value, rect.sizeDelta, ctx);
        else
            throw FieldError("unknown rect key \"" + key + "\"");
    }
    if (wide && j.contains("wide")) {
        // Starts from the finished rectangle: size [100, 50] and position [0, 10] with "wide":
        // {"position": [0, 40]} give size [100, 50] at [0, 40]. A throw in the nested read leaves
        // `wide` unset.
        RectTransform wideRect = rect;
        ReadRect(j["wide"], wideRect, ctx);
        *wide = wideRect;
    }
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneLoader::Load(const std::string& sceneAsset,
                                                           std::vector<std::string>* problems) {
    // Without a list the first problem refuses the scene; with one, each is listed and the loading goes on past
    // the part at fault.
    const auto problem = [&](const std::string& message) {
        // Returns to the caller only when there is a list, so what follows each call to problem is
        // the recovery path.
        if (!problems) throw SceneError(message);
        problems->push_back(message);
    };
    JsonFile read;
    try {
        read = _engine.Assets().ReadJson(sceneAsset);
    } catch (const AssetError& e) {
        problem(std::string("scene ") + e.what());
        return {};
    }
    if (read.fault == JsonFile::Fault::Unreadable) {
        problem("scene " + sceneAsset + ": file not found or unreadable");
        return {};
    }
    if (read.fault == JsonFile::Fault::NotJson) {
        problem(sceneAsset + ": not valid JSON");
        return {};
    }
    // The json pointers kept in pending lead into this document, so it must stay alive and
    // unchanged until the field loop ends.
    const Json& scene = read.Value();
    // The order of the tests matters: operator[] on a const Json needs an object that holds the
    // key.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        problem(sceneAsset + ": expected {\"objects\": [...]}");
        return {};
    }

    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<PendingFields> pending;
    LoadContext ctx{_engine.Assets(), &_engine.Types(), {}, {}, {}};

    ctx.findObject = [&](std::string_view path) -> GameObject* {
        // The new scene is searched first, so its object hides a kept one with the same path.
        if (GameObject* found = FindAmong(roots, path)) return found;
        return _engine.Find(path);  // objects kept across scene loads
    };

    // A std::function because the lambda calls itself for children. `where` is the parent's path,
    // empty for a root. An entry without a usable name yields null, and its components and
    // children are skipped with it.
    std::function<std::unique_ptr<GameObject>(const Json&, GameObject*, const std::string&)> build =
        [&](const Json& j, GameObject* parent, const std::string& where) -> std::unique_ptr<GameObject> {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            problem(sceneAsset + ": " + where + ": every object needs a \"name\"");
            return nullptr;
        }
        auto object = std::make_unique<GameObject>(_engine, j["name"].get<std::string>());
        // "Play" under "Canvas" becomes "Canvas/Play"; a root is just its name.
        const std::string path = where.empty() ? object->Name() : where + "/" + object->Name();
        const std::string at = sceneAsset + ": object \"" + path + "\": ";
        object->_parent = parent;
        for (auto& [key, value] : j.items()) {
            // The try is inside the loop so that, with a list, a bad key costs only itself and the
            // remaining keys are still read.
            try {
                if (key == "name" || key == "components" || key == "children") continue;
                if (key == "active")
                    FieldCodec<bool>::Load(value, object->_activeSelf, ctx);
                else if (key == "persistent")
                    FieldCodec<bool>::Load(value, object->_persistent, ctx);
                else if (key == "rect")
                    ReadRect(value, object->_rect, ctx, &object->_otherRect);
                else if (key == "position")
                    FieldCodec<Vec3>::Load(value, object->_localPosition, ctx);
                else if (key == "rotation")
                    FieldCodec<Quat>::Load(value, object->_localRotation, ctx);
                else
                    throw FieldError("unknown key " + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace));
            } catch (const FieldError& e) {
                problem(at + e.what());
            }
        }
        // Static, so that the list pointers can refer to it when a key is absent or is no list.
        static const Json kNone = Json::array();
        const Json* componentList = j.contains("components") ? &j["components"] : &kNone;
        const Json* childList = j.contains("children") ? &j["children"] : &kNone;
        if (!componentList->is_array() || !childList->is_array()) {
            problem(at + "\"components\" and \"children\" are lists");
            if (!componentList->is_array()) componentList = &kNone;
            if (!childList->is_array()) childList = &kNone;
        }
        for (auto& cj : *componentList) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                problem(at + "every component needs a \"type\"");
                continue;
            }
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = _engine.Types().Find(typeName);
            if (!type) {
                // Dumping quotes and escapes the name; the replace handler keeps invalid UTF-8
                // from making dump throw.
                problem(at + "unknown component type " +
                        Json(typeName).dump(-1, ' ', false, Json::error_handler_t::replace));
                continue;
            }
            auto component = type->create();
            component->_gameObject = object.get();
            // The raw pointer is taken before the move below, which hands over ownership but
            // leaves the component at its address.
            pending.push_back({component.get(), type, &cj, object.get()});
            object->_components.push_back(std::move(component));
        }
        // Depth first, so an object's components enter pending before those of its children.
        for (auto& child : *childList)
            if (auto built = build(child, object.get(), path)) object->_children.push_back(std::move(built));
        return object;
    };

    for (auto& j : scene["objects"])
        if (auto built = build(j, nullptr, "")) roots.push_back(std::move(built));

    // Fields last, so that references may point anywhere in the scene.
    const PendingFields* reading = nullptr;
    // Both pointers are null until the field loop sets them, so at() may be called only from
    // inside it.
    const std::string* field = nullptr;
    // Where a problem is, written only for a problem: a scene has hundreds of fields.
    const auto at = [&] {
        return sceneAsset + ": object \"" + reading->object->Path() + "\": " + reading->type->name + "." + *field +
               ": ";
    };
    if (problems) ctx.report = [&](const std::string& message) { problems->push_back(at() + message); };
    // Unlike problem, this never refuses the scene: without a list the message is logged and
    // loading goes on.
    ctx.passOver = [&](const std::string& message) {
        if (problems)
            problems->push_back(at() + message);
        else
            Log::Error(at() + message + "; a plain box is drawn instead");
    };
    for (auto& p : pending) {
        reading = &p;
        for (auto& [key, value] : p.json->items()) {
            if (key == "type") continue;
            field = &key;
            try {
                // Handled before the type's field list is consulted, because the flag lives in
                // Component itself; a type's own field of that name would not be reached.
                if (key == "enabled") {
                    FieldCodec<bool>::Load(value, p.component->_enabled, ctx);
                    continue;
                }
                const FieldInfo* info = p.type->FindField(key);
                // A field that exists but is closed to scene files gets the same message as an
                // unknown one.
                if (!info || !info->fromScene) throw FieldError("no such field");
                info->load(*p.component, value, ctx);
            } catch (const FieldError& e) {
                problem(at() + e.what());
            }
        }
    }
    return roots;
}

}  // namespace engine
