// The level definition: which faces and backs a level uses, how many cards it deals and lays out, which shuffle
// deals them and the move budget. One JSON file per definition under assets/levels/, loaded as an asset.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Shuffle.h"
#include "engine/Assets.h"
#include "engine/Reflection.h"

enum class ShuffleAlgorithms : std::int32_t {
    FISHER_YATES = 0,    // "Modern Fisher-Yates Shuffle"
    KNUTHS_SHUFFLE = 1,  // "Knuth's Shuffle"
    ASSIGNED_VALUE = 2,  // "Random assigned values"
};

enum class CardModes : std::int32_t {
    USE_CARDS_ONCE = 0,  // "Use cards once.": every face is dealt as exactly one pair
    REUSE_CARDS = 1,     // "Reuse cards.": _amountOfCards cards, the faces taken in turn
};

enum class BoardModes : std::int32_t {
    ALL_CARDS_ON_BOARD = 0,    // "All cards on board."
    LIMIT_CARDS_ON_BOARD = 1,  // "Limited amount of cards on board": the rest refill the board
};

// Read by the board at every deal (faces, backs, counts, layout factors, refill threshold, shuffle) and by the
// flow controller at every game start (move budget). Shared and never copied: LevelSettings lists the
// definitions by asset path, and the same path is the same record. The two card counts correct an odd or too
// small count inside the record at their first read; nothing is written back to the file.
class MemoryGameSettings : public engine::Asset {
public:
    // The authored values, for definitions built in code (tests, tools). A default one is a new record.
    struct Values {
        ShuffleAlgorithms shuffleAlgorithm = ShuffleAlgorithms::FISHER_YATES;
        bool alignLastRow = true;
        CardModes cardMode = CardModes::USE_CARDS_ONCE;
        std::int32_t amountOfCards = 10;
        BoardModes boardMode = BoardModes::ALL_CARDS_ON_BOARD;
        std::int32_t cardsOnBoardLimit = 4;
        std::int32_t refillAtFoundPercentage = 100;
        float cardAnimationSpeed = 1;
        std::int32_t numberOfMoves = 0;
        float maxTimer = 0;
        float maxRow = 0;
        float maxCol = 0;
        std::vector<engine::Sprite*> cardBacks = {};
        std::vector<engine::Sprite*> cardSprites = {};
    };

    MemoryGameSettings() = default;
    explicit MemoryGameSettings(const Values& values);

    // A value of a definition file that the game cannot use as written: the field ("_cardMode", or
    // "_cardSprites entry 2"), what is wrong, and what the game does instead.
    struct Problem {
        std::string field;
        std::string problem;
        std::string instead;
        // "levels/level_19.json: _cardMode: 2 is not a member (0 USE_CARDS_ONCE, 1 REUSE_CARDS)"
        std::string Text(const std::string& file) const;
    };

    // The asset store's loader: reads the JSON file (keys are the field names, faces and backs are sprite asset
    // paths) leniently, as the game plays it: a missing key keeps the new record's value; a value of the wrong
    // type or beyond 32 bits keeps it too; an unknown key is ignored; a sprite that does not load is left out
    // of its list; a card mode other than REUSE_CARDS counts as USE_CARDS_ONCE; a board mode, a shuffle, a refill
    // percentage or an animation time outside its range is kept for the readers to handle. Each of these writes
    // one information line naming the file and the field. A file that is missing, unreadable, not JSON or not
    // a JSON object throws engine::AssetError naming the file.
    static std::unique_ptr<MemoryGameSettings> LoadAsset(engine::AssetStore& store, const std::filesystem::path& file);
    // The same reading for a JSON object already parsed; `name` stands for the file in messages. The problems
    // are added to `problems` instead of the log.
    static std::unique_ptr<MemoryGameSettings> FromJson(engine::AssetStore& store, const engine::Json& json,
                                                        const std::string& name, std::vector<Problem>& problems);
    // The designer's strict reading of the definition at an asset path: every problem the lenient reading
    // passes over, and a file that cannot be read at all, as "file: field: problem" lines; none for a sound file.
    // Nothing is added to the store but the sprites.
    static std::vector<std::string> Check(engine::AssetStore& store, const std::string& path);

    // A new shuffle object at every read; a shuffle value outside ShuffleAlgorithms logs an error line and
    // gives Fisher-Yates.
    std::unique_ptr<IShuffleAlgorithm> ShuffleAlgorithm() const { return GetAlgorithm(); }
    ShuffleAlgorithms ShuffleChoice() const { return _shuffleAlgorithm; }
    CardModes CardMode() const { return _cardMode; }
    BoardModes BoardMode() const { return _boardMode; }
    bool AlignLastRow() const { return _alignLastRow; }
    int RefillAtFoundPercentage() const { return _refillAtFoundPercentage; }
    float CardAnimationSpeed() const { return _cardAnimationSpeed; }
    int NumberOfMoves() const { return _numberOfMoves; }
    float MaxTimer() const { return _maxTimer; }
    float MaxRow() const { return _maxRow; }
    float MaxCol() const { return _maxCol; }
    // Cards dealt in the whole game; in REUSE_CARDS mode an odd _amountOfCards is lowered by one, in the record.
    int AmountOfCardsInGame() { return GetAmountOfCardsInGame(); }
    // Cards on the board at once; in LIMIT_CARDS_ON_BOARD mode a limit below 4 is raised to 4 and an odd one
    // lowered by one, in the record.
    int AmountOfCardsOnBoard() { return GetAmountOfCardsOnBoard(); }
    // Views of the lists themselves, not copies.
    const std::vector<engine::Sprite*>& CardBacks() const { return _cardBacks; }
    const std::vector<engine::Sprite*>& CardSprites() const { return _cardSprites; }

    // The authoring tool's reset: every field back to the new record's value except _numberOfMoves,
    // _maxTimer, _maxRow and _maxCol, and new empty lists of backs and faces.
    void Reset();

    // For tests of the corrections: the two counts as they stand in the record.
    int StoredAmountOfCards() const { return _amountOfCards; }
    int StoredCardsOnBoardLimit() const { return _cardsOnBoardLimit; }

private:
    std::unique_ptr<IShuffleAlgorithm> GetAlgorithm() const;
    int GetAmountOfCardsInGame();
    int GetAmountOfCardsOnBoard();

    ShuffleAlgorithms _shuffleAlgorithm = ShuffleAlgorithms::FISHER_YATES;  // which shuffle deals the faces
    bool _alignLastRow = true;                                              // the board centres an incomplete last row
    CardModes _cardMode = CardModes::USE_CARDS_ONCE;                        // how the cards in the game are counted
    std::int32_t _amountOfCards = 10;                        // cards in the game; read in REUSE_CARDS mode only
    BoardModes _boardMode = BoardModes::ALL_CARDS_ON_BOARD;  // how the cards on the board are counted
    std::int32_t _cardsOnBoardLimit = 4;                     // cards on the board at once; LIMIT_CARDS_ON_BOARD only
    std::int32_t _refillAtFoundPercentage = 100;  // percent of the board's cards found before a refill, 0..100
    float _cardAnimationSpeed = 1;                // seconds; authored, but the board takes its time from LevelSettings
    std::int32_t _numberOfMoves = 0;              // the level's move budget, copied at every game start
    float _maxTimer = 0;                          // seconds; authored, read by nothing
    float _maxRow = 0;                            // layout factor of the board's grid (rows); 1 in every shipped level
    float _maxCol = 0;                          // layout factor of the board's grid (columns); 1 in every shipped level
    std::vector<engine::Sprite*> _cardBacks;    // backs, cycled along rows; owned by the asset store
    std::vector<engine::Sprite*> _cardSprites;  // faces, one per kind of pair; owned by the asset store
};
