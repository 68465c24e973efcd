// Button clicks and their bound calls, grid shapes and rich-text markup.
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

void FieldCodec<BoundCall>::Load(const Json& j, BoundCall& call, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected {\"target\", \"component\", \"operation\"}");
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            throw FieldError("unknown key \"" + key + "\" in a bound call");
    if (!j.contains("target") || !j.contains("component") || !j.contains("operation"))
        throw FieldError("a bound call needs \"target\", \"component\" and \"operation\"");
    FieldCodec<Ref<GameObject>>::Load(j["target"], call.target, ctx);
    FieldCodec<std::string>::Load(j["component"], call.component, ctx);
    FieldCodec<std::string>::Load(j["operation"], call.operation, ctx);
    call.argument = j.value("argument", Json());
    if (!call.target) throw FieldError("a bound call needs a target object");
    const TypeInfo* type = ctx.types ? ctx.types->Find(call.component) : nullptr;
    if (ctx.types && !type) throw FieldError("unknown component type \"" + call.component + "\"");
    if (type && !type->FindOperation(call.operation))
        throw FieldError(call.component + " has no operation \"" + call.operation + "\" for buttons");
    if (type && !call.target->GetComponent(call.component))
        throw FieldError("object \"" + call.target->Path() + "\" has no " + call.component);
}

Json FieldCodec<BoundCall>::Dump(const BoundCall& call) {
    Json out{{"target", FieldCodec<Ref<GameObject>>::Dump(call.target)},
             {"component", call.component},
             {"operation", call.operation}};
    if (!call.argument.is_null()) out["argument"] = call.argument;
    return out;
}

void FieldCodec<BoundCall>::Copy(const BoundCall& from, BoundCall& to, const CopyContext& ctx) {
    FieldCodec<Ref<GameObject>>::Copy(from.target, to.target, ctx);
    to.component = from.component;
    to.operation = from.operation;
    to.argument = from.argument;
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !_interactable) return;
    for (auto& call : std::vector<BoundCall>(_onClick)) {
        GameObject* target = call.target.Get();
        Component* component = target ? target->GetComponent(call.component) : nullptr;
        const TypeInfo* type = GetEngine().Types().Find(call.component);
        const OperationInfo* op = type ? type->FindOperation(call.operation) : nullptr;
        if (!component || !op) {
            Log::Error("Button " + gameObject()->Path() + ": cannot call " + call.component + "." + call.operation);
            continue;
        }
        op->invoke(*component, call.argument);
    }
    Clicked.Raise();
}

void GridLayout::Shape(int children, float width, int& columns, int& rows) const {
    columns = rows = 0;
    if (children <= 0) return;
    const int count = _constraintCount > 0 ? _constraintCount : 1;
    // Lines of `per` cells that hold every child (in 64 bits: a count may be near int's end).
    const auto lines = [children](int per) { return static_cast<int>((std::int64_t{children} + per - 1) / per); };
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            columns = count;
            rows = lines(columns);
            break;
        case Constraint::FixedRowCount:
            rows = count;
            columns = lines(rows);
            break;
        default: {
            float step = _cellSize.x + _spacing.x;
            columns = step > 0 ? ClampToInt(std::floor((width + _spacing.x) / step)) : children;
            columns = std::clamp(columns, 1, children);
            rows = lines(columns);
        }
    }
    if (columns > children) columns = children;
}

std::string RichText::ShownText() const {
    const std::string& text = GetText();
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        shown += text[i];
    }
    return shown;
}

}  // namespace engine
