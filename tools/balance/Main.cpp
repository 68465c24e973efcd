// memory-game-balance: plays every level definition many times with simulated players on the board's own rules
// and writes, per level and player kind, the win rate, the moves left on a win and the turns played, as CSV;
// with --retune it first sets each budget so that the average player meets the difficulty target.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/JsonFile.h"
#include "tools/balance/Recording.h"
#include "tools/balance/Simulator.h"

namespace fs = std::filesystem;
using balance::Level;
using balance::Player;

namespace {

const char* const kUsage =
    "usage: memory-game-balance [--assets DIR] [--games N] [--seed N] [--players LIST] [--average PLAYER]\n"
    "                           [--csv FILE] [--retune]\n"
    "       memory-game-balance [--seed N] [--average PLAYER] --daily-budgets FILE\n"
    "       memory-game-balance [--assets DIR] [--seed N] [--average PLAYER] --record FILE --level NAME\n"
    "  LIST: players separated by commas, each \"perfect\", \"K\" or \"K:F\" (remembers the last K cards, forgets\n"
    "        each with chance F a turn); default 0,2:0.05,4:0.05,6:0.05,10:0.05,perfect\n"
    "  --average: the player the target is set for (default 6:0.05)\n"
    "  --retune: rewrite each file's _numberOfMoves so that the average player meets the target\n"
    "  --record: play one game of level NAME (a file's name without .json) with the average player and the\n"
    "            seed, and write it as a script that replays it in the game (memory-game --script FILE)\n"
    "  --daily-budgets: write the daily game's budget table (core/modes/DailyBudgets.h): for each board of 6\n"
    "            to 36 cards, the moves in which the average player clears it nearest half of its games\n";

// The difficulty target for the average player: level 1 won nearly always, level 18 about half the time,
// straight between; every pool definition at level 18's rate. A level's rate may fall short of the next
// level's by at most kMargin.
// A budget is a whole number of moves, and on a small board one move more or less changes the rate by up to
// 15 points: hence the width of the band.
constexpr double kFirst = 0.98, kLast = 0.50, kBand = 0.10, kMargin = 0.05;

bool IsFixed(const Level& level) { return level.name.rfind("level_", 0) == 0; }

double Target(const std::string& name) {
    if (name.rfind("level_", 0) == 0) {
        const int level = std::clamp(std::atoi(name.c_str() + 6), 1, 18);
        return kFirst + (kLast - kFirst) * (level - 1) / 17.0;
    }
    return kLast;
}

// Games to clear the board without a budget give every budget's result at once: with budget B a game is won
// exactly when it clears the board within max(B, 1) turns, since the player's choices never look at the count.
struct Runs {
    std::vector<int> turns;  // turns to clear, ascending
    double WinRate(int budget) const {
        const auto won = std::upper_bound(turns.begin(), turns.end(), std::max(budget, 1)) - turns.begin();
        return turns.empty() ? 0 : static_cast<double>(won) / static_cast<double>(turns.size());
    }
};

Runs Simulate(const Level& level, const Player& player, int games, std::uint64_t seed) {
    Runs runs;
    for (int i = 0; i < games; ++i)
        runs.turns.push_back(balance::Play(level, player, seed * 1000003u + static_cast<std::uint64_t>(i), {}).turns);
    std::sort(runs.turns.begin(), runs.turns.end());
    return runs;
}

// Nearest-rank percentile of an ascending list.
double Percentile(const std::vector<int>& sorted, double p) {
    if (sorted.empty()) return NAN;
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void Row(std::ostream& out, const Level& level, const Player& player, const Runs& runs) {
    const int budget = std::max(level.budget, 1);
    std::vector<int> left, played;
    for (int t : runs.turns) {
        if (t <= budget) left.push_back(level.budget - t);
        played.push_back(std::min(t, budget));
    }
    std::sort(left.begin(), left.end());
    double mean = 0;
    for (int t : played) mean += t;
    mean /= static_cast<double>(std::max<std::size_t>(played.size(), 1));
    const double target = Target(level.name);
    out << level.name << ',' << player.name << ',' << runs.turns.size() << ',' << level.budget << ','
        << runs.WinRate(level.budget) << ',' << Percentile(left, 0.5) << ',' << Percentile(left, 0.1) << ','
        << Percentile(left, 0.9) << ',' << Percentile(played, 0.5) << ',' << mean << ',' << target << ','
        << std::max(0.0, target - kBand) << ',' << std::min(1.0, target + kBand) << '\n';
}

// The budgets whose win rates lie in their bands, no fixed level harder than the next by more than the margin,
// closest to the targets in all (summed distance; found over the fixed levels in order, one pass over every
// candidate budget of a level against every one of the level before). A level with no budget in its band
// takes the closest one.
std::vector<int> Retune(const std::vector<Level>& levels, const std::vector<Runs>& runs) {
    std::vector<int> budgets(levels.size());
    std::vector<std::vector<int>> candidates(levels.size());
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const double target = Target(levels[l].name);
        int closest = 1;
        const int most = runs[l].turns.empty() ? 1 : runs[l].turns.back();
        for (int budget = 1; budget <= most; ++budget) {
            const double off = std::abs(runs[l].WinRate(budget) - target);
            if (off <= kBand) candidates[l].push_back(budget);
            if (off < std::abs(runs[l].WinRate(closest) - target)) closest = budget;
        }
        if (candidates[l].empty()) candidates[l].push_back(closest);
        budgets[l] = closest;
    }
    // cost[l][c]: the least summed distance of levels up to l with candidate c at l; from[l][c]: its choice at l-1.
    std::vector<std::size_t> fixed;
    for (std::size_t l = 0; l < levels.size(); ++l)
        if (IsFixed(levels[l])) fixed.push_back(l);
    std::vector<std::vector<double>> cost(fixed.size());
    std::vector<std::vector<std::size_t>> from(fixed.size());
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const std::size_t l = fixed[i];
        for (int budget : candidates[l]) {
            const double rate = runs[l].WinRate(budget), off = std::abs(rate - Target(levels[l].name));
            double best = i == 0 ? 0 : INFINITY;
            std::size_t arg = 0;
            for (std::size_t p = 0; i > 0 && p < candidates[fixed[i - 1]].size(); ++p) {
                const double before = runs[fixed[i - 1]].WinRate(candidates[fixed[i - 1]][p]);
                if (before + kMargin >= rate && cost[i - 1][p] < best) best = cost[i - 1][p], arg = p;
            }
            cost[i].push_back(best + off);
            from[i].push_back(arg);
        }
    }
    if (!fixed.empty()) {
        const std::vector<double>& last = cost.back();
        std::size_t c = static_cast<std::size_t>(std::min_element(last.begin(), last.end()) - last.begin());
        if (std::isfinite(last[c]))
            for (std::size_t i = fixed.size(); i-- > 0;) {
                budgets[fixed[i]] = candidates[fixed[i]][c];
                c = from[i][c];
            }
    }
    return budgets;
}

// The daily game's budgets, written as the header the game compiles (core/modes/DailyBudgets.h): a board of
// every size the modes deal (every card on the board, found pairs costing their move, as in Match), and for
// each the budget within which the average player clears it nearest half of kDailyGames games. The
// player's choices never look at the layout, so a size's budget holds for every deal of it.
constexpr int kDailyFirstCards = 6, kDailyLastCards = 36, kDailyGames = 20000;
constexpr double kDailyWinRate = 0.5;

bool WriteDailyBudgets(const fs::path& file, const Player& average, std::uint64_t seed) {
    MemoryGameSettings board;  // the defaults: Fisher-Yates, every card on the board, no refill
    std::ostringstream table;
    for (int cards = kDailyFirstCards; cards <= kDailyLastCards; cards += 2) {
        Level level;
        level.name = "daily_" + std::to_string(cards);
        level.settings = &board;
        for (int pair = 0; pair < cards / 2; ++pair) level.faces.insert(level.faces.end(), {pair, pair});
        level.onBoard = cards;
        const Runs runs = Simulate(level, average, kDailyGames, seed + static_cast<std::uint64_t>(cards));
        // The budget whose rate is nearest half (on a small board one move changes it by up to 25 points).
        int budget = 1;
        while (runs.WinRate(budget) < kDailyWinRate) ++budget;
        if (budget > 1 && kDailyWinRate - runs.WinRate(budget - 1) < runs.WinRate(budget) - kDailyWinRate) --budget;
        table << (cards == kDailyFirstCards ? "" : ", ") << budget;
        std::cerr << cards << " cards: " << budget << " moves, won " << runs.WinRate(budget) << "\n";
    }
    std::ofstream out(file);
    out << "// The daily game's move budgets by board size, made by memory-game-balance --daily-budgets (run it again\n"
           "// rather than editing): the moves within which the average player ("
        << average.name << ") clears the board\n// nearest half of its games.\n"
        << "#pragma once\n\nnamespace daily {\n\n"
        << "inline constexpr int kBudgetsFirstCards = " << kDailyFirstCards << ";\n"
        << "// From kBudgetsFirstCards cards, two cards a step.\n"
        << "inline constexpr int kBudgets[] = {" << table.str() << "};\n\n}  // namespace daily\n";
    return static_cast<bool>(out);
}

bool WriteBudget(const fs::path& file, int budget) {
    const std::regex key(R"("_numberOfMoves"\s*:\s*-?[0-9]+)");
    const std::string before = engine::ReadTextFile(file).value_or("");
    if (!std::regex_search(before, key)) return false;
    std::ofstream(file) << std::regex_replace(before, key, "\"_numberOfMoves\": " + std::to_string(budget));
    return true;
}

// The tool's work; what it cannot do throws, and main says so.
int Balance(int argc, char** argv) {
    fs::path assets = MEMORY_GAME_ASSETS_DIR, csv, record;
    std::string recordLevel;
    fs::path dailyBudgets;
    int games = 2000;
    std::uint64_t seed = 1;
    std::string players = "0,2:0.05,4:0.05,6:0.05,10:0.05,perfect", average = "6:0.05";
    bool retune = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--assets" && more)
            assets = argv[++i];
        else if (arg == "--games" && more)
            games = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seed" && more)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--players" && more)
            players = argv[++i];
        else if (arg == "--average" && more)
            average = argv[++i];
        else if (arg == "--csv" && more)
            csv = argv[++i];
        else if (arg == "--retune")
            retune = true;
        else if (arg == "--record" && more)
            record = argv[++i];
        else if (arg == "--daily-budgets" && more)
            dailyBudgets = argv[++i];
        else if (arg == "--level" && more)
            recordLevel = argv[++i];
        else {
            std::cerr << (arg == "--help" ? "" : "memory-game-balance: unknown option " + arg + "\n") << kUsage;
            return arg == "--help" ? 0 : 2;
        }
    }
    std::vector<Player> kinds;
    std::stringstream list(players);
    for (std::string item; std::getline(list, item, ',');) {
        const auto player = Player::Parse(item);
        if (!player) {
            std::cerr << "memory-game-balance: not a player: " << item << "\n" << kUsage;
            return 2;
        }
        kinds.push_back(*player);
    }
    const auto averagePlayer = Player::Parse(average);
    if (!averagePlayer) {
        std::cerr << "memory-game-balance: not a player: " << average << "\n" << kUsage;
        return 2;
    }

    if (!dailyBudgets.empty()) {
        if (WriteDailyBudgets(dailyBudgets, *averagePlayer, seed)) return 0;
        std::cerr << "memory-game-balance: cannot write " << dailyBudgets.string() << "\n";
        return 1;
    }

    engine::AssetStore store(assets);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(assets / "levels"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Level> levels;
    try {
        for (const fs::path& file : files)
            levels.push_back(Level::From(*store.Load<MemoryGameSettings>("levels/" + file.filename().string()),
                                         file.stem().string()));
    } catch (const std::exception& e) {
        std::cerr << "memory-game-balance: " << e.what() << "\n";
        return 1;
    }

    if (!record.empty()) {
        for (const Level& level : levels) {
            if (level.name != recordLevel) continue;
            const balance::Game game = balance::Play(level, *averagePlayer, seed, level.budget);
            std::ofstream out(record);
            balance::WriteRecording(out, level, game, seed);
            if (!out) {
                std::cerr << "memory-game-balance: cannot write " << record.string() << "\n";
                return 1;
            }
            std::cerr << level.name << ": " << game.turns << " turns, " << game.moves << " moves left, "
                      << (game.outcome == BoardRules::Outcome::Won ? "won" : "lost") << "\n";
            return 0;
        }
        std::cerr << "memory-game-balance: no level " << recordLevel
                  << " (--level takes a file's name without .json)\n";
        return 2;
    }

    std::vector<Runs> averageRuns;
    for (std::size_t l = 0; l < levels.size(); ++l)
        averageRuns.push_back(Simulate(levels[l], *averagePlayer, games, seed + l));
    if (retune) {
        const std::vector<int> budgets = Retune(levels, averageRuns);
        for (std::size_t l = 0; l < levels.size(); ++l) {
            if (budgets[l] != levels[l].budget && !WriteBudget(files[l], budgets[l])) {
                std::cerr << "memory-game-balance: " << files[l].string() << ": no _numberOfMoves to rewrite\n";
                return 1;
            }
            std::cerr << levels[l].name << ": budget " << levels[l].budget << " -> " << budgets[l] << "\n";
            levels[l].budget = budgets[l];
        }
    }
    std::map<std::string, double> averageRate;
    for (std::size_t l = 0; l < levels.size(); ++l)
        averageRate[levels[l].name] = averageRuns[l].WinRate(levels[l].budget);

    std::ofstream file;
    if (!csv.empty()) file.open(csv);
    std::ostream& out = csv.empty() ? std::cout : file;
    out << "level,player,games,budget,win_rate,moves_left_median,moves_left_p10,moves_left_p90,turns_median,"
           "turns_mean,target,target_low,target_high\n";
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (const Player& player : kinds) Row(out, levels[l], player, Simulate(levels[l], player, games, seed + l));

    // The target: every level inside its band, and no fixed level harder than the next by more than the margin.
    bool met = true;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const double rate = averageRate[levels[l].name], target = Target(levels[l].name);
        if (std::abs(rate - target) > kBand) {
            std::cerr << levels[l].name << ": the average player wins " << rate << ", target " << target << "\n";
            met = false;
        }
        if (l + 1 < levels.size() && IsFixed(levels[l]) && IsFixed(levels[l + 1]) &&
            rate + kMargin < averageRate[levels[l + 1].name]) {
            std::cerr << levels[l].name << " is harder than " << levels[l + 1].name << " by more than " << kMargin
                      << "\n";
            met = false;
        }
    }
    std::cerr << (met ? "target met" : "target missed") << " for player " << averagePlayer->name << "\n";
    return met ? 0 : 3;
}

}  // namespace

// A folder that cannot be listed or a file that cannot be written ends the run with one line and status 1.
int main(int argc, char** argv) {
    try {
        return Balance(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "memory-game-balance: " << e.what() << "\n";
        return 1;
    }
}
