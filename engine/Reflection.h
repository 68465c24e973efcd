// Component types register their name, their fields and the operations buttons may call, once. The one field
// list serves loading from a scene file, copying a template and dumping the scene's state.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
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
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/JsonFile.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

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
    // The designers' check: takes a problem that the game passes over (a level definition that cannot be read)
    // with the file, object and field added. None while the game plays.
    std::function<void(const std::string& problem)> report;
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

namespace detail {
// A JSON value as a bool, a number type, an enumeration (by its number) or a text, range-checked; throws
// FieldError saying what was expected. Nothing converts outside the target type's range.
template <class T>
T Scalar(const Json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        return j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw FieldError("expected a text");
        return j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Scalar<std::underlying_type_t<T>>(j));
    } else if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        const auto range = [] {
            return FieldError("expected a whole number from " + std::to_string(Limits::min()) + " to " +
                              std::to_string(Limits::max()));
        };
        if (!j.is_number_integer()) throw range();
        if (j.is_number_unsigned()) {
            const auto value = j.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(Limits::max())) throw range();
            return static_cast<T>(value);
        }
        const auto value = j.get<std::int64_t>();
        if (value < 0 && !Limits::is_signed) throw range();
        if constexpr (Limits::is_signed) {
            if (value < static_cast<std::int64_t>(Limits::min()) || value > static_cast<std::int64_t>(Limits::max()))
                throw range();
        } else if (static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max())) {
            throw range();
        }
        return static_cast<T>(value);
    } else {
        static_assert(std::is_floating_point_v<T>);
        if (!j.is_number()) throw FieldError("expected a number");
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            throw FieldError("expected a number within single precision");
        return static_cast<T>(value);
    }
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(const Json& j, T& value, LoadContext&) { value = detail::Scalar<T>(j); }
    static Json Dump(const T& value) { return value; }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<bool> {
    static void Load(const Json& j, bool& value, LoadContext&) { value = detail::Scalar<bool>(j); }
    static Json Dump(const bool& value) { return value; }
    static void Copy(const bool& from, bool& to, const CopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Load(const Json& j, T& value, LoadContext&) { value = detail::Scalar<T>(j); }
    static Json Dump(const T& value) { return static_cast<std::underlying_type_t<T>>(value); }
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static void Load(const Json& j, std::string& value, LoadContext&) { value = detail::Scalar<std::string>(j); }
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

// An operation a button or a scene-bound event may call, with no argument or one (bool, a number type, an
// enumeration or text). A call's argument is checked when its scene loads, so invoking never meets a value
// of the wrong type; null stands for the type's zero.
struct OperationInfo {
    std::string name;
    std::function<void(Component&, const Json& argument)> invoke;
    std::function<void(const Json& argument)> checkArgument;  // throws FieldError for one the operation cannot take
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

// One operation that a button's click or a scene-bound event calls: a component type on a target object, an
// operation registered for that type, and an optional argument of the operation's type. Checked when the
// scene loads.
struct BoundCall {  // NOLINT(bugprone-exception-escape): no member throws when moved
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    Json argument;

    // Calls the operation on the target's component. A target gone or without the component, or an
    // operation that fails, writes one error line naming `caller` and the call; no exception leaves here.
    void Call(std::string_view caller) const;
};

template <>
struct FieldCodec<BoundCall> {
    static void Load(const Json& j, BoundCall& call, LoadContext& ctx);
    static Json Dump(const BoundCall& call);
    static void Copy(const BoundCall& from, BoundCall& to, const CopyContext& ctx);
};

// An event of a component that a scene file may bind operations to, the way it binds them to a button's
// click: the field is a list of calls, like "onClick". The calls run at every raise, in their place among
// the handlers added in code (the scene's come first, as the scene loads before any start). A component holds
// its event for life: it is neither copied nor moved.
template <class... Args>
class SceneEvent : public Event<Args...> {
public:
    SceneEvent() = default;
    SceneEvent(const SceneEvent&) = delete;
    SceneEvent& operator=(const SceneEvent&) = delete;

    const std::vector<BoundCall>& BoundCalls() const { return _calls; }

    // Replaces the scene's calls; `caller` names the event in error lines.
    void Bind(std::vector<BoundCall> calls, std::string caller) {
        _calls = std::move(calls);
        _caller = std::move(caller);
        if (_calls.empty() || _hooked) return;
        _hooked = true;
        this->Add(this, &kSceneCalls, [this](Args...) {
            for (const BoundCall& call : std::vector<BoundCall>(_calls)) call.Call(_caller);
        });
    }

private:
    static constexpr char kSceneCalls = 0;  // the identity of the scene's handler
    std::vector<BoundCall> _calls;
    std::string _caller;
    bool _hooked = false;
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // A field set by the scene file, copied with templates, and dumped.
    template <class B, class F>
    TypeBuilder& Field(std::string name, F B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        _info.fields.push_back(
            FieldInfo{std::move(name), true,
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
        return State(std::move(name), [member](const C& c) { return FieldCodec<F>::Dump(c.*member); });
    }
    TypeBuilder& State(std::string name, std::function<Json(const C&)> dump) {
        _info.fields.push_back(FieldInfo{std::move(name), false, nullptr, nullptr,
                                         [dump](const Component& c) { return dump(static_cast<const C&>(c)); }});
        return *this;
    }

    // An event that scene files may bind calls to, as they bind them to a button's click: read from the
    // scene as a list of calls under `name`, copied with templates and dumped.
    template <class B, class... Args>
    TypeBuilder& BoundEvent(std::string name, SceneEvent<Args...> B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        using Calls = std::vector<BoundCall>;
        const std::string eventName = name;
        _info.fields.push_back(FieldInfo{
            std::move(name), true,
            [member, eventName](Component& c, const Json& j, LoadContext& ctx) {
                Calls calls;
                FieldCodec<Calls>::Load(j, calls, ctx);
                (static_cast<C&>(c).*member).Bind(std::move(calls), PathOf(c.gameObject()) + " " + eventName);
            },
            [member, eventName](const Component& from, Component& to, const CopyContext& ctx) {
                Calls calls;
                FieldCodec<Calls>::Copy((static_cast<const C&>(from).*member).BoundCalls(), calls, ctx);
                (static_cast<C&>(to).*member).Bind(std::move(calls), PathOf(to.gameObject()) + " " + eventName);
            },
            [member](const Component& c) {
                return FieldCodec<Calls>::Dump((static_cast<const C&>(c).*member).BoundCalls());
            }});
        return *this;
    }

    template <class B>
    TypeBuilder& Operation(std::string name, void (B::*op)()) {
        static_assert(std::is_base_of_v<B, C>);
        _info.operations.push_back({std::move(name), [op](Component& c, const Json&) { (static_cast<C&>(c).*op)(); },
                                    [](const Json& argument) {
                                        if (!argument.is_null()) throw FieldError("takes no argument");
                                    }});
        return *this;
    }
    template <class B, class A>
    TypeBuilder& Operation(std::string name, void (B::*op)(A)) {
        static_assert(std::is_base_of_v<B, C>);
        using Argument = std::decay_t<A>;
        static_assert(
            std::is_arithmetic_v<Argument> || std::is_enum_v<Argument> || std::is_same_v<Argument, std::string>,
            "an operation's argument is a bool, a number, an enumeration or a text");
        _info.operations.push_back({std::move(name),
                                    [op](Component& c, const Json& argument) {
                                        Argument value{};
                                        if (!argument.is_null()) value = detail::Scalar<Argument>(argument);
                                        (static_cast<C&>(c).*op)(value);
                                    },
                                    [](const Json& argument) {
                                        if (!argument.is_null()) detail::Scalar<Argument>(argument);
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
