// The daily game: one deal a day from the date, the same for every player, with a budget from the balance
// tool's table; the day's result and the streak of days played under stored keys of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Shuffle.h"
#include "engine/Calendar.h"
#include "engine/Settings.h"

namespace daily {

// A date as it is stored (the store keeps whole numbers): 2027-01-05 is 20270105.
int DateNumber(engine::Date date);
// The date a stored number names, none for a number that is no day of the years 2000 to 9999.
std::optional<engine::Date> DateOfNumber(int number);
// "2027-01-05".
std::string DateText(engine::Date date);
// Days since 1970-01-01, so that two dates are a day apart when their numbers are.
long DaysSinceEpoch(engine::Date date);

// Board sizes a day may deal.
inline constexpr int kCardsOfDays[] = {16, 20, 24};
// The moves a board of `cards` gets: the balance tool's table (DailyBudgets.h).
int Budget(int cards);

// The day's deal: the card set (its place among `sets` offered), the cards, the budget and the seed of the
// shuffles, all drawn from the date's text, so a date deals the same game on every device with the same sets.
struct Deal {
    int set = 0;
    int cards = 16;
    int budget = 0;
    std::uint64_t seed = 0;
};
Deal DealOf(engine::Date date, int sets);
// The shuffle of a day's deal: the same draws on every build (plain integer arithmetic on the seed, where the
// standard library's distributions differ between the desktop's and the browser's).
std::unique_ptr<IShuffleAlgorithm> ShuffleOf(const Deal& deal);

// A day's result: the moves used and the stars (1 to 3 for a clear; 0 when the moves ran out or the game was
// left). Stored as "DailyResult", moves * 10 + stars.
struct Result {
    int moves = 0;
    int stars = 0;
    bool Won() const { return stars > 0; }
    bool operator==(const Result&) const = default;
};
inline constexpr int kMaxMoves = 9999;
// Stars from the moves left, with the thresholds of the levels' victory panel.
int StarsFor(int moves, int budget);

// "DailyLastDate", "DailyResult", "DailyStreak" (days in a row on which the daily game was played, counting
// days, not games) and "DailyBestStreak".
struct Record {
    std::optional<engine::Date> last;  // the last day played
    std::optional<Result> result;      // that day's
    int streak = 0, bestStreak = 0;
    // The day's result when `today` was played.
    std::optional<Result> ResultOf(engine::Date today) const;
};
// The stored record; a value out of range or malformed is left out (with `report`, one information line names
// every such key). A result without a valid date and a streak the records screen cannot use
// (records::DailyStreak) are such values; a best below the streak counts as the streak.
Record Read(const engine::Settings& settings, bool report);
// `today`'s game is dealt: the day is played from now on, and counts as lost until it ends (leaving it gives
// it up); the streak grows by one from yesterday, starts again at 1 after a day missed, and stays on a day
// already counted. Stored in one write.
Record Begin(engine::Settings& settings, engine::Date today);
// `today`'s game ended with `result`.
void Finish(engine::Settings& settings, engine::Date today, Result result);

// Two games on one folder: the later date wins with its result (a day's clear beats its loss, fewer moves
// then), and each streak keeps the higher.
std::shared_ptr<const engine::ProgressRules> ProgressRules();

}  // namespace daily
