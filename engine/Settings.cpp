// Reading, writing and setting aside settings.json.
#include "engine/Settings.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& file, const std::string& text, std::string& error,
                         const std::function<void()>& beforeRename) {
    const fs::path temporary = file.string() + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "cannot create " + temporary.string();
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    written = std::fflush(out) == 0 && written;
    written = ::fsync(fileno(out)) == 0 && written;
    written = std::fclose(out) == 0 && written;
    if (!written) {
        error = "cannot write " + temporary.string();
        std::remove(temporary.c_str());
        return false;
    }
    if (beforeRename) beforeRename();
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

Settings::Settings(fs::path dataDir) : _dataDir(std::move(dataDir)) {
    const fs::path file = File();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;

    std::string problem;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (!in) {
        problem = "cannot be read";
    } else {
        text << in.rdbuf();
        nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        if (json.is_discarded()) {
            problem = "is not valid JSON";
        } else if (!json.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (auto& [key, value] : json.items()) {
                if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
                    value.get<long long>() > std::numeric_limits<int>::max()) {
                    problem = "holds \"" + key + "\", which is not a whole number";
                    break;
                }
                _values[key] = value.get<int>();
            }
        }
    }
    if (problem.empty()) return;

    _values.clear();
    const fs::path aside = file.string() + ".corrupt";
    fs::rename(file, aside, ec);
    Log::Error("Settings file " + file.string() + " " + problem + "; kept as " + aside.string() +
               (ec ? " (could not be moved: " + ec.message() + ")" : "") + "; starting from defaults");
}

fs::path Settings::File() const { return _dataDir.empty() ? fs::path() : _dataDir / "settings.json"; }

bool Settings::HasKey(const std::string& key) const { return _values.count(key) > 0; }

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
    _values[key] = value;
    Save();
}

void Settings::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Save();
}

void Settings::Save() {
    if (_dataDir.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : _values) json[key] = value;
    std::string error;
    std::error_code ec;
    fs::create_directories(_dataDir, ec);
    if (!WriteFileAtomically(File(), json.dump(2) + "\n", error, _beforeRename))
        Log::Error("Settings not saved: " + error);
}

}  // namespace engine
