// The board's turns: a click turns a card, the second card of a turn starts the comparison delay, and the match
// or mismatch that the cards report is resolved by the board's rules and shown.
#include "core/MemoryGameBoard.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/Spoken.h"
#include "engine/Log.h"

namespace {

// A duration in seconds given in single precision, as the decimal it was written as (0.4f waits 0.4 s, not
// 0.4000000059604645 s, which would round up to one frame more).
double DecimalSeconds(float seconds) {
    // The fewest significant digits that read back as the same float (what std::to_chars writes; the web
    // build's standard library has no floating-point to_chars).
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(seconds));
        if (std::strtof(text, nullptr) == seconds) break;
    }
    return std::strtod(text, nullptr);
}

}  // namespace

void MemoryGameBoard::OnCardClicked(MemoryGameCard* clickedCard) {
    const BoardRules::Click click = _rules.ClickCard(_cards.IndexOf(clickedCard));
    if (click == BoardRules::Click::Refused) return;
    CardGrid::TurnUp(*clickedCard, _cardAnimationSpeed, _audio);
    Announce(GetEngine(), CardFaceName(*clickedCard));
    ShowRules();
    if (click == BoardRules::Click::First) {
        clickedCard->canClick = false;
        return;
    }
    LockCards(true);
    _comparing = true;
    if (DecidingComparison()) DecidingComparisonChanged.Raise();
    const double delay = _cardAnimationSpeed == 0 ? 0.5 : DecimalSeconds(_cardAnimationSpeed);
    _compareRoutine = StartRoutine(CardGrid::CompareAfter(
        delay, [this, second = engine::Ref<MemoryGameCard>(clickedCard)] { CompareCards(second); }));
}

bool MemoryGameBoard::DecidingComparison() const {
    if (!_comparing) return false;
    return _rules.ComparisonCanEnd(_levelSettings ? std::optional(_levelSettings->GetNumberOfMoves()) : std::nullopt);
}

void MemoryGameBoard::CompareCards(const engine::Ref<MemoryGameCard>& second) {
    const bool deciding = DecidingComparison();
    _comparing = false;
    if (deciding) DecidingComparisonChanged.Raise();
    CardsTurned.Raise();
    // The rules decide the match from the two faces; the card raises the event that resolves the turn.
    if (MemoryGameCard* first = _firstSelectedCard.Get(); first && second)
        first->CompairToCard(second.Get(), _rules.Matches());
    // A comparison no handler resolved (the board was disabled meanwhile) leaves no selection behind.
    if (_rules.Comparing()) _rules.CancelTurn();
    _firstSelectedCard = nullptr;
}

void MemoryGameBoard::SetMoves(int moves) {
    _rules.SetMoves(moves);
    ShowMoves();
}

void MemoryGameBoard::AddMoves(int moves) {
    _rules.AddMoves(moves);
    ShowMoves();
}

void MemoryGameBoard::ShowMoves() {
    if (_levelSettings) _levelSettings->SetNumberOfMoves(_rules.Moves());
}

void MemoryGameBoard::RemoveMatchedCards(MemoryGameCard* card1, MemoryGameCard* card2) {
    // The rules spend the move and give it back when found pairs are free; the counter shows the result.
    const BoardRules::Turn turn = _rules.ResolveTurn(true);
    ShowMoves();
    CardGrid::ShowMatch(*card1, *card2, _cardAnimationSpeed, _audio);
    AnnounceTurn(Fala::Par);
    if (turn.outcome == BoardRules::Outcome::Won) {
        ShowRules();
        if (_levelSettings) _levelSettings->SetConcluido(true);
        AllCardsMatched.Raise();
        return;
    }
    if (turn.refilled) ShowDeal(turn.refill);
    EndTurn(turn);
}

// Despite its name (which the card's BadMatch handlers have always had), this resolves a mismatch: the two
// cards turn back face down.
void MemoryGameBoard::FlipMatchedCards(MemoryGameCard* card1, MemoryGameCard* card2) {
    const BoardRules::Turn turn = _rules.ResolveTurn(false);
    ShowMoves();
    CardGrid::ShowMismatch(*card1, *card2, _cardAnimationSpeed, _audio);
    AnnounceTurn(Fala::NaoPar);
    EndTurn(turn);
}

// A compared pair's result and, in a level, the moves left after it.
void MemoryGameBoard::AnnounceTurn(Fala result) {
    std::string text = Say(GetEngine(), result);
    if (_levelSettings) text += ". " + Say(GetEngine(), Fala::JogadasRestam, _levelSettings->GetNumberOfMoves());
    Announce(GetEngine(), std::move(text));
}

// After a resolved turn that did not clear the board: used-up moves with cards in play end it as lost, else
// every card in play takes clicks again.
void MemoryGameBoard::EndTurn(const BoardRules::Turn& turn) {
    ShowRules();
    if (!CheckIfHasMoves(turn)) LockCards(false);
}

// Despite its name, true when the moves are used up with cards in play: the game is lost.
bool MemoryGameBoard::CheckIfHasMoves(const BoardRules::Turn& turn) {
    if (!turn.movesUsedUp) return false;
    CheckBoard();
    if (turn.outcome != BoardRules::Outcome::Lost) return false;
    LockCards(true);
    _levelSettings->SetConcluido(false);
    AllMovesUsed.Raise();
    return true;
}

bool MemoryGameBoard::CheckBoard() {
    engine::Log::Info("Active cards " + std::to_string(_activeCards.size()) + "\nCards in game " +
                      std::to_string(_cardsInGame.size()) + "\nCards on board " + std::to_string(_cards.Count()) +
                      "\nInactive cards " + std::to_string(_inactiveCards.size()));
    return !_activeCards.empty();
}

void MemoryGameBoard::LockCards(bool lockCards) {
    for (auto& card : _activeCards)
        if (card) card->canClick = !lockCards;
}
