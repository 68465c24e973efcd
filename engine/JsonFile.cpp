// Whole files read as text or as JSON.
#include "engine/JsonFile.h"

#include <cstdio>
#include <memory>

namespace engine {

// C stdio rather than streams: the web module then carries no stream or locale code.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) text.append(buffer, got);
    return text;
}

JsonFile ReadJsonFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) return {Json(), JsonFile::Fault::Unreadable};
    std::optional<Json> json = ParseJson(*text);
    if (!json) return {Json(), JsonFile::Fault::NotJson};
    return {std::move(*json), JsonFile::Fault::None};
}

}  // namespace engine
