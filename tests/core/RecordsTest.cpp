// The games played and won of each way to play: counted once a game, read back with every value that cannot
// be used left out in one line, and kept at the higher count when two games share a data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IgnoredValues.h"
#include "core/Records.h"
#include "core/StoredProgress.h"
#include "core/modes/ModeSettings.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TestEngine.h"

using records::RecordedMode;

namespace {

records::Counts Counts(const engine::Settings& settings, RecordedMode mode) {
    IgnoredValues ignored("test");
    return records::Read(settings, mode, ignored);
}

TEST(Records, AGameCountsOnceAtItsEndOrWhenLeftAfterAMove) {
    engine::Settings settings;
    records::Game game;
    game.Begin(RecordedMode::Computer);
    game.Ended(settings, true);
    game.Ended(settings, true);  // a second end of the same game (a bound call)
    game.Left(settings, 5);      // and leaving it for the menu afterwards
    EXPECT_EQ(Counts(settings, RecordedMode::Computer).played, 1);
    EXPECT_EQ(Counts(settings, RecordedMode::Computer).won, 1);

    game.Begin(RecordedMode::Computer);
    game.Ended(settings, false);
    game.Begin(RecordedMode::Computer);
    game.Left(settings, 0);  // restarted before its first move: nothing
    game.Begin(RecordedMode::Computer);
    game.Left(settings, 1);  // left after one: played, not won
    game.Ended(settings, true);
    EXPECT_EQ(Counts(settings, RecordedMode::Computer).played, 3);
    EXPECT_EQ(Counts(settings, RecordedMode::Computer).won, 1);
    EXPECT_EQ(settings.GetInt("Played.Computer"), 3);
    EXPECT_EQ(settings.GetInt("Won.Computer"), 1);
    for (RecordedMode other :
         {RecordedMode::Levels, RecordedMode::FreePlay, RecordedMode::TwoPlayers, RecordedMode::Daily})
        EXPECT_FALSE(settings.HasKey(records::PlayedKey(other))) << "each way to play has keys of its own";

    records::GameEnded(settings, RecordedMode::Daily, true);  // the daily game's one call at its end
    EXPECT_EQ(settings.GetInt("Played.Daily"), 1);
    EXPECT_EQ(settings.GetInt("Won.Daily"), 1);
}

// Each stored value the game cannot use reads as none, with one information line naming it; a game played
// then counts on from 0.
TEST(Records, AStoredValueOutOfRangeIsIgnoredWithOneLine) {
    struct Row {
        const char* name;
        engine::SettingsValues stored;
        const char* ignored;  // the key the line names
        records::Counts read;
        records::Streak streak;
    };
    const Row rows[] = {
        {"a negative count", {{"Played.Levels", -3}, {"Won.Levels", 0}}, "\"Played.Levels\" -3", {0, 0}, {}},
        {"an absurd count", {{"Played.Levels", 2000000}}, "\"Played.Levels\" 2000000", {0, 0}, {}},
        {"more won than played", {{"Played.Levels", 4}, {"Won.Levels", 9}}, "\"Won.Levels\" 9", {4, 0}, {}},
        {"a negative streak", {{"DailyStreak", -1}, {"DailyBestStreak", 6}}, "\"DailyStreak\" -1", {}, {0, 6}},
        {"an absurd best streak",
         {{"DailyStreak", 2}, {"DailyBestStreak", 1 << 30}},
         "\"DailyBestStreak\" 1073741824",
         {},
         {2, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Settings settings;
        settings.SetInts(row.stored);
        engine::LogCapture log;
        IgnoredValues ignored(records::kIgnoredWhy);
        const records::Counts counts = records::Read(settings, RecordedMode::Levels, ignored);
        const records::Streak streak = records::DailyStreak(settings, ignored);
        ignored.Report();
        EXPECT_EQ(counts.played, row.read.played);
        EXPECT_EQ(counts.won, row.read.won);
        EXPECT_EQ(streak.current, row.streak.current);
        EXPECT_EQ(streak.best, row.streak.best);
        const std::vector<std::string> lines = log.Messages(engine::LogLevel::Info);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string(records::kIgnoredWhy) + ": " + row.ignored);

        if (row.read.played == 0 && row.stored.count("Played.Levels")) {
            log.Clear();
            records::GameEnded(settings, RecordedMode::Levels, true);
            EXPECT_EQ(settings.GetInt("Played.Levels"), 1) << "counted on from none";
            EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 1u);
        }
    }
}

TEST(Records, AFreePlayBestNoGameCanMakeIsNoBest) {
    engine::Settings settings;
    settings.SetInts({{"FreePlayBestMoves.shapes.12", 6},  // six pairs in six moves: possible
                      {"FreePlayBestSeconds.shapes.12", 20},
                      {"FreePlayBestMoves.shapes.6", 2},  // three pairs in two moves: not
                      {"FreePlayBestSeconds.shapes.6", 9},
                      {"FreePlayBestMoves.shapes.7", 9},  // no board of 7 cards
                      {"FreePlayBestMoves.letters.8", 5},
                      {"FreePlayBestSeconds.letters.8", -4}});
    engine::LogCapture log;
    IgnoredValues ignored("Free play bests ignored");
    const std::vector<mode_settings::SetBest> bests = mode_settings::FreePlayBests(settings, ignored);
    ignored.Report();
    ASSERT_EQ(bests.size(), 1u);
    EXPECT_EQ(bests[0].set, "shapes");
    EXPECT_EQ(bests[0].cards, 12);
    EXPECT_EQ(bests[0].best.moves, 6);
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Free play bests ignored: \"FreePlayBestMoves.letters.8\" 5, "
                                       "\"FreePlayBestSeconds.letters.8\" -4, \"FreePlayBestMoves.shapes.6\" 2, "
                                       "\"FreePlayBestSeconds.shapes.6\" 9, \"FreePlayBestMoves.shapes.7\" 9"});
    EXPECT_TRUE(mode_settings::RecordFreePlay(settings, "shapes", 6, 3, 50)) << "any result beats an impossible best";
}

// Two games on one folder: each save keeps the higher count of every key, whichever saved last.
TEST(Records, TwoGamesOnOneFolderKeepTheHigherCounts) {
    testing_support::TempDir data;
    const auto rules = engine::CombineProgressRules(
        {core::StoredProgressRules(), mode_settings::FreePlayProgressRules(), records::ProgressRules()});
    {
        engine::Settings first(data.Path(), rules);
        records::GameEnded(first, RecordedMode::Levels, true);
    }
    engine::Settings ahead(data.Path(), rules), behind(data.Path(), rules);
    for (int i = 0; i < 3; ++i) records::GameEnded(ahead, RecordedMode::Levels, i == 0);
    records::GameEnded(ahead, RecordedMode::FreePlay, true);
    records::GameEnded(behind, RecordedMode::Levels, false);  // saves last, a count behind
    records::GameEnded(behind, RecordedMode::Daily, true);
    const engine::Settings disk(data.Path(), rules);
    EXPECT_EQ(disk.GetInt("Played.Levels"), 4);
    EXPECT_EQ(disk.GetInt("Won.Levels"), 2);
    EXPECT_EQ(disk.GetInt("Played.FreePlay"), 1);
    EXPECT_EQ(disk.GetInt("Played.Daily"), 1);
    EXPECT_EQ(behind.GetInt("Played.Levels"), 4) << "the saving game holds the merge";

    const auto ruled = engine::MergeSettings({{"Played.Levels", 7}}, {}, {{"Played.Levels", -5}}, {}, rules.get());
    EXPECT_EQ(ruled.at("Played.Levels"), 7) << "a count that cannot be used is none";
}

}  // namespace
