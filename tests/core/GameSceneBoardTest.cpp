// The shipped level set on the game scene: every definition is reached the way a player reaches it (stored
// level, the play button), deals without a count correction, fits the board, and is won within its budget by
// a player who knows the faces and by one who remembers what it has turned; and a level played to its end
// shows the completion flag and the moves in the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BoardPlayer.h"
#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameSettings.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "support/TestEngine.h"
#include "tools/balance/Simulator.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// One definition as the game reaches it: a fixed level (1 to 18) or an entry of the pool (level 19 on).
struct Reach {
    // Path below the asset folder, spelled as the scene lists it. The two tests that start with an
    // empty string need only the stored level and never load a definition by name.
    std::string file;
    int level;
    int pool;  // -1 for fixed levels
};

// A game start with the stored level reached, the fade run out; the play button then starts the level.
class GameScene {
public:
    explicit GameScene(const Reach& reach) {
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the engine below starts on the same folder. Pool entry 2 gives {"CurrentLevel":
        // 19, "SettingsLevel": 2}; a fixed level leaves the second key out.
        std::ofstream(_data.Path() / "settings.json")
            << "{\"CurrentLevel\": " << reach.level
            << (reach.pool >= 0 ? ", \"SettingsLevel\": " + std::to_string(reach.pool) : std::string()) << "}";
        // Seeding before the scene loads makes a run repeatable while giving the definitions
        // different deals: level 18 with pool -1 seeds 7 + 558 - 1 = 564, and level 19 with pool 0
        // seeds 596.
        engine::Random::Seed(7 + reach.level * 31 + reach.pool);
        engine = std::make_unique<TestEngine>(MEMORY_GAME_ASSETS_DIR,
                                              std::vector<std::string>{"scenes/splash.json", "scenes/game.json"}, 60,
                                              _data.Path());
        (*engine)->LoadSceneNow(1);
        // The board and the level settings are borrowed from the loaded scene and can be used only
        // as long as this engine keeps it.
        board = (*engine)->Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>();
        levels = (*engine)->Find("Canvas")->GetComponent<LevelSettings>();
        player = std::make_unique<BoardPlayer>(*engine, *board);
        player->Settle();
    }
    // Settling after the tap lets the deal finish, so callers can read and tap the cards straight
    // away.
    void Play() {
        engine->Tap("Canvas/Menu/Play");
        player->Settle();
    }
    // The state of `component` on the object at `path`, as the automation dump shows it.
    engine::Json Dumped(const std::string& path, const std::string& component) const {
        // The dump has to stay in a local: the loop refers into it, and a temporary would be gone
        // before the first object is read. The result is returned by value and outlives it.
        const engine::Json dump = (*engine)->Dump();
        for (auto& object : dump["objects"])
            if (object["path"] == path) return object["components"][component];
        return nullptr;
    }

    // Declared before the player, which is built on it, so that the player is destroyed first.
    std::unique_ptr<TestEngine> engine;
    MemoryGameBoard* board = nullptr;
    LevelSettings* levels = nullptr;
    std::unique_ptr<BoardPlayer> player;

private:
    TempDir _data;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: with a from 0 to 10
// and b starting at 10, b.x < a.x + a.width is 10 < 10 and fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Reads both lists from the loaded scene through the registered fields, so the tests follow the
// scene file and need no list of their own.
std::vector<Reach> LevelSet() {
    GameScene scene({"", 1, -1});
    const engine::TypeInfo* type = (*scene.engine)->Types().Find("LevelSettings");
    const engine::Json fixed = type->FindField("_levelList")->dump(*scene.levels);
    const engine::Json pool = type->FindField("_levelRandom")->dump(*scene.levels);
    std::vector<Reach> reaches;
    // Level n plays entry n, so entry 0 is never reached and the loop starts at 1: a list of 19
    // entries yields levels 1 to 18.
    for (int level = 1; level < static_cast<int>(fixed.size()); ++level) reaches.push_back({fixed[level], level, -1});
    // Level 19 is the first one that plays from the pool; storing it together with index i reaches
    // any entry without playing up to it.
    for (int i = 0; i < static_cast<int>(pool.size()); ++i) reaches.push_back({pool[i], 19, i});
    return reaches;
}

// The files under levels/ are exactly those the scene lists: none left unplayed, none listed but missing.
TEST(GameSceneBoardTest, EveryDefinitionFileIsPlayedByTheGame) {
    // Sets, because a definition may be listed more than once and still is one file. A file listed
    // solely as entry 0 of the fixed levels would count as unplayed.
    std::set<std::string> listed, files;
    for (const Reach& reach : LevelSet()) listed.insert(reach.file);
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MEMORY_GAME_ASSETS_DIR) / "levels"))
        if (entry.path().extension() == ".json") files.insert("levels/" + entry.path().filename().string());
    // Without this lower bound, two empty sets would compare equal and the test would pass on
    // nothing.
    EXPECT_GE(listed.size(), 18u) << "the fixed levels alone are 18 files";
    EXPECT_EQ(files, listed);
}

TEST(GameSceneBoardTest, EveryDefinitionDealsUncorrectedFitsTheBoardAndIsWonWithinItsBudget) {
    for (const Reach& reach : LevelSet()) {
        for (bool fromMemory : {false, true}) {
            SCOPED_TRACE(reach.file + (fromMemory ? ", remembering what it turned" : ", knowing the faces"));
            GameScene scene(reach);
            MemoryGameSettings* definition = (*scene.engine)->Assets().Load<MemoryGameSettings>(reach.file);
            // Copied before the game starts, because a correction would change the definition
            // itself; the checks after Play read the same object again.
            const int amount = definition->StoredAmountOfCards(), limit = definition->StoredCardsOnBoardLimit();
            scene.Play();
            ASSERT_EQ(scene.levels->GetCurrentLevelSettings(), definition);
            EXPECT_EQ(definition->StoredAmountOfCards(), amount) << "card count corrected";
            EXPECT_EQ(definition->StoredCardsOnBoardLimit(), limit) << "board limit corrected";
            ASSERT_EQ(scene.board->CardCount(), definition->AmountOfCardsOnBoard());
            ASSERT_EQ(scene.levels->GetNumberOfMoves(), definition->NumberOfMoves());

            (*scene.engine)->UpdateLayout();
            // World rectangles are right only after the layout pass above, since the cards were
            // just placed by the grid.
            const engine::Rect area = scene.board->Grid()->gameObject()->WorldRect();
            for (int i = 0; i < scene.board->CardCount(); ++i) {
                const engine::Rect card = scene.board->CardAt(i)->ButtonObject()->WorldRect();
                // The hundredth of a unit absorbs float rounding: a card ending 0.005 past the
                // right edge still passes, one ending 0.02 past it fails.
                EXPECT_TRUE(card.x >= area.x - 0.01f && card.x + card.width <= area.x + area.width + 0.01f &&
                            card.y >= area.y - 0.01f && card.y + card.height <= area.y + area.height + 0.01f)
                    << "card " << i << " lies outside the board";
            }
            for (const char* other : {"Canvas/Gameplay/Moves", "Canvas/Gameplay/MoreMoves", "Canvas/Gameplay/Level"})
                EXPECT_FALSE(Overlap(area, (*scene.engine)->Find(other)->WorldRect())) << "the board covers " << other;

            const int pairs = definition->AmountOfCardsInGame() / 2;
            // The remembering player gets its own repeatable seed for each definition, for example
            // 1902 for pool entry 2 and 499 for fixed level 5.
            const int turns = fromMemory ? scene.player->PlayFromMemory(reach.level * 100 + reach.pool)
                                         : scene.player->PlayPerfectly();
            ASSERT_FALSE(scene.player->events.empty());
            EXPECT_EQ(scene.player->events.back(), "AllCardsMatched")
                << turns << " turns for " << pairs << " pairs with a budget of " << definition->NumberOfMoves();
            // One turn for a pair is the least possible, and knowing the faces must reach it. The
            // remembering player also spends turns on finding out, so for it the win within the
            // budget is what counts.
            if (!fromMemory) {
                EXPECT_EQ(turns, pairs);
            }
            // Holds only while a found pair costs a move like a mismatch does: a budget of 20 and
            // 12 turns must leave 8.
            EXPECT_EQ(scene.levels->GetNumberOfMoves(), definition->NumberOfMoves() - turns);
        }
    }
}

// The balance simulator plays on the board's own rules: a simulated game's taps, replayed on the game scene
// after the same seed, give the same turns, moves and end.
TEST(GameSceneBoardTest, TheBalanceSimulatorAndTheGameAgreeOnEveryDefinition) {
    for (const Reach& reach : LevelSet()) {
        for (const char* kind : {"0", "6:0.05", "perfect"}) {
            SCOPED_TRACE(reach.file + ", player " + kind);
            // Computed in signed 64 bits before the cast because pool is -1 for fixed levels:
            // level 1 gives 99, pool entry 0 gives 1900.
            const std::uint64_t seed = static_cast<std::uint64_t>(std::int64_t{reach.level} * 100 + reach.pool);
            GameScene scene(reach);
            // Has to stand between building the scene, which seeds the generator differently, and
            // Play, which deals. Otherwise the game would deal other cards than the simulator does
            // from this seed.
            engine::Random::Seed(seed);
            scene.Play();
            MemoryGameSettings* definition = scene.levels->GetCurrentLevelSettings();
            const balance::Game game = balance::Play(balance::Level::From(*definition, reach.file),
                                                     *balance::Player::Parse(kind), seed, definition->NumberOfMoves());
            // The loop below takes taps in twos; with an odd count, taps[i + 1] would read past
            // the end.
            ASSERT_EQ(game.taps.size() % 2, 0u);
            for (std::size_t i = 0; i < game.taps.size(); i += 2) {
                scene.player->Tap(game.taps[i]);
                scene.player->Tap(game.taps[i + 1]);
                // The comparison must be over before the next turn starts, since the board ignores
                // taps while it compares a pair.
                scene.player->Settle();
            }
            const auto turns = std::count(scene.player->events.begin(), scene.player->events.end(), "CardsTurned");
            EXPECT_EQ(turns, game.turns);
            EXPECT_EQ(scene.levels->GetNumberOfMoves(), game.moves);
            ASSERT_FALSE(scene.player->events.empty());
            EXPECT_EQ(scene.player->events.back(),
                      game.outcome == BoardRules::Outcome::Won ? "AllCardsMatched" : "AllMovesUsed");
        }
    }
}

TEST(GameSceneBoardTest, ALevelPlayedToAClearedBoardShowsTheFlagAndTheMovesLeftInTheDump) {
    GameScene scene({"", 1, -1});
    scene.Play();
    // Read after Play, because starting the level is what puts the definition's budget into the
    // level settings.
    const int budget = scene.levels->GetNumberOfMoves();
    const int turns = scene.player->PlayPerfectly();
    EXPECT_EQ(scene.player->events.back(), "AllCardsMatched");
    const engine::Json levels = scene.Dumped("Canvas", "LevelSettings");
    EXPECT_EQ(levels["_concluido"], true);
    EXPECT_EQ(levels["_numberOfMoves"], budget - turns);
    const engine::Json board = scene.Dumped("Canvas/Gameplay/Board", "MemoryGameBoard");
    // Found cards leave play but stay on the board's card list: none of the 6 is active any more,
    // yet the list still has 6 entries.
    EXPECT_EQ(board["counts"]["activeCards"], 0);
    EXPECT_EQ(board["_cardsOnBoard"].size(), 6u);
}

TEST(GameSceneBoardTest, ALevelPlayedToItsLastMoveShowsTheFlagClearedAndNoMovesInTheDump) {
    GameScene scene({"", 1, -1});
    scene.Play();
    const int budget = scene.levels->GetNumberOfMoves();
    // Passing false asks for mismatches, so no card leaves play and each turn costs one move; the
    // budget alone ends the loop, after exactly as many turns.
    int turns = 0;
    while (!scene.player->Finished() && scene.player->PlayTurn(false)) ++turns;
    EXPECT_EQ(turns, budget);
    EXPECT_EQ(scene.player->events.back(), "AllMovesUsed");
    const engine::Json levels = scene.Dumped("Canvas", "LevelSettings");
    EXPECT_EQ(levels["_concluido"], false);
    EXPECT_EQ(levels["_numberOfMoves"], 0);
    const engine::Json board = scene.Dumped("Canvas/Gameplay/Board", "MemoryGameBoard");
    EXPECT_EQ(board["counts"]["activeCards"], 6);
    const engine::Json dump = (*scene.engine)->Dump();
    for (auto& object : dump["objects"]) {
        const bool card = object["components"].contains("MemoryGameCard");
        // Templates are not dealt cards, so their flag says nothing about the board. Comparing
        // rfind from position 0 with 0 is a test for the prefix.
        if (!card || object["path"].get<std::string>().rfind("Canvas/Templates", 0) == 0) continue;
        EXPECT_EQ(object["components"]["MemoryGameCard"]["canClick"], false) << object["path"];
    }
}

}  // namespace
