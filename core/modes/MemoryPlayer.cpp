// The memory player's choices: a remembered pair first, else an unseen card and, if its partner is
// remembered, the partner; else another unseen card.
#include "core/modes/MemoryPlayer.h"

#include <algorithm>
#include <vector>

// Plays from a bounded list of (card, pair) memories, oldest first. Saw adds to it for each card
// shown and Found removes a matched pair. BeginTurn must come before PickFirst, because it thins
// the list the choice is made from, and PickSecond needs the card PickFirst gave. A remembered
// card is checked against the Match before it is used, and without a usable one the choice is
// random.
MemoryPlayer::Strength MemoryPlayer::ComputerStrength(int level) {
    if (level <= 0) return {4, 0.35};
    if (level == 1) return {8, 0.15};
    return {12, 0.05};
}

void MemoryPlayer::Forget(BoardRules::Card card) {
    _memory.erase(std::remove_if(_memory.begin(), _memory.end(), [&](const auto& m) { return m.first == card; }),
                  _memory.end());
}

void MemoryPlayer::Saw(BoardRules::Card card, int pair) {
    // Dropping the old entry first keeps one entry per card and makes a card seen again the
    // latest. With room for 4, a fifth different card pushes out the oldest.
    Forget(card);
    if (_strength.remembered <= 0) return;
    _memory.emplace_back(card, pair);
    while (static_cast<int>(_memory.size()) > _strength.remembered) _memory.pop_front();
}

void MemoryPlayer::Found(BoardRules::Card first, BoardRules::Card second) {
    Forget(first);
    Forget(second);
}

void MemoryPlayer::BeginTurn() {
    std::deque<std::pair<BoardRules::Card, int>> kept;
    for (const auto& m : _memory)
        if (_random.NextDouble() >= _strength.forget) kept.push_back(m);
    _memory = std::move(kept);
}

BoardRules::Card MemoryPlayer::Remembers(const Match& match, int pair, BoardRules::Card except) const {
    for (const auto& [card, seen] : _memory)
        if (seen == pair && card != except && match.CanClick(card) && match.PairAt(card) == pair) return card;
    return BoardRules::kNone;
}

// A card in play it does not remember, at random; any card in play when it remembers them all.
BoardRules::Card MemoryPlayer::Unknown(const Match& match, BoardRules::Card except) {
    std::vector<BoardRules::Card> unknown, any;
    for (BoardRules::Card card : match.Rules().ActiveCards()) {
        if (card == except || !match.CanClick(card)) continue;
        any.push_back(card);
        const bool known = std::any_of(_memory.begin(), _memory.end(), [&](const auto& m) { return m.first == card; });
        if (!known) unknown.push_back(card);
    }
    const auto& from = unknown.empty() ? any : unknown;
    if (from.empty()) return BoardRules::kNone;
    return from[static_cast<std::size_t>(_random.Next(0, static_cast<int>(from.size())))];
}

BoardRules::Card MemoryPlayer::PickFirst(const Match& match) {
    // Only a card whose partner is remembered too is worth opening with; one known card alone is
    // left for PickSecond.
    for (const auto& [card, pair] : _memory)
        if (match.CanClick(card) && Remembers(match, pair, card) != BoardRules::kNone) return card;
    return Unknown(match, BoardRules::kNone);
}

BoardRules::Card MemoryPlayer::PickSecond(const Match& match, BoardRules::Card first) {
    const BoardRules::Card partner = Remembers(match, match.PairAt(first), first);
    return partner != BoardRules::kNone ? partner : Unknown(match, first);
}
