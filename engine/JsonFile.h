// Reading a whole file as text, or as JSON: the one way the game reads its scenes, level definitions, card sets,
// scene lists and scripts from disk (the stored settings have a guarded reader of their own, in Settings.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// The whole text of `file`, or none when it cannot be opened. A folder opens on Linux and reads as no text.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// Where `file` leads when it is a link that leads nowhere (its target, as written in the link); none when it is
// anything else, so that a message can say why a file is "missing" though its name is there.
std::optional<std::filesystem::path> DanglingLinkTarget(const std::filesystem::path& file);

// What tells one version of a regular file from another without reading it: device, inode, size and times.
struct FileVersion {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds since 1970
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
    // Whether the last change is old enough to be told from a later one: a file's times move in steps of the
    // kernel's clock tick, so a file written twice within one tick can keep its version.
    bool Settled() const;
};
// The version of `file` if it is a regular file (through links), else none.
std::optional<FileVersion> RegularFileVersion(const std::filesystem::path& file);

// The value of JSON text, read as nlohmann's own parser reads it (a leading byte order mark passed over, the
// last of a repeated key kept, numbers as unsigned, signed or double as they are written), or none when the text
// is not JSON. Half the work of that parser, which copies every token for its error messages.
std::optional<Json> ParseJson(std::string_view text);

// A JSON file as read: its value, or what kept it from being read. Callers turn a fault into their own message.
struct JsonFile {  // NOLINT(bugprone-exception-escape): a null value and a fault are made and moved without throwing
    enum class Fault {
        None,
        Unreadable,  // the file is missing or cannot be opened
        NotJson,     // its text does not parse
    };
    // The value, shared by every read of the file while it is unchanged; none unless `fault` is None.
    std::shared_ptr<const Json> document;
    Fault fault = Fault::None;
    // The value, or null.
    const Json& Value() const;
};

// Each file is parsed once per process: a later read of a file that has not changed since (the same version,
// and, for a file that has not settled, the same text) gives the same document.
// A file that changed is read and parsed again, so a designer's edit is always seen.
JsonFile ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
