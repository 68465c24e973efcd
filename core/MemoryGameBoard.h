// The board of one level: builds the faces, lays out the grid, creates and deals the cards, resolves turns,
// refills a limited board and reports a cleared board or used-up moves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BoardRules.h"
#include "core/CardGrid.h"
#include "core/LevelSettings.h"
#include "core/MemoryGameCard.h"
#include "core/MemoryGameSettings.h"
#include "core/ports/SoundEffects.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

// The flow controller sets _levelSettings, subscribes to the three events and calls SetupGame at the start
// of every level and replay; the cards' clicks and comparisons reach the board through their events.
enum class Fala;

class MemoryGameBoard : public engine::Component {
public:
    static constexpr int kMaxCards = BoardRules::kMaxCards;

    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_grid", &MemoryGameBoard::_grid)
            .Field("_cardSpacing", &MemoryGameBoard::_cardSpacing)
            .Field("_cardTemplate", &MemoryGameBoard::_cardTemplate)
            .Field("_levelSettings", &MemoryGameBoard::_levelSettings);
        t.State("_cardsInGame", &MemoryGameBoard::_cardsInGame)
            .State("_cardsOnBoard",
                   [](const MemoryGameBoard& b) {
                       return engine::FieldCodec<std::vector<engine::Ref<MemoryGameCard>>>::Dump(b._cards.Cards());
                   })
            .State("_activeCards", &MemoryGameBoard::_activeCards)
            .State("_inactiveCards", &MemoryGameBoard::_inactiveCards)
            .State("counts",
                   [](const MemoryGameBoard& b) {
                       return engine::Json{{"cardsInGame", b._cardsInGame.size()},
                                           {"cardsOnBoard", b._cards.Cards().size()},
                                           {"activeCards", b._activeCards.size()},
                                           {"inactiveCards", b._inactiveCards.size()}};
                   })
            .State("_maxCardsInRow", &MemoryGameBoard::_maxCardsInRow)
            .State("_firstSelectedCard", &MemoryGameBoard::_firstSelectedCard)
            .State("comparing", [](const MemoryGameBoard& b) { return b._comparing; })
            .State("_activateAtMatchesFoundPercentage", &MemoryGameBoard::_activateAtMatchesFoundPercentage)
            .State("_cardAnimationSpeed", &MemoryGameBoard::_cardAnimationSpeed)
            .State("_audio", &MemoryGameBoard::_audio);
    }

    // A turn is being resolved: raised once per turn when the comparison delay ends, before the comparison.
    engine::Event<> CardsTurned;
    // The last pair was found; the level's completion flag is already set.
    engine::Event<> AllCardsMatched;
    // A turn left the move count at 0 or below with cards still in play; the cards in play are locked.
    engine::Event<> AllMovesUsed;
    // A comparison that can end the game (DecidingComparison) begins, or its delay ends, before CardsTurned.
    engine::Event<> DecidingComparisonChanged;

    // Level progression and the moves label; set by the flow controller (or the scene) before every deal.
    engine::Ref<LevelSettings> _levelSettings;
    // The sound controller, taken at every deal; none plays no sound.
    engine::Ref<SoundEffects> _audio;

    // Deals a new board for `settings`, replacing every card of the previous one. The move count carries over:
    // the flow sets the game's budget just before.
    void SetupGame(MemoryGameSettings* settings);
    // The move count, which the board's rules spend and refund; the level settings' label shows it. Without
    // level settings no moves are counted.
    int Moves() const { return _rules.Moves(); }
    void SetMoves(int moves);
    void AddMoves(int moves);
    // Writes the board's counts to the log; true while at least one card is in play.
    bool CheckBoard();

    // The cards of the current board in creation order (= grid order), for automation and tests.
    int CardCount() const { return _cards.Count(); }
    MemoryGameCard* CardAt(int index) const { return _cards.At(index); }
    const CardGrid& Cards() const { return _cards; }
    int MaxCardsInRow() const { return _maxCardsInRow; }
    const std::vector<engine::Sprite*>& CardsInGame() const { return _cardsInGame; }
    const std::vector<engine::Ref<MemoryGameCard>>& ActiveCards() const { return _activeCards; }
    const std::vector<engine::Ref<MemoryGameCard>>& InactiveCards() const { return _inactiveCards; }
    MemoryGameCard* FirstSelectedCard() const { return _firstSelectedCard; }
    // True from a turn's second click until its comparison runs.
    bool Comparing() const { return _comparing; }
    // Comparing, and the comparison can end the game: it finds the last pair or spends the last move.
    bool DecidingComparison() const;
    engine::GridLayout* Grid() const { return _grid; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Capped(int amountOfCards) const;
    void ClearCards();
    void CreateCards(int amountOfCards, const std::vector<engine::Sprite*>& cardSprites);
    void SetupGrid(int numberOfCards, float maxRow, float maxCol);
    void CreateBoardCards(int amountOfCardsOnBoard, const std::vector<engine::Sprite*>& backSprites);
    void AlignLastRowCards(const std::vector<engine::Sprite*>& backSprites);
    void PlaceLastRow();
    // After the canvas changed size (a phone turned): the dealt cards fitted again to the board's rectangle.
    void FitToBoard();
    void ActivateCards();
    void ShowDeal(const BoardRules::Deal& deal);

    void OnCardClicked(MemoryGameCard* clickedCard);
    void RemoveMatchedCards(MemoryGameCard* card1, MemoryGameCard* card2);
    void FlipMatchedCards(MemoryGameCard* card1, MemoryGameCard* card2);  // despite its name: a mismatch
    void CompareCards(const engine::Ref<MemoryGameCard>& second);
    void ShowMoves();
    // A new game's rules, keeping the move count and counting it only with level settings.
    void UseRules(BoardRules rules);
    void EndTurn(const BoardRules::Turn& turn);
    void AnnounceTurn(Fala result);
    bool CheckIfHasMoves(const BoardRules::Turn& turn);  // true when it has none: the game is lost
    void LockCards(bool lockCards);

    void AttachHandlers(MemoryGameCard& card);
    void DetachHandlers(MemoryGameCard& card);
    // Copies the rules' lists into the card lists below, which the dump and the tests read.
    void ShowRules();
    engine::Sprite* FaceSprite(BoardRules::Face face) const;

    engine::Ref<engine::GridLayout> _grid;      // parent of the cards; its rectangle is the board's area
    float _cardSpacing = 0.1f;                  // fraction of the board kept as margin and of a cell as gap
    engine::Ref<MemoryGameCard> _cardTemplate;  // copied for every card
    std::string _definition;                    // the dealt definition's file, for information lines
    // The grid as dealt, to fit it again to a new rectangle: cards, layout factors, the last row centred,
    // and the size it was fitted to.
    struct Fit {
        int cards = 0;
        float maxRow = 0, maxCol = 0;
        bool alignLastRow = false;
        engine::Vec2 size{};
    } _fit;
    BoardRules _rules;                          // faces, cards in play and waiting, the turn, moves, the end
    std::vector<engine::Sprite*> _faces;        // the level's face sprites; face f of the rules is _faces[f]
    std::vector<engine::Sprite*> _cardsInGame;  // the rules' faces not yet dealt, as sprites
    CardGrid _cards;                            // every card of this board, creation order
    std::vector<engine::Ref<MemoryGameCard>> _activeCards;    // the rules' cards in play
    std::vector<engine::Ref<MemoryGameCard>> _inactiveCards;  // the rules' waiting cards, in order
    std::unique_ptr<IShuffleAlgorithm> _shuffleAlgorithm;     // the level's shuffle, one per deal
    int _maxCardsInRow = 0;                          // column count of the candidate that ended the layout search
    engine::Ref<MemoryGameCard> _firstSelectedCard;  // the rules' first card of the current turn, or none
    int _activateAtMatchesFoundPercentage = 100;     // percent of the board waiting that triggers a refill
    float _cardAnimationSpeed = 0;                   // despite "speed", seconds per turn, fade and comparison delay
    engine::RoutineId _compareRoutine;               // the comparison waiting, if any
    bool _comparing = false;                         // a second card is up and the comparison waits
};
