// Component types register their name, their fields and the operations buttons may call, once. The one field
// list serves loading from a scene file, copying a template and dumping the scene's state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

using Json = nlohmann::json;

// A field value that cannot be used; the scene loader adds the file, object and field to the message.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TypeRegistry;

// What loading a field may look up: objects of the scene by path, assets by path.
struct LoadContext {
    AssetStore& assets;
    const TypeRegistry* types = nullptr;  // to check the operations bound to buttons
    std::function<GameObject*(std::string_view path)> findObject;
};

// While a template is copied: maps every object and component of the template to its copy, so that
// references inside the copied tree point into the copy.
struct CopyContext {
    std::unordered_map<const Object*, Object*> remap;
    template <class T>
    T* Map(T* source) const {
        if (!source) return nullptr;
        auto it = remap.find(source);
        return it == remap.end() ? source : static_cast<T*>(it->second);
    }
};

std::string PathOf(const GameObject* object);

// How one type of field is read from JSON, copied and written to a dump. Specialised below.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(const Json& j, T& value, LoadContext&) {
        if (!j.is_number()) throw FieldError("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) throw FieldError("expected a whole number");
        }
        value = j.get<T>();
    }
    static Json Dump(const T& value) { return value; }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<bool> {
    static void Load(const Json& j, bool& value, LoadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        value = j.get<bool>();
    }
    static Json Dump(const bool& value) { return value; }
    static void Copy(const bool& from, bool& to, const CopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Load(const Json& j, T& value, LoadContext&) {
        if (!j.is_number_integer()) throw FieldError("expected a whole number");
        value = static_cast<T>(j.get<int>());
    }
    static Json Dump(const T& value) { return static_cast<int>(value); }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static void Load(const Json& j, std::string& value, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a text");
        value = j.get<std::string>();
    }
    static Json Dump(const std::string& value) { return value; }
    static void Copy(const std::string& from, std::string& to, const CopyContext&) { to = from; }
};

namespace detail {
std::vector<float> Floats(const Json& j, std::size_t minCount, std::size_t maxCount);
}

template <>
struct FieldCodec<Vec2> {
    static void Load(const Json& j, Vec2& v, LoadContext&) {
        auto f = detail::Floats(j, 2, 2);
        v = {f[0], f[1]};
    }
    static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Copy(const Vec2& from, Vec2& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vec3> {
    static void Load(const Json& j, Vec3& v, LoadContext&) {
        auto f = detail::Floats(j, 3, 3);
        v = {f[0], f[1], f[2]};
    }
    static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vec3& from, Vec3& to, const CopyContext&) { to = from; }
};

// Colours are [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Color> {
    static void Load(const Json& j, Color& c, LoadContext&) {
        auto f = detail::Floats(j, 3, 4);
        c = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
    }
    static Json Dump(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(const Color& from, Color& to, const CopyContext&) { to = from; }
};

// Rotations are Euler angles in degrees [x, y, z] in files, and quaternions [x, y, z, w] in dumps.
template <>
struct FieldCodec<Quat> {
    static void Load(const Json& j, Quat& q, LoadContext&) {
        auto f = detail::Floats(j, 3, 4);
        q = f.size() == 3 ? Quat::FromEuler(f[0], f[1], f[2]) : Quat{f[0], f[1], f[2], f[3]};
    }
    static Json Dump(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
    static void Copy(const Quat& from, Quat& to, const CopyContext&) { to = from; }
};

// A reference to an object or a component: the object's path in the scene, or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Load(const Json& j, Ref<T>& ref, LoadContext& ctx) {
        if (j.is_null()) {
            ref = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path or null");
        GameObject* object = ctx.findObject(j.get<std::string>());
        if (!object) throw FieldError("no object at path \"" + j.get<std::string>() + "\"");
        if constexpr (std::is_same_v<T, GameObject>) {
            ref = object;
        } else {
            T* component = object->GetComponent<T>();
            if (!component) throw FieldError("object \"" + j.get<std::string>() + "\" has no such component");
            ref = component;
        }
    }
    static Json Dump(const Ref<T>& ref) {
        T* target = ref.Get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return PathOf(target);
        else
            return PathOf(target->gameObject());
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) { to = ctx.Map(from.Get()); }
};

// A reference to an asset: its path under the assets folder, or null.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Load(const Json& j, T*& asset, LoadContext& ctx) {
        if (j.is_null()) {
            asset = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an asset path or null");
        try {
            asset = ctx.assets.Load<std::remove_const_t<T>>(j.get<std::string>());
        } catch (const AssetError& e) {
            throw FieldError(e.what());
        }
    }
    static Json Dump(T* const& asset) { return asset ? Json(asset->Path()) : Json(nullptr); }
    static void Copy(T* const& from, T*& to, const CopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Load(const Json& j, std::vector<T>& list, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list");
        list.clear();
        list.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Load(j[i], list[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static Json Dump(const std::vector<T>& list) {
        Json out = Json::array();
        for (auto& item : list) out.push_back(FieldCodec<T>::Dump(item));
        return out;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& ctx) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
    }
};

struct FieldInfo {
    std::string name;
    bool fromScene = true;  // false: runtime state, shown in dumps only
    std::function<void(Component&, const Json&, LoadContext&)> load;
    std::function<void(const Component&, Component&, const CopyContext&)> copy;
    std::function<Json(const Component&)> dump;
};

// An operation a button may call, with no argument or one (bool, int, float or text).
struct OperationInfo {
    std::string name;
    std::function<void(Component&, const Json& argument)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // A field set by the scene file, copied with templates, and dumped.
    template <class B, class F>
    TypeBuilder& Field(std::string name, F B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        _info.fields.push_back(FieldInfo{
            std::move(name), true,
            [member](Component& c, const Json& j, LoadContext& ctx) {
                FieldCodec<F>::Load(j, static_cast<C&>(c).*member, ctx);
            },
            [member](const Component& from, Component& to, const CopyContext& ctx) {
                FieldCodec<F>::Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, ctx);
            },
            [member](const Component& c) { return FieldCodec<F>::Dump(static_cast<const C&>(c).*member); }});
        return *this;
    }

    // Runtime state, shown in dumps only.
    template <class B, class F>
    TypeBuilder& State(std::string name, F B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        return State(std::move(name),
                     [member](const C& c) { return FieldCodec<F>::Dump(c.*member); });
    }
    TypeBuilder& State(std::string name, std::function<Json(const C&)> dump) {
        _info.fields.push_back(FieldInfo{std::move(name), false, nullptr, nullptr,
                                         [dump](const Component& c) { return dump(static_cast<const C&>(c)); }});
        return *this;
    }

    template <class B>
    TypeBuilder& Operation(std::string name, void (B::*op)()) {
        static_assert(std::is_base_of_v<B, C>);
        _info.operations.push_back({std::move(name), [op](Component& c, const Json&) { (static_cast<C&>(c).*op)(); }});
        return *this;
    }
    template <class B, class A>
    TypeBuilder& Operation(std::string name, void (B::*op)(A)) {
        static_assert(std::is_base_of_v<B, C>);
        _info.operations.push_back({std::move(name), [op](Component& c, const Json& argument) {
                                        std::decay_t<A> value{};
                                        if (!argument.is_null()) value = argument.get<std::decay_t<A>>();
                                        (static_cast<C&>(c).*op)(value);
                                    }});
        return *this;
    }

private:
    TypeInfo& _info;
};

// Every component type the scenes may name. Types register explicitly (the engine's own in
// RegisterEngineComponents, the game's in its folders' RegisterComponents).
class TypeRegistry {
public:
    // Registers C under `name`; C::Describe(TypeBuilder<C>&) lists its fields and operations.
    template <class C>
    void Register(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(C);
        info->create = [] { return std::make_unique<C>(); };
        TypeBuilder<C> builder(*info);
        C::Describe(builder);
        Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    void Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::unordered_map<std::type_index, const TypeInfo*> _byType;
};

// Registers the engine's own components (Canvas, Image, Button, GridLayout, Text, RichText, AudioSource,
// VideoPlayer).
void RegisterEngineComponents(TypeRegistry& registry);

}  // namespace engine
