// The daily game's move budgets by board size, made by memory-game-balance --daily-budgets (run it again
// rather than editing): the moves within which the average player (6:0.05) clears the board
// nearest half of its games.
#pragma once

namespace daily {

inline constexpr int kBudgetsFirstCards = 6;
// From kBudgetsFirstCards cards, two cards a step.
inline constexpr int kBudgets[] = {4, 6, 7, 9, 11, 13, 15, 18, 20, 23, 26, 29, 32, 36, 40, 44};

}  // namespace daily
