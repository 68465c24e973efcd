// A match's turns: the comparison resolved by the board's rules, the score and the turn passed on at a miss.
#include "core/modes/Match.h"

#include <algorithm>

// At least one score exists even for `players` below 1, which Winner and the turn arithmetic need.
Match::Match(int cards, int pairs, int players, IShuffleAlgorithm* shuffle, int budget)
    : _rules(BoardRules::FacesOfPairs(cards, pairs), 100, false, shuffle),
      _scores(static_cast<std::size_t>(std::max(players, 1)), 0),
      _budget(std::max(budget, 0)) {
    _rules.MatchByPair(BoardRules::PairsOfTwoFaces(pairs));
    if (_budget > 0)
        _rules.SetMoves(_budget);
    else
        _rules.CountMoves(false);
    // The size comes from the rules' own cards, as `cards` may have been rounded down to pairs.
    _rules.CreateBoardCards(static_cast<int>(_rules.CardsInGame().size()));
    _rules.ActivateCards();
}

int Match::PairAt(BoardRules::Card card) const {
    if (card < 0 || card >= _rules.CardsOnBoard()) return BoardRules::kNone;
    const BoardRules::Face face = _rules.FaceOf(card);
    return face == BoardRules::kNone ? BoardRules::kNone : _rules.PairOf(face);
}

Match::Resolved Match::Resolve() {
    Resolved resolved;
    // Taken before the turn can pass, so it names who played. Without a waiting comparison nothing
    // changes.
    resolved.player = _current;
    if (!_rules.Comparing()) return resolved;
    resolved.match = _rules.Matches();
    _rules.ResolveTurn(resolved.match);
    if (resolved.match) {
        ++_scores[static_cast<std::size_t>(_current)];
    } else if (Players() > 1) {
        // With two players the turn goes 0, 1, 0; a lone player's misses leave Turns() at 1.
        _current = (_current + 1) % Players();
        ++_turns;
    }
    // Read after the turn is resolved; also true when the budget ran out.
    resolved.over = Over();
    return resolved;
}

int Match::Winner() const {
    if (!Over() || Lost()) return kNoWinner;
    const auto best = std::max_element(_scores.begin(), _scores.end());
    // Scores of 3 and 3 are a draw.
    if (std::count(_scores.begin(), _scores.end(), *best) > 1) return kNoWinner;
    return static_cast<int>(best - _scores.begin());
}
