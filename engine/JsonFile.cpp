// Whole files read as text or as JSON.
#include "engine/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

JsonFile ReadJsonFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) return {Json(), JsonFile::Fault::Unreadable};
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) return {Json(), JsonFile::Fault::NotJson};
    return {std::move(json), JsonFile::Fault::None};
}

}  // namespace engine
