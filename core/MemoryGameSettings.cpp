// The level definition record: its values, the shuffle it deals with, the two card counts with their
// corrections, and the authoring tool's reset.
#include "core/MemoryGameSettings.h"

#include "engine/Log.h"

// Values go in unchecked: an odd count or a mode outside its enumeration stands as given until a
// count or the shuffle is read.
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

std::unique_ptr<IShuffleAlgorithm> MemoryGameSettings::GetAlgorithm() const {
    switch (_shuffleAlgorithm) {
        case ShuffleAlgorithms::ASSIGNED_VALUE: return std::make_unique<AssignedValueShuffleAlgorithm>();
        case ShuffleAlgorithms::KNUTHS_SHUFFLE: return std::make_unique<KnuthShuffleAlgorithm>();
        case ShuffleAlgorithms::FISHER_YATES: return std::make_unique<FisherYatesShuffleAlgorithm>();
    }
    // Reached by a number outside the enumeration, which the file loader keeps as written.
    engine::Log::Error(
        "[Tamsk] - [Pairplay] - [GameSettings] - ShuffleAlgorithm not recognised, using Fisher-Yates shuffle "
        "instead.");
    return std::make_unique<FisherYatesShuffleAlgorithm>();
}

int MemoryGameSettings::GetAmountOfCardsInGame() {
    if (_cardMode == CardModes::REUSE_CARDS) {
        // The test is against 0 because an odd negative count leaves -1: 11 becomes 10, -3 becomes
        // -4. A second read finds an even count and changes nothing.
        if (_amountOfCards % 2 != 0) _amountOfCards -= 1;
        return _amountOfCards;
    }
    return 2 * static_cast<int>(_cardSprites.size());
}

// Gives the smaller of the game's count and the mode's limit, both even, so cards can lie in
// pairs. With 20 cards a limit of 7 becomes 6 and gives 6; with 4 cards it gives 4.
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
        case BoardModes::ALL_CARDS_ON_BOARD: limit = GetAmountOfCardsInGame(); break;
        // An unknown mode still needs a limit: 40 reused cards with 8 faces give 16.
        default: limit = 2 * static_cast<int>(_cardSprites.size()); break;
    }
    return n < limit ? n : limit;
}

// These values repeat the header's initialisers, so a changed default must change in both. With no
// faces left, the game counts 0 cards.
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
