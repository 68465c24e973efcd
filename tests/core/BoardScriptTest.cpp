// Automation scripts that play a board through memory-game with tap-card: a first run reads the deal from the
// dump, a second run with the same seed and the same start taps pairs or mismatches to the end of the level.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Reflection.h"
#include "support/GameRun.h"

namespace {

// Splash, game scene, the play button, the first deal faded in.
const char* const kStart = "wait 8.5\ntap Canvas/Menu/Play\nwait 1\n";

class BoardScript : public ::testing::Test {
protected:
    using Run = testing_support::GameRun;
    int Play(const std::string& script, const std::string& settings) { return run.Run(script, settings, 11); }
    engine::Json Dump(const std::string& name) { return run.Dump(name); }
    static const engine::Json& Component(const engine::Json& dump, const std::string& path, const std::string& type) {
        return Run::Component(dump, path, type);
    }
    Run run;
};

TEST_F(BoardScript, AScriptPlaysLevelFourToAClearedBoard) {
    const std::string level4 = R"({"CurrentLevel": 4})";
    ASSERT_EQ(Play(std::string(kStart) + "dump deal.json\n", level4), 0);
    const engine::Json deal = Dump("deal.json");
    const int budget = Component(deal, "Canvas", "LevelSettings")["_numberOfMoves"];
    ASSERT_EQ(Run::Faces(deal).size(), 12u);
    const int pairs = 6;
    ASSERT_EQ(Play(kStart + Run::PlayPerfectly(deal) + "dump end.json\n", level4), 0);
    const engine::Json end = Dump("end.json");
    const engine::Json& levels = Component(end, "Canvas", "LevelSettings");
    EXPECT_EQ(levels["_concluido"], true);
    EXPECT_EQ(levels["_numberOfMoves"], budget - pairs);
    EXPECT_EQ(Component(end, "Canvas/Gameplay/Board", "MemoryGameBoard")["counts"]["activeCards"], 0);
}

TEST_F(BoardScript, AScriptPlaysLevelOneToItsLastMove) {
    const std::string level1 = R"({"CurrentLevel": 1})";
    ASSERT_EQ(Play(std::string(kStart) + "dump deal.json\n", level1), 0);
    const engine::Json deal = Dump("deal.json");
    const int budget = Component(deal, "Canvas", "LevelSettings")["_numberOfMoves"];
    const std::vector<std::string> faces = Run::Faces(deal);
    ASSERT_EQ(faces.size(), 6u);
    const int other = faces[1] != faces[0] ? 1 : 2;
    std::string script = kStart;
    ASSERT_GT(budget, 0);
    for (int turn = 0; turn < budget; ++turn) script += Run::Turn(0, other);
    ASSERT_EQ(Play(script + "dump end.json\n", level1), 0);
    const engine::Json end = Dump("end.json");
    const engine::Json& levels = Component(end, "Canvas", "LevelSettings");
    EXPECT_EQ(levels["_concluido"], false);
    EXPECT_EQ(levels["_numberOfMoves"], 0);
    const engine::Json& board = Component(end, "Canvas/Gameplay/Board", "MemoryGameBoard");
    EXPECT_EQ(board["counts"]["activeCards"], 6);
    for (auto& path : board["_activeCards"]) EXPECT_EQ(Component(end, path, "MemoryGameCard")["canClick"], false);
}

}  // namespace
