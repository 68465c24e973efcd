// A game simulated by the balance tool and written as a recording plays in the game to the same end: the
// same turns, the same moves left, the same end panel.
#include <gtest/gtest.h>

#include <sstream>

#include "core/MemoryGameSettings.h"
#include "engine/Assets.h"
#include "support/GameRun.h"
#include "tools/balance/Recording.h"

namespace {

using testing_support::GameRun;

struct Case {
    const char* level;
    const char* player;
    std::uint64_t seed;
    const char* end;  // the end panel the game opens
};

TEST(BalanceRecording, ASimulatedGameReplaysInTheGameToTheSameEnd) {
    engine::AssetStore store(MEMORY_GAME_ASSETS_DIR);
    for (const Case& c : {Case{"level_01", "6:0.05", 5, "victory"}, Case{"level_18", "perfect", 7, "victory"},
                          Case{"pool_03", "0", 9, "defeat"}}) {
        SCOPED_TRACE(std::string(c.level) + ", player " + c.player);
        const balance::Level level =
            balance::Level::From(*store.Load<MemoryGameSettings>(std::string("levels/") + c.level + ".json"), c.level);
        const balance::Game game = balance::Play(level, *balance::Player::Parse(c.player), c.seed, level.budget);
        std::ostringstream recording;
        balance::WriteRecording(recording, level, game, c.seed);

        GameRun run;
        ASSERT_EQ(run.Run(recording.str() + "dump end.json\n", balance::StartSettings(level), static_cast<int>(c.seed)),
                  0)
            << recording.str();
        const engine::Json end = run.Dump("end.json");
        const engine::Json& flow = GameRun::Component(end, "Canvas/Game", "MemoryGameController");
        EXPECT_EQ(flow["_settings"], std::string("levels/") + c.level + ".json");
        EXPECT_EQ(flow["_amountOfTurns"], game.turns);
        EXPECT_EQ(flow["endPanelOpen"], c.end);
        EXPECT_EQ(GameRun::Component(end, "Canvas", "LevelSettings")["_numberOfMoves"], game.moves);
    }
}

}  // namespace
