// The board's rules step by step: the faces of a game, the deal and the refill, a click, and a turn resolved
// as a match or a mismatch with its move and the end of the game.
#include "core/BoardRules.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Math.h"

std::vector<BoardRules::Face> BoardRules::FacesInGame(int amountOfCards, const std::vector<Face>& kinds) {
    std::vector<Face> faces;
    const int pairs = amountOfCards / 2;
    if (pairs <= 0 || kinds.empty()) return faces;
    faces.reserve(static_cast<std::size_t>(pairs) * 2);
    for (int i = 0; i < pairs; ++i) {
        const Face face = kinds[static_cast<std::size_t>(i) % kinds.size()];
        faces.push_back(face);
        faces.push_back(face);
    }
    return faces;
}

std::vector<BoardRules::Face> BoardRules::FacesOfPairs(int amountOfCards, int pairs) {
    std::vector<Face> faces;
    const int inGame = amountOfCards / 2;
    if (inGame <= 0 || pairs <= 0) return faces;
    faces.reserve(static_cast<std::size_t>(inGame) * 2);
    for (int i = 0; i < inGame; ++i) {
        faces.push_back(2 * (i % pairs));
        faces.push_back(2 * (i % pairs) + 1);
    }
    return faces;
}

std::vector<int> BoardRules::PairsOfTwoFaces(int pairs) {
    std::vector<int> pairOf;
    for (int face = 0; face < 2 * std::max(pairs, 0); ++face) pairOf.push_back(face / 2);
    return pairOf;
}

BoardRules::BoardRules(std::vector<Face> cardsInGame, int refillAtFoundPercentage, bool foundPairsFree,
                       IShuffleAlgorithm* shuffle)
    : _shuffle(shuffle),
      _cardsInGame(std::move(cardsInGame)),
      _percentage(refillAtFoundPercentage),
      _foundPairsFree(foundPairsFree) {}

// ---------------------------------------------------------------- the deal and the refill

void BoardRules::CreateBoardCards(int cardsOnBoard) {
    const int n = std::max(cardsOnBoard, 0);
    _face.assign(static_cast<std::size_t>(n), kNone);
    _activeAt.assign(static_cast<std::size_t>(n), kNone);
    _activeCards.clear();
    _leftSince = 0;
    _inactiveCards.clear();
    for (Card card = 0; card < n; ++card) _inactiveCards.push_back(card);
    // Above 100 % the threshold could never be reached and an emptied board would wait for ever.
    const std::int64_t threshold = std::int64_t{_percentage} * n / 100;
    _threshold = static_cast<int>(std::min<std::int64_t>(threshold, n));
}

BoardRules::Deal BoardRules::ActivateCards() {
    // The next k faces from the front, k being the cards that wait; only their places are shuffled.
    const std::size_t k = _inactiveCards.size();
    const bool partial = k < _cardsInGame.size();
    std::vector<Face> faces(_cardsInGame.begin(),
                            partial ? _cardsInGame.begin() + static_cast<std::ptrdiff_t>(k) : _cardsInGame.end());
    if (_shuffle) _shuffle->Shuffle(faces);
    Deal deal;
    for (std::size_t i = 0; i < k; ++i) {
        const Card card = _inactiveCards[i];
        if (i < faces.size()) {
            _face[static_cast<std::size_t>(card)] = faces[i];
            _activeAt[static_cast<std::size_t>(card)] = static_cast<int>(_activeCards.size());
            _activeCards.push_back(card);
            deal.dealt.push_back(card);
        } else {
            // No face left for this card: it stays out of play.
            deal.leftOut.push_back(card);
        }
    }
    _cardsInGame.erase(_cardsInGame.begin(), _cardsInGame.begin() + static_cast<std::ptrdiff_t>(faces.size()));
    _inactiveCards.clear();
    return deal;
}

// ---------------------------------------------------------------- the moves

void BoardRules::AddMoves(int moves) { _moves = engine::SaturatingAdd(_moves, moves); }

// ---------------------------------------------------------------- a turn

bool BoardRules::CanClick(Card card) const {
    return _outcome == Outcome::Playing && !_locked && card != _first && InPlay(card);
}

BoardRules::Click BoardRules::ClickCard(Card card) {
    if (!CanClick(card)) return Click::Refused;
    if (_first == kNone) {
        _first = card;
        return Click::First;
    }
    _second = card;
    _locked = true;
    return Click::Second;
}

int BoardRules::PairOf(Face face) const {
    if (face < 0 || face >= static_cast<Face>(_pairOf.size())) return face;
    return _pairOf[static_cast<std::size_t>(face)];
}

bool BoardRules::Matches() const {
    return Comparing() && _first != kNone && PairOf(FaceOf(_first)) == PairOf(FaceOf(_second));
}

void BoardRules::MoveToWaiting(Card card) {
    int& at = _activeAt[static_cast<std::size_t>(card)];
    if (at != kNone) {
        _activeCards[static_cast<std::size_t>(at)] = kNone;
        at = kNone;
        ++_leftSince;
    }
    _inactiveCards.push_back(card);
}

void BoardRules::CloseGaps() const {
    std::size_t kept = 0;
    for (const Card card : _activeCards) {
        if (card == kNone) continue;
        _activeAt[static_cast<std::size_t>(card)] = static_cast<int>(kept);
        _activeCards[kept++] = card;
    }
    _activeCards.resize(kept);
    _leftSince = 0;
}

bool BoardRules::ComparisonCanEnd(std::optional<int> moves) const {
    if (!Comparing()) return false;
    const bool match = Matches();
    if (match && _cardsInGame.empty() && CardsInPlay() == 2) return true;
    if (!moves) return false;
    const long long left = static_cast<long long>(*moves) - 1 + (match && _foundPairsFree ? 1 : 0);
    return left <= 0;
}

BoardRules::Turn BoardRules::ResolveTurn(bool match) {
    Turn turn;
    turn.match = match;
    const Card first = _first, second = _second;
    _first = _second = kNone;
    // Every compared pair spends one move.
    AddMoves(-1);
    if (match) {
        // Both cards wait for a face in the order they were found; a found pair may be free.
        MoveToWaiting(first);
        MoveToWaiting(second);
        if (_foundPairsFree) {
            AddMoves(1);
            turn.refunded = true;
        }
        // Nothing left to deal and nothing in play: the board is cleared, whatever the count.
        if (_cardsInGame.empty() && CardsInPlay() == 0) {
            _outcome = turn.outcome = Outcome::Won;
            return turn;
        }
        // Enough cards wait: deal them the next faces.
        if (static_cast<int>(_inactiveCards.size()) >= _threshold) {
            turn.refilled = true;
            turn.refill = ActivateCards();
        }
    }
    // Used-up moves lose while cards are in play, the cards just dealt among them.
    turn.movesUsedUp = _countMoves && _moves <= 0;
    if (turn.movesUsedUp && CardsInPlay() > 0) {
        _outcome = turn.outcome = Outcome::Lost;
        return turn;
    }
    _locked = false;
    return turn;
}

void BoardRules::CancelTurn() { _first = _second = kNone; }
