// The type registry and the bound calls of buttons and scene events.
#include "engine/Reflection.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void FieldCodec<BoundCall>::Load(const Json& j, BoundCall& call, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected {\"target\", \"component\", \"operation\"}");
    // Unknown keys are refused, so a misspelt "argument" is reported rather than silently ignored.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            throw FieldError("unknown key " + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) +
                             " in a bound call");
    if (!j.contains("target") || !j.contains("component") || !j.contains("operation"))
        throw FieldError("a bound call needs \"target\", \"component\" and \"operation\"");
    FieldCodec<Ref<GameObject>>::Load(j["target"], call.target, ctx);
    FieldCodec<std::string>::Load(j["component"], call.component, ctx);
    FieldCodec<std::string>::Load(j["operation"], call.operation, ctx);
    // A missing argument becomes null, which an operation taking one reads as its type's zero.
    call.argument = j.value("argument", Json());
    if (!call.target) throw FieldError("a bound call needs a target object");
    // Without a type registry in the context, only the call's shape and target are checked, and
    // loading ends at the return below.
    const TypeInfo* type = ctx.types ? ctx.types->Find(call.component) : nullptr;
    if (ctx.types && !type) throw FieldError("unknown component type \"" + call.component + "\"");
    if (!type) return;
    const OperationInfo* op = type->FindOperation(call.operation);
    if (!op) throw FieldError(call.component + " has no operation \"" + call.operation + "\" for buttons");
    try {
        // The check knows only the value, so its error is rethrown with the component and
        // operation in front.
        op->checkArgument(call.argument);
    } catch (const FieldError& e) {
        throw FieldError("argument of " + call.component + "." + call.operation + ": " + e.what());
    }
    if (!call.target->GetComponent(call.component))
        throw FieldError("object \"" + call.target->Path() + "\" has no " + call.component);
}

Json FieldCodec<BoundCall>::Dump(const BoundCall& call) {
    Json out{{"target", FieldCodec<Ref<GameObject>>::Dump(call.target)},
             {"component", call.component},
             {"operation", call.operation}};
    // Null is left out, and Load turns the missing key back into null, so a dumped call reads back
    // the same.
    if (!call.argument.is_null()) out["argument"] = call.argument;
    return out;
}

void FieldCodec<BoundCall>::Copy(const BoundCall& from, BoundCall& to, const CopyContext& ctx) {
    // The target goes through its own codec with the copy context, while the other members are
    // plain values and are assigned directly.
    FieldCodec<Ref<GameObject>>::Copy(from.target, to.target, ctx);
    to.component = from.component;
    to.operation = from.operation;
    to.argument = from.argument;
}

// Everything is looked up again at each call, since the target may have been destroyed or lost the
// component after loading. Each lookup passes null on to the next, so a single test below covers
// every missing piece.
void BoundCall::Call(std::string_view caller) const {
    GameObject* object = target.Get();
    Component* c = object ? object->GetComponent(component) : nullptr;
    const TypeInfo* type = object ? object->GetEngine().Types().Find(component) : nullptr;
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    const auto fail = [&](std::string_view why) {
        Log::Error(std::string(caller) + ": cannot call " + component + "." + operation + std::string(why));
    };
    if (!c || !op) return fail("");
    try {
        // An exception from the operation is turned into an error line, so the remaining calls of
        // the same event still run.
        op->invoke(*c, argument);
    } catch (const std::exception& e) {
        fail(std::string(": ") + e.what());
    }
}

// A linear search in registration order, so the first of two equal names wins. The result points
// into the vector and stays valid only while no field is added.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (auto& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (auto& op : operations)
        if (op.name == operationName) return &op;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // The map's transparent comparison allows searching by string_view without building a string.
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // The raw pointers are taken before the move empties info. They stay valid as _types grows,
    // because each TypeInfo has its own allocation. Registering a name again redirects the lookup
    // to the newer entry, while the older one stays owned and pointers to it remain usable.
    _byName[info->name] = info.get();
    _byType[info->type] = info.get();
    _types.push_back(std::move(info));
}

}  // namespace engine
