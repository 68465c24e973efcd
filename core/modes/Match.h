// One game of free play, two players or against the computer on the board's rules: whose turn it is, the
// scores, the moves and the winner. No scene and no timing.
#pragma once

#include <vector>

#include "core/BoardRules.h"

// The ways to play. Levels is the game of levels, budgets and ads; the others play a card set on one board.
// Daily is the day's one deal, reached from its own menu button, not from the mode choice.
enum class GameMode : int { Levels = 0, FreePlay = 1, TwoPlayers = 2, Computer = 3, Daily = 4 };

// A board of `cards` cards (rounded down to pairs) from a set of `pairs` pairs, all on the board, matched by
// pair, with no budget unless one is given. Players take turns; a found pair scores for the player and gives
// another turn, a miss passes the turn on. With one player it is free play: the moves are the count to beat;
// or with a budget, the daily game, lost when the moves run out with pairs left, as a level is.
class Match {
public:
    struct Resolved {
        bool match = false;
        bool over = false;  // the last pair was found
        int player = 0;     // who played the turn
    };

    // `shuffle` (kept by the caller while the game is played; none deals in order) places the faces.
    // A `budget` above 0 is the moves the game may take.
    Match(int cards, int pairs, int players, IShuffleAlgorithm* shuffle, int budget = 0);

    const BoardRules& Rules() const { return _rules; }
    int Players() const { return static_cast<int>(_scores.size()); }
    int CurrentPlayer() const { return _current; }
    int Score(int player) const { return _scores[static_cast<std::size_t>(player)]; }
    // Turns resolved, by all players: the rules spend one move a turn from the budget (none: 0).
    int Moves() const { return _budget - _rules.Moves(); }
    int Budget() const { return _budget; }
    int MovesLeft() const { return _rules.Moves(); }
    int Turns() const { return _turns; }  // changes of player, plus the first turn
    bool Over() const { return _rules.GetOutcome() != BoardRules::Outcome::Playing; }
    bool Lost() const { return _rules.GetOutcome() == BoardRules::Outcome::Lost; }
    // The player with most pairs once the game is over; kNoWinner for a draw or while it runs.
    static constexpr int kNoWinner = -1;
    int Winner() const;

    // The pair a card shows, kNone for a card not dealt.
    int PairAt(BoardRules::Card card) const;
    bool CanClick(BoardRules::Card card) const { return _rules.CanClick(card); }
    BoardRules::Click Click(BoardRules::Card card) { return _rules.ClickCard(card); }
    // Resolves the waiting comparison of the current player's turn.
    Resolved Resolve();

private:
    BoardRules _rules;
    std::vector<int> _scores;
    int _budget = 0;
    int _current = 0;
    int _turns = 1;
};
