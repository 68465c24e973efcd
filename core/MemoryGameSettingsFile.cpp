// Reading level definition files, leniently as the game plays them or strictly for designers: every field
// checked, each problem named with what the game does instead.
#include "core/MemoryGameSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace {

using engine::AssetError;
using engine::Json;
using Problem = MemoryGameSettings::Problem;

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// Reads one key of a definition file. A value that cannot be used is reported as a problem naming the field,
// with what the game does instead, and the reading goes on: the caller keeps the new record's value.
class FieldReader {
public:
    FieldReader(engine::AssetStore& store, std::vector<Problem>& problems) : _store(store), _problems(problems) {}

    void Report(const std::string& field, const std::string& problem, const std::string& instead) const {
        _problems.push_back({field, problem, instead});
    }

    std::optional<bool> Bool(const std::string& field, const Json& j) const {
        if (j.is_boolean()) return j.get<bool>();
        Report(field, "expected true or false", kKept);
        return std::nullopt;
    }

    // A whole number within [low, high]; with `keepOutside`, one outside the range but within 32 bits is still
    // used (the range is the editor's, not the game's).
    std::optional<std::int32_t> Int(const std::string& field, const Json& j, std::int64_t low, std::int64_t high,
                                    bool keepOutside = false) const {
        const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        if (!j.is_number_integer()) {
            Report(field, "expected " + range, kKept);
            return std::nullopt;
        }
        const bool in32 = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                                 : j.get<std::int64_t>() >= kMin && j.get<std::int64_t>() <= kMax;
        if (!in32) {
            Report(field, "expected " + range, kKept);
            return std::nullopt;
        }
        const auto value = static_cast<std::int32_t>(j.get<std::int64_t>());
        if (value < low || value > high) {
            Report(field, "expected " + range, keepOutside ? "used as written" : kKept);
            if (!keepOutside) return std::nullopt;
        }
        return value;
    }

    std::optional<float> Float(const std::string& field, const Json& j) const {
        if (j.is_number()) {
            const double value = j.get<double>();
            if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
                return static_cast<float>(value);
        }
        Report(field, "expected a number within single precision", kKept);
        return std::nullopt;
    }

    // A member of an enumeration, by number or by member name. A whole number outside the enumeration is
    // returned for the caller to handle; a name that is no member, or another type, is not.
    template <class E>
    std::optional<std::int32_t> Enum(const std::string& field, const Json& j,
                                     const std::vector<const char*>& names) const {
        if (j.is_string()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) return static_cast<std::int32_t>(i);
            Report(field, Quoted(j.get<std::string>()) + " is not a member (" + Members(names) + ")", kKept);
            return std::nullopt;
        }
        if (j.is_number_integer()) {
            if (auto value = Int(field, j, kMin, kMax)) return value;
            return std::nullopt;
        }
        Report(field, "expected a member name or number (" + Members(names) + ")", kKept);
        return std::nullopt;
    }

    // Whether `value`, as Enum read it, is a number outside the enumeration; if so it is reported with what the
    // game does with it instead.
    bool OutsideMembers(const std::string& field, std::optional<std::int32_t> value,
                        const std::vector<const char*>& names, const std::string& instead) const {
        if (!value || (*value >= 0 && *value < static_cast<std::int32_t>(names.size()))) return false;
        Report(field, std::to_string(*value) + " is not a member (" + Members(names) + ")", instead);
        return true;
    }

    static std::string Members(const std::vector<const char*>& names) {
        std::string members;
        for (std::size_t i = 0; i < names.size(); ++i) members += (i ? ", " : "") + std::to_string(i) + " " + names[i];
        return members;
    }

    // The sprites that load; an entry that does not is left out.
    std::optional<std::vector<engine::Sprite*>> Sprites(const std::string& field, const Json& j) const {
        if (!j.is_array()) {
            Report(field, "expected a list of sprite asset paths", kKept);
            return std::nullopt;
        }
        std::vector<engine::Sprite*> sprites;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = field + " entry " + std::to_string(i);
            if (!j[i].is_string()) {
                Report(where, "expected a sprite asset path", kLeftOut);
                continue;
            }
            try {
                sprites.push_back(_store.Load<engine::Sprite>(j[i].get<std::string>()));
            } catch (const AssetError& e) {
                Report(where, e.what(), kLeftOut);
            }
        }
        return sprites;
    }

    // A key as it may appear in a message: quoted, control characters escaped, long ones cut.
    static std::string Quoted(const std::string& text) {
        return Json(text.size() > 60 ? text.substr(0, 60) + "..." : text)
            .dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // An unknown key as a message names it: as written when it is a plain name, else quoted.
    static std::string FieldName(const std::string& key) {
        const bool plain = !key.empty() && key.size() <= 60 && std::all_of(key.begin(), key.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        return plain ? key : Quoted(key);
    }

    static constexpr const char* kKept = "the new record's value is kept";
    static constexpr const char* kLeftOut = "the entry is left out";

private:
    engine::AssetStore& _store;
    std::vector<Problem>& _problems;
};

const std::vector<const char*> kShuffleNames = {"FISHER_YATES", "KNUTHS_SHUFFLE", "ASSIGNED_VALUE"};
const std::vector<const char*> kCardModeNames = {"USE_CARDS_ONCE", "REUSE_CARDS"};
const std::vector<const char*> kBoardModeNames = {"ALL_CARDS_ON_BOARD", "LIMIT_CARDS_ON_BOARD"};

// "levels/level_01.json" for a file inside the assets folder, else the file as given.
std::string AssetName(const engine::AssetStore& store, const std::filesystem::path& file) {
    // The store's own files are its folder, a slash and a normal path: nothing to take apart.
    const std::string& root = store.Root().native();
    const std::string& full = file.native();
    if (!root.empty() && root.back() != '/' && full.size() > root.size() + 1 && full.starts_with(root) &&
        full[root.size()] == '/') {
        std::string rest = full.substr(root.size() + 1);
        if (engine::AssetStore::IsNormal(rest)) return rest;
    }
    std::filesystem::path relative = file.lexically_normal().lexically_relative(store.Root());
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.generic_string();
}

// The file's JSON; throws AssetError when it cannot be read or is not JSON.
std::shared_ptr<const Json> ReadFile(const std::filesystem::path& file, const std::string& name) {
    engine::JsonFile read = engine::ReadJsonFile(file);
    if (read.fault == engine::JsonFile::Fault::Unreadable)
        throw AssetError(name + ": level definition file not found or unreadable");
    if (read.fault == engine::JsonFile::Fault::NotJson) throw AssetError(name + ": not valid JSON");
    return std::move(read.document);
}

}  // namespace

std::string MemoryGameSettings::Problem::Text(const std::string& file) const {
    return file + ": " + field + ": " + problem;
}

std::unique_ptr<MemoryGameSettings> MemoryGameSettings::LoadAsset(engine::AssetStore& store,
                                                                  const std::filesystem::path& file) {
    const std::string name = AssetName(store, file);
    std::vector<Problem> problems;
    auto settings = FromJson(store, *ReadFile(file, name), name, problems);
    for (const Problem& p : problems) engine::Log::Info("[GameSettings] " + p.Text(name) + "; " + p.instead);
    return settings;
}

std::vector<std::string> MemoryGameSettings::Check(engine::AssetStore& store, const std::string& path) {
    try {
        const std::filesystem::path file = store.Resolve(path);
        const std::string name = AssetName(store, file);
        std::vector<Problem> problems;
        FromJson(store, *ReadFile(file, name), name, problems);
        std::vector<std::string> texts;
        texts.reserve(problems.size());
        for (const Problem& p : problems) texts.push_back(p.Text(name));
        return texts;
    } catch (const AssetError& e) {
        return {e.what()};
    }
}

std::unique_ptr<MemoryGameSettings> MemoryGameSettings::FromJson(engine::AssetStore& store, const Json& json,
                                                                 const std::string& name,
                                                                 std::vector<Problem>& problems) {
    if (!json.is_object()) throw AssetError(name + ": expected a JSON object of level definition fields");
    const FieldReader read(store, problems);
    auto settings = std::make_unique<MemoryGameSettings>();
    MemoryGameSettings& s = *settings;
    auto set = [](auto& field, auto value) {
        if (value) field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
    };
    for (const auto& [key, value] : json.items()) {
        if (key == "_shuffleAlgorithm") {
            // A number outside the enumeration is kept: ShuffleAlgorithm reports it at every read.
            const auto choice = read.Enum<ShuffleAlgorithms>(key, value, kShuffleNames);
            read.OutsideMembers(key, choice, kShuffleNames, "Fisher-Yates deals, with an error line at every deal");
            set(s._shuffleAlgorithm, choice);
        } else if (key == "_alignLastRow") {
            set(s._alignLastRow, read.Bool(key, value));
        } else if (key == "_cardMode") {
            // Any value other than REUSE_CARDS counts as USE_CARDS_ONCE.
            const auto mode = read.Enum<CardModes>(key, value, kCardModeNames);
            if (read.OutsideMembers(key, mode, kCardModeNames, "counts as USE_CARDS_ONCE")) {
                s._cardMode = CardModes::USE_CARDS_ONCE;
            } else {
                set(s._cardMode, mode);
            }
        } else if (key == "_amountOfCards") {
            set(s._amountOfCards, read.Int(key, value, kMin, kMax));
        } else if (key == "_boardMode") {
            // A number outside the enumeration is kept: the board's limit is then twice the number of faces.
            const auto mode = read.Enum<BoardModes>(key, value, kBoardModeNames);
            read.OutsideMembers(key, mode, kBoardModeNames, "the board holds at most twice the number of faces");
            set(s._boardMode, mode);
        } else if (key == "_cardsOnBoardLimit") {
            set(s._cardsOnBoardLimit, read.Int(key, value, kMin, kMax));
        } else if (key == "_refillAtFoundPercentage") {
            set(s._refillAtFoundPercentage, read.Int(key, value, 0, 100, true));
        } else if (key == "_cardAnimationSpeed") {
            const auto speed = read.Float(key, value);
            if (speed && *speed < 0) read.Report(key, "expected a number of seconds, at least 0", "used as written");
            set(s._cardAnimationSpeed, speed);
        } else if (key == "_numberOfMoves") {
            set(s._numberOfMoves, read.Int(key, value, kMin, kMax));
        } else if (key == "_maxTimer") {
            set(s._maxTimer, read.Float(key, value));
        } else if (key == "_maxRow") {
            set(s._maxRow, read.Float(key, value));
        } else if (key == "_maxCol") {
            set(s._maxCol, read.Float(key, value));
        } else if (key == "_cardBacks") {
            if (auto sprites = read.Sprites(key, value)) s._cardBacks = std::move(*sprites);
        } else if (key == "_cardSprites") {
            if (auto sprites = read.Sprites(key, value)) s._cardSprites = std::move(*sprites);
        } else {
            read.Report(FieldReader::FieldName(key), "no such field", "ignored");
        }
    }
    return settings;
}
