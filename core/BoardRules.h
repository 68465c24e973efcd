// The rules of one board as plain values: the faces still to deal, the cards in play and waiting, the first
// card of a turn, the move budget and the end of the game. No scene, no sound, no timing.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/Shuffle.h"

// MemoryGameBoard runs its turns on one of these and shows what it decides; the balance tool plays whole games
// on it without a scene. Cards are numbered in creation order (the grid order) from 0; a face is a number, and
// two cards match when their faces are the same number.
class BoardRules {
public:
    using Card = int;
    using Face = int;
    static constexpr int kNone = -1;
    // The most cards a board deals in one game; a definition that asks for more deals the first ones, so that
    // an authoring slip cannot exhaust memory. The board's layout still reads at this size.
    static constexpr int kMaxCards = 400;

    enum class Outcome { Playing, Won, Lost };
    enum class Click { Refused, First, Second };

    // The face numbers of a list of face pictures: the index of each picture's first entry, so that two entries
    // of one picture are one face.
    template <class T>
    static std::vector<Face> Kinds(const std::vector<T>& pictures) {
        std::vector<Face> kinds;
        kinds.reserve(pictures.size());
        for (const T& picture : pictures)
            kinds.push_back(static_cast<Face>(std::find(pictures.begin(), pictures.end(), picture) - pictures.begin()));
        return kinds;
    }
    // The faces of a game of `amountOfCards` cards: pair i shows kinds[i mod m], its two entries side by side.
    // No faces with fewer than 2 cards or no kinds.
    static std::vector<Face> FacesInGame(int amountOfCards, const std::vector<Face>& kinds);
    // The faces of a game of `amountOfCards` cards from a card set of `pairs` pairs whose pair p shows faces
    // 2p and 2p + 1: game pair i is the set's pair i mod pairs. Match with MatchByPair(PairsOfTwoFaces(pairs)).
    static std::vector<Face> FacesOfPairs(int amountOfCards, int pairs);
    // The pair of each face 0 .. 2 * pairs - 1 for FacesOfPairs: face f belongs to pair f / 2.
    static std::vector<int> PairsOfTwoFaces(int pairs);

    // The cards of a deal: those that received a face, then those that waited and found none left (out of play).
    struct Deal {
        std::vector<Card> dealt;
        std::vector<Card> leftOut;
    };

    // What a resolved turn did, for the board to show it.
    struct Turn {
        bool match = false;
        bool refunded = false;     // a found pair gave its move back
        bool refilled = false;     // the waiting cards were dealt the next faces
        Deal refill;               // the refill's cards
        bool movesUsedUp = false;  // the count is at 0 or below (the board then reports its counts)
        Outcome outcome = Outcome::Playing;
    };

    BoardRules() = default;
    // A game with `cardsInGame` to deal, front first. `refillAtFoundPercentage`: percent of the cards on the
    // board that must wait before a match refills it (at most all of them). `foundPairsFree`: a match gives
    // its move back. `shuffle` (kept by the caller while the board is played; none deals in order) places the
    // faces of every deal.
    BoardRules(std::vector<Face> cardsInGame, int refillAtFoundPercentage, bool foundPairsFree,
               IShuffleAlgorithm* shuffle);

    // Puts `cardsOnBoard` new cards on the board, numbered 0 .., all waiting for a face.
    void CreateBoardCards(int cardsOnBoard);
    // Deals the next faces to the waiting cards, in the order they began to wait, shuffled among them; waiting
    // cards beyond the faces left leave the waiting list with no face.
    Deal ActivateCards();

    // The move budget. Without a budget (CountMoves false) no game is lost. Counts saturate at int's ends.
    void SetMoves(int moves) {
        _moves = moves;
        _countMoves = true;
    }
    void AddMoves(int moves);
    void CountMoves(bool count) { _countMoves = count; }
    int Moves() const { return _moves; }

    // Two cards match when their faces belong to the same pair. Until this is called a face is its own pair
    // (equal faces match); a card set whose pairs show two different faces ("3 + 4" and "7") gives each face's
    // pair here. A face beyond the list is its own pair.
    void MatchByPair(std::vector<int> pairOfFace) { _pairOf = std::move(pairOfFace); }
    int PairOf(Face face) const;

    // A card takes a click while the game runs, it is in play, no comparison waits and it is not the first card.
    bool CanClick(Card card) const;
    // The first accepted click selects a card; the second locks the board until ResolveTurn.
    Click ClickCard(Card card);
    // Whether the two cards of the waiting comparison show faces of the same pair.
    bool Matches() const;
    // Whether resolving the waiting comparison can end the game, spending from a budget of `moves` (none:
    // moves are not counted): it finds the last pair, or it leaves no move.
    bool ComparisonCanEnd(std::optional<int> moves) const;
    // Resolves the waiting comparison: one move spent, a match sends both cards to wait, refills at the
    // threshold and may clear the board; then an empty budget with cards in play loses.
    Turn ResolveTurn(bool match);
    // The waiting comparison is dropped unresolved: the selection goes, the board stays locked.
    void CancelTurn();

    Outcome GetOutcome() const { return _outcome; }
    bool Comparing() const { return _second != kNone; }
    Card FirstSelected() const { return _first; }
    Card SecondSelected() const { return _second; }
    int CardsOnBoard() const { return static_cast<int>(_face.size()); }
    // The face a card was last dealt, kNone before its first.
    Face FaceOf(Card card) const { return _face[static_cast<std::size_t>(card)]; }
    const std::vector<Face>& CardsInGame() const { return _cardsInGame; }
    // The cards in play in the order they were dealt.
    const std::vector<Card>& ActiveCards() const {
        if (_leftSince > 0) CloseGaps();
        return _activeCards;
    }
    int CardsInPlay() const { return static_cast<int>(_activeCards.size()) - _leftSince; }
    const std::vector<Card>& InactiveCards() const { return _inactiveCards; }

private:
    bool InPlay(Card card) const {
        return card >= 0 && card < CardsOnBoard() && _activeAt[static_cast<std::size_t>(card)] != kNone;
    }
    void MoveToWaiting(Card card);
    // Takes out the places of the cards that left play, keeping the others' order.
    void CloseGaps() const;

    IShuffleAlgorithm* _shuffle = nullptr;  // the level's shuffle for this deal and its refills
    std::vector<Face> _cardsInGame;         // faces not yet dealt, pairs adjacent, in dealing order
    std::vector<int> _pairOf;               // per face, its pair; empty: every face is its own
    std::vector<Face> _face;                // per card, the face last dealt to it
    // In play: dealt a face and not yet found, in dealing order. A card leaving play leaves a gap (kNone)
    // until the list is next looked at, so that a found pair costs the same on any board.
    mutable std::vector<Card> _activeCards;
    mutable std::vector<int> _activeAt;  // per card, its place in _activeCards; kNone out of play
    mutable int _leftSince = 0;          // the gaps in _activeCards
    std::vector<Card> _inactiveCards;    // waiting for a face, in the order they began to
    int _percentage = 100;               // the refill percentage
    int _threshold = 0;                  // waiting cards at which a match refills the board
    bool _foundPairsFree = false;
    int _moves = 0;
    bool _countMoves = false;
    Card _first = kNone, _second = kNone;
    bool _locked = false;  // from a second click until the turn resolves with the game going on
    Outcome _outcome = Outcome::Playing;
};
