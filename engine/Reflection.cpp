// The type registry and the shared helpers of the field codecs.
#include "engine/Reflection.h"

namespace engine {

std::string PathOf(const GameObject* object) { return object ? object->Path() : std::string(); }

std::vector<float> detail::Floats(const Json& j, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw FieldError("expected a list of " + std::to_string(minCount) +
                         (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    std::vector<float> values;
    for (auto& item : j) {
        if (!item.is_number()) throw FieldError("expected numbers");
        values.push_back(item.get<float>());
    }
    return values;
}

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
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    _byName[info->name] = info.get();
    _byType[info->type] = info.get();
    _types.push_back(std::move(info));
}

}  // namespace engine
