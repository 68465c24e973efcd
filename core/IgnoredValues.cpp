// Naming the stored values a reader left out.
#include "core/IgnoredValues.h"

#include "engine/Log.h"

void IgnoredValues::Add(const std::string& key, int value) {
    if (!_keys.empty()) _keys += ", ";
    _keys += engine::Quoted(key) + " " + std::to_string(value);
}

void IgnoredValues::Report() {
    if (_keys.empty()) return;
    engine::Log::Info(_why + ": " + _keys);
    _keys.clear();
}
