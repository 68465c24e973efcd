// Component types register their name, their fields and the operations buttons may call, once. The one field
// list serves loading from a scene file, copying a template and dumping the scene's state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"

namespace engine {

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
class ProgressRules;

// What the game registers with the engine: its component types, and which stored settings are progress.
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

    // The game's rules for merging settings.json with another game's writes, one set from each part of the
    // game that stores progress (none: every key follows the latest change); the engine's Settings take them.
    void AddProgressRules(std::shared_ptr<const ProgressRules> rules) { _progress.push_back(std::move(rules)); }
    const std::vector<std::shared_ptr<const ProgressRules>>& Progress() const { return _progress; }

private:
    void Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::unordered_map<std::type_index, const TypeInfo*> _byType;
    std::vector<std::shared_ptr<const ProgressRules>> _progress;
};

// Registers the engine's own components (Canvas, Image, Button, GridLayout, Text, RichText, AudioSource,
// VideoPlayer).
void RegisterEngineComponents(TypeRegistry& registry);

}  // namespace engine
