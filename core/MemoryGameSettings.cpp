// Reading level definition files, the shuffle choice and the two card counts with their corrections.
#include "core/MemoryGameSettings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Log.h"

namespace {

using engine::AssetError;
using engine::Json;

// Reads one key of a definition file; every problem names the file and the field.
class FieldReader {
public:
    FieldReader(engine::AssetStore& store, std::string file) : _store(store), _file(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw AssetError(_file + ": " + field + ": " + problem);
    }

    bool Bool(const std::string& field, const Json& j) const {
        if (!j.is_boolean()) Fail(field, "expected true or false");
        return j.get<bool>();
    }

    std::int32_t Int(const std::string& field, const Json& j, std::int64_t low, std::int64_t high) const {
        if (!j.is_number_integer()) Fail(field, "expected a whole number");
        const bool inRange = j.is_number_unsigned()
                                 ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                                 : j.get<std::int64_t>() >= low && j.get<std::int64_t>() <= high;
        if (!inRange)
            Fail(field, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<std::int32_t>(j.get<std::int64_t>());
    }

    float Float(const std::string& field, const Json& j) const {
        if (!j.is_number()) Fail(field, "expected a number");
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            Fail(field, "expected a number within single precision");
        return static_cast<float>(value);
    }

    // A member of an enumeration, by number or by member name. With `anyNumber`, whole numbers outside the
    // enumeration are kept for the game to handle.
    template <class E>
    E Enum(const std::string& field, const Json& j, const std::vector<const char*>& names, bool anyNumber) const {
        std::string members;
        for (std::size_t i = 0; i < names.size(); ++i)
            members += (i ? ", " : "") + std::to_string(i) + " " + names[i];
        if (j.is_string()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) return static_cast<E>(i);
            Fail(field, "\"" + j.get<std::string>() + "\" is not a member (" + members + ")");
        }
        if (!j.is_number_integer()) Fail(field, "expected a member name or number (" + members + ")");
        if (anyNumber)
            return static_cast<E>(Int(field, j, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()));
        const bool huge = j.is_number_unsigned() &&
                          j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        const std::int64_t value = huge ? -1 : j.get<std::int64_t>();
        if (value < 0 || value >= static_cast<std::int64_t>(names.size()))
            Fail(field, j.dump() + " is not a member (" + members + ")");
        return static_cast<E>(value);
    }

    std::vector<engine::Sprite*> Sprites(const std::string& field, const Json& j) const {
        if (!j.is_array()) Fail(field, "expected a list of sprite asset paths");
        std::vector<engine::Sprite*> sprites;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = field + " entry " + std::to_string(i);
            if (!j[i].is_string()) Fail(where, "expected a sprite asset path");
            try {
                sprites.push_back(_store.Load<engine::Sprite>(j[i].get<std::string>()));
            } catch (const AssetError& e) {
                Fail(where, e.what());
            }
        }
        return sprites;
    }

private:
    engine::AssetStore& _store;
    std::string _file;
};

// "levels/level_01.json" for a file inside the assets folder, else the file as given.
std::string AssetName(const engine::AssetStore& store, const std::filesystem::path& file) {
    std::filesystem::path relative = file.lexically_normal().lexically_relative(store.Root());
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.generic_string();
}

}  // namespace

MemoryGameSettings::MemoryGameSettings(const Values& v)
    : _shuffleAlgorithm(v.shuffleAlgorithm),
      _alignLastRow(v.alignLastRow),
      _cardMode(v.cardMode),
      _amountOfCards(v.amountOfCards),
      _boardMode(v.boardMode),
      _cardsOnBoardLimit(v.cardsOnBoardLimit),
      _refillAtFoundPercentage(v.refillAtFoundPercentage),
      _cardAnimationSpeed(v.cardAnimationSpeed),
      _numberOfMoves(v.numberOfMoves),
      _maxTimer(v.maxTimer),
      _maxRow(v.maxRow),
      _maxCol(v.maxCol),
      _cardBacks(v.cardBacks),
      _cardSprites(v.cardSprites) {}

std::unique_ptr<MemoryGameSettings> MemoryGameSettings::LoadAsset(engine::AssetStore& store,
                                                                  const std::filesystem::path& file) {
    const std::string name = AssetName(store, file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(name + ": level definition file not found or unreadable");
    std::ostringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) throw AssetError(name + ": not valid JSON");
    return FromJson(store, json, name);
}

std::unique_ptr<MemoryGameSettings> MemoryGameSettings::FromJson(engine::AssetStore& store, const Json& json,
                                                                 const std::string& name) {
    if (!json.is_object()) throw AssetError(name + ": expected a JSON object of level definition fields");
    const FieldReader read(store, name);
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    auto settings = std::make_unique<MemoryGameSettings>();
    MemoryGameSettings& s = *settings;
    for (const auto& [key, value] : json.items()) {
        if (key == "_shuffleAlgorithm")
            s._shuffleAlgorithm = read.Enum<ShuffleAlgorithms>(
                key, value, {"FISHER_YATES", "KNUTHS_SHUFFLE", "ASSIGNED_VALUE"}, true);
        else if (key == "_alignLastRow")
            s._alignLastRow = read.Bool(key, value);
        else if (key == "_cardMode")
            s._cardMode = read.Enum<CardModes>(key, value, {"USE_CARDS_ONCE", "REUSE_CARDS"}, false);
        else if (key == "_amountOfCards")
            s._amountOfCards = read.Int(key, value, kMin, kMax);
        else if (key == "_boardMode")
            s._boardMode = read.Enum<BoardModes>(key, value, {"ALL_CARDS_ON_BOARD", "LIMIT_CARDS_ON_BOARD"}, false);
        else if (key == "_cardsOnBoardLimit")
            s._cardsOnBoardLimit = read.Int(key, value, kMin, kMax);
        else if (key == "_refillAtFoundPercentage")
            s._refillAtFoundPercentage = read.Int(key, value, 0, 100);
        else if (key == "_cardAnimationSpeed")
        {
            s._cardAnimationSpeed = read.Float(key, value);
            if (s._cardAnimationSpeed < 0) read.Fail(key, "expected a number of seconds, at least 0");
        }
        else if (key == "_numberOfMoves")
            s._numberOfMoves = read.Int(key, value, kMin, kMax);
        else if (key == "_maxTimer")
            s._maxTimer = read.Float(key, value);
        else if (key == "_maxRow")
            s._maxRow = read.Float(key, value);
        else if (key == "_maxCol")
            s._maxCol = read.Float(key, value);
        else if (key == "_cardBacks")
            s._cardBacks = read.Sprites(key, value);
        else if (key == "_cardSprites")
            s._cardSprites = read.Sprites(key, value);
        else
            read.Fail(key, "no such field");
    }
    return settings;
}

std::unique_ptr<IShuffleAlgorithm> MemoryGameSettings::GetAlgorithm() const {
    switch (_shuffleAlgorithm) {
        case ShuffleAlgorithms::ASSIGNED_VALUE:
            return std::make_unique<AssignedValueShuffleAlgorithm>();
        case ShuffleAlgorithms::KNUTHS_SHUFFLE:
            return std::make_unique<KnuthShuffleAlgorithm>();
        case ShuffleAlgorithms::FISHER_YATES:
            return std::make_unique<FisherYatesShuffleAlgorithm>();
    }
    engine::Log::Error(
        "[Tamsk] - [Pairplay] - [GameSettings] - ShuffleAlgorithm not recognised, using Fisher-Yates shuffle "
        "instead.");
    return std::make_unique<FisherYatesShuffleAlgorithm>();
}

int MemoryGameSettings::GetAmountOfCardsInGame() {
    if (_cardMode == CardModes::REUSE_CARDS) {
        if (_amountOfCards % 2 != 0) _amountOfCards -= 1;
        return _amountOfCards;
    }
    return 2 * static_cast<int>(_cardSprites.size());
}

int MemoryGameSettings::GetAmountOfCardsOnBoard() {
    const int n = GetAmountOfCardsInGame();
    int limit;
    switch (_boardMode) {
        case BoardModes::LIMIT_CARDS_ON_BOARD:
            if (_cardsOnBoardLimit < 4)
                _cardsOnBoardLimit = 4;
            else if (_cardsOnBoardLimit % 2 != 0)
                _cardsOnBoardLimit -= 1;
            limit = _cardsOnBoardLimit;
            break;
        case BoardModes::ALL_CARDS_ON_BOARD:
            limit = GetAmountOfCardsInGame();
            break;
        default:
            limit = 2 * static_cast<int>(_cardSprites.size());
            break;
    }
    return n < limit ? n : limit;
}

void MemoryGameSettings::Reset() {
    _shuffleAlgorithm = ShuffleAlgorithms::FISHER_YATES;
    _refillAtFoundPercentage = 100;
    _cardAnimationSpeed = 1;
    _cardMode = CardModes::USE_CARDS_ONCE;
    _amountOfCards = 10;
    _boardMode = BoardModes::ALL_CARDS_ON_BOARD;
    _cardsOnBoardLimit = 4;
    _alignLastRow = true;
    _cardBacks = {};
    _cardSprites = {};
}
