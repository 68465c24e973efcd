// The daily game's date arithmetic, its deal from the date, and its stored record with the merge rules.
#include "core/modes/Daily.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/BestStars.h"
#include "core/IgnoredValues.h"
#include "core/Records.h"
#include "core/modes/DailyBudgets.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace daily {

namespace {

// The date and the result belong together: a result means nothing without a valid date, and the
// merge takes both from one copy. Begin writes all four keys, Finish only these first two.
constexpr const char* kLastDate = "DailyLastDate";
constexpr const char* kResult = "DailyResult";
constexpr const char* kStreak = "DailyStreak";
constexpr const char* kBestStreak = "DailyBestStreak";
// The levels' victory panel's thresholds: two stars from a fifth of the budget left, three from two fifths.
constexpr int kTwoStarsPercent = 20, kThreeStarsPercent = 40;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table.
int DaysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsDay(engine::Date date) {
    // The month is checked before DaysIn is called, because a month outside 1 to 12 would read
    // past its table.
    return date.year >= 2000 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysIn(date.year, date.month);
}

class DayShuffle final : public IShuffleAlgorithm {
public:
    // The generator lives as long as the shuffle, so a second draw continues the sequence instead
    // of repeating the first.
    explicit DayShuffle(std::uint64_t seed) : _random(seed) {}

protected:
    // Fisher-Yates from the last position down, a partner at or below.
    std::vector<std::size_t> DrawOrder(std::size_t count) override {
        std::vector<std::size_t> order = Identity(count);
        // `i` runs from count - 1 down to 1; with no card or one card nothing is drawn and the
        // order stays as it is.
        for (std::size_t i = count; i-- > 1;)
            std::swap(order[i], order[static_cast<std::size_t>(_random.Below(i + 1))]);
        return order;
    }

private:
    engine::SplitMix64 _random;
};

// FNV-1a of the date's text: its seed.
std::uint64_t SeedOf(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    // The cast gives the same hash whether char is signed or not, and the product wraps at 64
    // bits.
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

// 173 reads as 17 moves and 3 stars, while 175 is refused for its 5 stars. 0 is a valid result:
// the loss that Begin stores.
std::optional<Result> ResultOfNumber(int value) {
    if (value < 0 || value % 10 > best_stars::kMaxStars || value / 10 > kMaxMoves) return std::nullopt;
    return Result{value / 10, value % 10};
}

// Clamping both parts keeps the stars to one digit, so ResultOfNumber can read back whatever is
// written here.
int NumberOf(Result result) {
    return std::clamp(result.moves, 0, kMaxMoves) * 10 + std::clamp(result.stars, 0, best_stars::kMaxStars);
}

}  // namespace

// For valid days a later date has the larger number, which the merge relies on.
int DateNumber(engine::Date date) { return date.year * 10000 + date.month * 100 + date.day; }

std::optional<engine::Date> DateOfNumber(int number) {
    const engine::Date date{number / 10000, number / 100 % 100, number % 100};
    if (number < 0 || !IsDay(date)) return std::nullopt;
    return date;
}

// SeedOf hashes this text, so changing its format would change the deal of every date.
std::string DateText(engine::Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
}

// Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969 with
// doy 306, era 4 and doe 135080, and 584388 + 135080 - 719468 is 0.
long DaysSinceEpoch(engine::Date date) {
    // Howard Hinnant's days_from_civil.
    const long y = date.year - (date.month <= 2);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int Budget(int cards) {
    // 20 cards give step 7, a budget of 18. Sizes outside the table take its nearest end.
    const long step = (cards - kBudgetsFirstCards) / 2;
    const long last = static_cast<long>(std::size(kBudgets)) - 1;
    return kBudgets[static_cast<std::size_t>(std::clamp(step, 0L, last))];
}

Deal DealOf(engine::Date date, int sets) {
    engine::SplitMix64 random(SeedOf(DateText(date)));
    Deal deal;
    // The set, the cards and the seed come from one generator in this order; moving or adding a
    // draw would change the deals. Without sets, this draw is skipped.
    deal.set = sets > 0 ? static_cast<int>(random.Below(static_cast<std::uint64_t>(sets))) : 0;
    deal.cards = kCardsOfDays[static_cast<std::size_t>(random.Below(std::size(kCardsOfDays)))];
    deal.budget = Budget(deal.cards);
    deal.seed = random.Next();
    return deal;
}

// Each shuffle made here starts again from the deal's seed, so replaying a day repeats its draws.
std::unique_ptr<IShuffleAlgorithm> ShuffleOf(const Deal& deal) { return std::make_unique<DayShuffle>(deal.seed); }

int StarsFor(int moves, int budget) {
    return best_stars::ForMovesLeft(budget - moves, budget, kTwoStarsPercent, kThreeStarsPercent);
}

std::optional<Result> Record::ResultOf(engine::Date today) const {
    return last && *last == today ? result : std::nullopt;
}

Record Read(const engine::Settings& settings, bool report) {
    Record record;
    IgnoredValues ignored("Daily game values ignored (not a day, a result or a count of days)");
    if (settings.HasKey(kLastDate)) {
        record.last = DateOfNumber(settings.GetInt(kLastDate));
        if (!record.last) ignored.Add(kLastDate, settings.GetInt(kLastDate));
    }
    if (settings.HasKey(kResult)) {
        // The date has to be read first: a result that is well formed is still dropped when no
        // valid date goes with it.
        record.result = ResultOfNumber(settings.GetInt(kResult));
        if (!record.result || !record.last) {
            record.result.reset();
            ignored.Add(kResult, settings.GetInt(kResult));
        }
    }
    // The streak as the records screen reads it.
    const records::Streak streak = records::DailyStreak(settings, ignored);
    record.streak = streak.current;
    record.bestStreak = streak.best;
    if (report) ignored.Report();
    return record;
}

Record Begin(engine::Settings& settings, engine::Date today) {
    Record record = Read(settings, false);
    // A day already counted keeps its streak and its stored result, even a clear. Otherwise the
    // result starts as a loss with 0 moves.
    if (!record.last || *record.last != today) {
        // Day counts make 20270131 and 20270201 neighbours, which their stored numbers are not. A
        // stored date later than today also restarts the streak at 1.
        const bool yesterday = record.last && DaysSinceEpoch(*record.last) + 1 == DaysSinceEpoch(today);
        // The cap matters because Count treats a streak above kMaxCount as none.
        record.streak = yesterday ? std::min(record.streak + 1, records::kMaxCount) : 1;
        record.bestStreak = std::max(record.bestStreak, record.streak);
        record.last = today;
        record.result = Result{};
    }
    settings.SetInts({{kLastDate, DateNumber(today)},
                      {kResult, NumberOf(record.result.value_or(Result{}))},
                      {kStreak, record.streak},
                      {kBestStreak, record.bestStreak}});
    return record;
}

// Replaces the day's result without comparing it and leaves the streaks alone, so Begin must
// already have counted the same day.
void Finish(engine::Settings& settings, engine::Date today, Result result) {
    settings.SetInts({{kLastDate, DateNumber(today)}, {kResult, NumberOf(result)}});
}

namespace {

// "Daily" for the date and its result, taken together; each streak a group of its own.
class DailyProgress final : public engine::ProgressRules {
public:
    std::string GroupOf(const std::string& key) const override {
        if (key == kLastDate || key == kResult) return "Daily";
        if (key == kStreak || key == kBestStreak) return key;
        return {};
    }
    // Strict: two equal copies are not further than each other, whichever comes first.
    bool Further(const std::string& group, const engine::SettingsValues& a,
                 const engine::SettingsValues& b) const override {
        if (group != "Daily") return Count(a, group) > Count(b, group);
        const int dateA = Date(a), dateB = Date(b);
        if (dateA != dateB) return dateA > dateB;
        const std::optional<Result> resultA = ResultIn(a), resultB = ResultIn(b);
        // A readable result beats none; with neither readable, neither copy is further.
        if (!resultA || !resultB) return resultA.has_value() && !resultB;
        // The same day: a clear beats the loss its start stored, more stars beat fewer, then fewer moves.
        if (resultA->stars != resultB->stars) return resultA->stars > resultB->stars;
        // The stars are equal here, so both are clears or both losses. Stored 122 beats 142 by its
        // 12 moves; two losses tie whatever their moves.
        return resultA->Won() && resultA->moves < resultB->moves;
    }

private:
    static int Count(const engine::SettingsValues& values, const std::string& key) {
        const auto it = values.find(key);
        // -1 ranks a missing or unusable count below a stored 0.
        return it == values.end() || it->second < 0 || it->second > records::kMaxCount ? -1 : it->second;
    }
    // The stored date, 0 for none or one that is no day.
    static int Date(const engine::SettingsValues& values) {
        const auto it = values.find(kLastDate);
        return it != values.end() && DateOfNumber(it->second) ? it->second : 0;
    }
    static std::optional<Result> ResultIn(const engine::SettingsValues& values) {
        const auto it = values.find(kResult);
        return it == values.end() ? std::nullopt : ResultOfNumber(it->second);
    }
};

}  // namespace

std::shared_ptr<const engine::ProgressRules> ProgressRules() { return std::make_shared<DailyProgress>(); }

}  // namespace daily
