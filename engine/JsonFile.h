// Reading a whole file as text, or as JSON: the one way the game reads its settings, scenes, level definitions,
// card sets, scene lists and scripts from disk.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

using Json = nlohmann::json;

// The whole text of `file`, or none when it cannot be opened. A folder opens on Linux and reads as no text.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// A JSON file as read: its value, or what kept it from being read. Callers turn a fault into their own message.
struct JsonFile {  // NOLINT(bugprone-exception-escape): a null value and a fault are made and moved without throwing
    enum class Fault {
        None,
        Unreadable,  // the file is missing or cannot be opened
        NotJson,     // its text does not parse
    };
    Json json;  // null unless `fault` is None
    Fault fault = Fault::None;
};

JsonFile ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
