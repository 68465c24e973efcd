// Two games on one data folder: each save merges the other's progress, whatever order their system calls run in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "core/StoredProgress.h"
#include "core/modes/ModeSettings.h"
#include "engine/Settings.h"
#include "support/FaultyCalls.h"
#include "support/TestEngine.h"

using engine::SettingsValues;
using testing_support::FaultyCalls;
using testing_support::TempDir;

namespace {

// Each row runs one merge of the saving game's values with those on disk. The whole resulting map
// is compared, so a key lost or added by the merge fails the row as well as a wrong value.
TEST(StoredProgress, EachProgressGroupIsTakenWholeFromTheFurtherCopyAndChoicesFollowTheLatestChange) {
    // The rows mix level, star and free-play keys, so the rules of both sources are combined to
    // judge them in one call.
    const auto rules =
        engine::CombineProgressRules({core::StoredProgressRules(), mode_settings::FreePlayProgressRules()});
    // `ours` is what the saving game holds, `disk` what the other game stored, and `changed` the
    // keys the saving game has set itself.
    struct Row {
        const char* name;
        SettingsValues ours, disk;
        std::set<std::string> changed;
        SettingsValues merged;
    };
    // The 6-card row shows why a pair moves whole: 4 moves in 90 seconds beat 5 moves in 30, and
    // the result keeps 90 rather than pairing 4 with 30. With 12 cards the moves tie at 9, so 40
    // seconds beat 80. In the stars row 99 is out of range, so our 1 stays, while `BestStars.4`,
    // known only to the disk, is kept.
    const Row rows[] = {
        {"the further level comes with its pool entry",
         {{"CurrentLevel", 20}, {"SettingsLevel", 3}},
         {{"CurrentLevel", 22}, {"SettingsLevel", 7}},
         {"CurrentLevel", "SettingsLevel"},
         {{"CurrentLevel", 22}, {"SettingsLevel", 7}}},
        {"a missing level is level 1",
         {{"CurrentLevel", 2}, {"SettingsLevel", 0}},
         {},
         {"CurrentLevel", "SettingsLevel"},
         {{"CurrentLevel", 2}, {"SettingsLevel", 0}}},
        {"more stars win, a value outside 0 to 3 counts as none",
         {{"BestStars.1", 2}, {"BestStars.2", 1}, {"BestStars.3", 0}},
         {{"BestStars.1", 3}, {"BestStars.2", 99}, {"BestStars.4", 1}},
         {"BestStars.1", "BestStars.2", "BestStars.3"},
         {{"BestStars.1", 3}, {"BestStars.2", 1}, {"BestStars.3", 0}, {"BestStars.4", 1}}},
        {"a free-play best is a pair: fewer moves, then less time",
         {{"FreePlayBestMoves.animals.12", 9},
          {"FreePlayBestSeconds.animals.12", 80},
          {"FreePlayBestMoves.animals.6", 5},
          {"FreePlayBestSeconds.animals.6", 30}},
         {{"FreePlayBestMoves.animals.12", 9},
          {"FreePlayBestSeconds.animals.12", 40},
          {"FreePlayBestMoves.animals.6", 4},
          {"FreePlayBestSeconds.animals.6", 90}},
         {"FreePlayBestMoves.animals.12", "FreePlayBestSeconds.animals.12"},
         {{"FreePlayBestMoves.animals.12", 9},
          {"FreePlayBestSeconds.animals.12", 40},
          {"FreePlayBestMoves.animals.6", 4},
          {"FreePlayBestSeconds.animals.6", 90}}},
        {"the player's latest choice wins; an unchanged or derived key takes the other game's",
         {{"Audio", 0}, {"Idioma", 1}, {"GameMode", 0}},
         {{"Audio", 1}, {"Idioma", 2}, {"GameMode", 2}, {"FreePlayCards", 16}},
         {"Audio"},
         {{"Audio", 0}, {"Idioma", 2}, {"GameMode", 2}, {"FreePlayCards", 16}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(engine::MergeSettings(row.ours, {}, row.disk, row.changed, rules.get()), row.merged) << row.name;
}

// The game's engine merges by the game's rules: core registers them with the component types.
TEST(StoredProgress, TheGamesEngineKeepsTheFurtherLevelAnotherGameStoredMeanwhile) {
    TempDir dir;
    // The engine starts while the folder is still empty, so level 7 cannot be among the values it
    // loaded.
    testing_support::TestEngine game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json"}, 60, dir.Path());
    std::ofstream(dir.Path() / "settings.json") << R"({"CurrentLevel": 7, "SettingsLevel": 0})";  // the other game
    // The file already says 7, so the first check below shows only that level 2 did not overwrite
    // it. The second shows that the save also brought 7 into the running game.
    game->GetSettings().SetInts({{"CurrentLevel", 2}, {"SettingsLevel", 0}});
    EXPECT_EQ(engine::Settings(dir.Path()).GetInt("CurrentLevel"), 7);
    EXPECT_EQ(game->GetSettings().GetInt("CurrentLevel"), 7);
}

// Game A plays far (level 4, three stars on levels 1 to 3); game B, started from the same file, plays a little
// (level 2, one star on level 1) and changes the sound. B's last save runs in the middle of A's last save, at
// each of A's system calls in turn, and the other way round: the file ends with all of A's progress and B's
// choice. A save that meets the other's lock waits for it.
TEST(StoredProgress, TwoStoresOnOneFolderSavingInAnyInterleavingNeverStoreALowerLevelOrFewerStars) {
    const auto rules = core::StoredProgressRules();
    for (const bool farGameSavesLast : {true, false}) {
        // `at` is the outer save's system call at which the inner save starts. The loop needs no
        // known call count: it ends at the first `at` the outer save never reaches. Each round
        // gets a fresh folder and fresh stores.
        for (int at = 0;; ++at) {
            SCOPED_TRACE(testing::Message() << "far game saves last: " << farGameSavesLast << ", call " << at);
            TempDir dir;
            std::ofstream(dir.Path() / "settings.json") << R"({"CurrentLevel": 1, "Audio": 1})";
            FaultyCalls farCalls, nearCalls;
            engine::Settings far(dir.Path(), rules, farCalls);
            engine::Settings near(dir.Path(), rules, nearCalls);
            // These saves run before any hook is set, so they are neither counted nor interrupted.
            far.SetInts({{"CurrentLevel", 4}, {"SettingsLevel", 0}});
            far.SetInt("BestStars.1", 3);
            far.SetInt("BestStars.2", 3);
            near.SetInts({{"CurrentLevel", 2}, {"SettingsLevel", 0}});
            near.SetInt("BestStars.1", 1);

            FaultyCalls& outerCalls = farGameSavesLast ? farCalls : nearCalls;
            FaultyCalls& innerCalls = farGameSavesLast ? nearCalls : farCalls;
            std::mutex mutex;
            std::condition_variable changed;
            // Guarded by `mutex`. The flag remembers a signal given before the outer thread starts
            // to wait, which a bare notification would lose.
            bool innerWaitsOrIsDone = false;
            const auto signal = [&] {
                const std::lock_guard<std::mutex> lock(mutex);
                innerWaitsOrIsDone = true;
                changed.notify_all();
            };
            // An inner save that meets the outer save's lock cannot finish until the outer one
            // goes on. Signalling before it pauses releases the outer thread; otherwise each would
            // wait for the other forever.
            innerCalls.beforePause = signal;
            std::thread inner;
            int calls = 0;
            // Runs on the outer save's own thread. The count rises on every call, so exactly one
            // call matches `at` and the later ones pass straight through.
            outerCalls.before = [&](FaultyCalls::Call) {
                if (calls++ != at) return;
                inner = std::thread([&] {
                    if (farGameSavesLast)
                        near.SetInt("Audio", 0);
                    else
                        far.SetInt("BestStars.3", 3);
                    // Covers an inner save that finished without having to pause.
                    signal();
                });
                std::unique_lock<std::mutex> lock(mutex);
                // Waiting releases `mutex`, which the inner thread needs in order to signal.
                changed.wait(lock, [&] { return innerWaitsOrIsDone; });
            };
            if (farGameSavesLast)
                far.SetInt("BestStars.3", 3);
            else
                near.SetInt("Audio", 0);
            // The hook refers to locals of this round, so it is removed before the outer store can
            // make any further call through it.
            outerCalls.before = {};
            // The thread was started only if call `at` took place, so an unjoinable one means that
            // every call of this order has been tried.
            if (!inner.joinable()) break;  // past the outer save's last call
            // The inner save may have been waiting for the lock until now; the file is final only
            // once it ends.
            inner.join();

            const engine::Settings stored(dir.Path());
            EXPECT_EQ(stored.Values(), (SettingsValues{{"CurrentLevel", 4},
                                                       {"SettingsLevel", 0},
                                                       {"BestStars.1", 3},
                                                       {"BestStars.2", 3},
                                                       {"BestStars.3", 3},
                                                       {"Audio", 0}}));
            EXPECT_EQ(near.GetInt("CurrentLevel"), 4) << "the other game's progress is read with its save";
        }
    }
}

}  // namespace
