// Level progression on a small game scene made per test: restoring the reached level and its definition from
// stored settings, going on, pool draws, the move budget label, and what short lists and bad stored values do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/LevelSettings.h"
#include "core/TempAssets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "support/TestEngine.h"

namespace {

using testing::HasSubstr;
using testing_support::TempAssets;
using testing_support::TempDir;
using testing_support::TestEngine;
using Stored = std::map<std::string, int>;

// Definition files fixed_00 .. fixed_NN and pool_0 .. pool_M, told apart by their paths, and a game scene
// (index 1, after an empty splash) whose LevelSettings lists them.
class Progression : public ::testing::Test {
protected:
    // Only files are written here; no engine runs until StartGame, so a test can still change
    // them. 19 is the shortest fixed list the scene accepts, as level 18 needs entry 18, and 3
    // pool entries make 3 the first index out of range.
    Progression() {
        assets.CopyGameSprite("sprites/faces/face_00.png");
        assets.Write("scenes/splash.json", R"({"objects": [{"name": "Splash"}]})");
        WriteScene(19, 3);
    }

    // Can be called again to replace the scene before an engine loads it. Without lists the two
    // keys are missing altogether, which the game treats differently from empty arrays: empty ones
    // make the load fail, missing ones are reported in the log.
    void WriteScene(int fixed, int pool, bool withLists = true) {
        // Writes the definition files and returns the JSON array that names them. The last
        // argument is the printf format of the number, so "%02d" turns 3 into fixed_03.json and
        // "%d" gives pool_3.json.
        auto list = [&](const char* prefix, int count, const char* digits) {
            std::string json = "[";
            for (int i = 0; i < count; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, digits, i);
                const std::string path = std::string("levels/") + prefix + name + ".json";
                // One face and five moves in each file: the contents are equal, so a test can tell
                // definitions apart by path alone.
                assets.Write(path, R"({"_cardSprites": ["sprites/faces/face_00.png"], "_numberOfMoves": 5})");
                json += (i ? ", \"" : "\"") + path + "\"";
            }
            return json + "]";
        };
        // The text ends with a comma because another key follows it in the component; when the
        // lists are left out it must be empty for the scene to stay valid JSON.
        const std::string lists = withLists ? "\"_levelList\": " + list("fixed_", fixed, "%02d") +
                                                  ", \"_levelRandom\": " + list("pool_", pool, "%d") + ","
                                            : "";
        assets.Write("scenes/game.json", R"({"objects": [{"name": "Canvas", "components": [
            {"type": "Canvas"},
            {"type": "TransicaoController", "_fadeColor": "Canvas/Fade", "_velFade": 2},
            {"type": "LevelSettings", "_tmpVersao": "Canvas/Version", "_transicao": "Canvas", )" +
                                             lists + R"(
             "_jogadaValidaNaoConta": true, "_cardFlipSpeed": 0.25, "_tmpQtdJogadas": "Canvas/Moves"}],
            "children": [
              {"name": "Version", "components": [{"type": "RichText"}]},
              {"name": "Moves", "components": [{"type": "RichText"}]},
              {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]}]}]})");
    }

    // A new engine in the game scene; `stored` is first written as the device's settings (none: they stay as
    // the last engine left them).
    LevelSettings& StartGame(const Stored& stored = {}) {
        // The old engine ends before its settings file is replaced, so no two engines share the
        // data folder.
        game.reset();
        if (!stored.empty()) {
            // The inner block closes the file, and so flushes it, before the new engine is
            // created.
            std::ofstream file(data.Path() / "settings.json");
            file << engine::Json(stored).dump();
        }
        game = std::make_unique<TestEngine>(
            assets.Root(), std::vector<std::string>{"scenes/splash.json", "scenes/game.json"}, 60, data.Path());
        (*game)->LoadSceneNow(1);
        // The reference dies with its engine: after the next StartGame, anything obtained from an
        // earlier call must not be touched.
        return *(*game)->Find("Canvas")->GetComponent<LevelSettings>();
    }

    Stored StoredNow() { return (*game)->GetSettings().Values(); }
    std::string Label(const char* name) {
        return (*game)->Find(std::string("Canvas/") + name)->GetComponent<engine::RichText>()->GetText();
    }
    // Reads the index of the last draw through the registered field. It is 0 when nothing was
    // drawn, and also when entry 0 was drawn, so it cannot tell those two apart.
    static int Drawn(LevelSettings& level) {
        return level.gameObject()
            ->GetEngine()
            .Types()
            .Find("LevelSettings")
            ->FindField("_sorteioNovoLevel")
            ->dump(level)
            .get<int>();
    }
    // Gives "none" for a missing definition, so a failing comparison prints a text instead of
    // following a null pointer.
    static std::string DefinitionOf(LevelSettings& level) {
        return level.GetCurrentLevelSettings() ? level.GetCurrentLevelSettings()->Path() : "none";
    }

    // The engine is declared after both folders and is therefore destroyed before they are.
    TempAssets assets;
    TempDir data;
    std::unique_ptr<TestEngine> game;
};

TEST_F(Progression, AFreshInstallPlaysLevelOneShowsTheVersionAndUncoversTheScreen) {
    LevelSettings& level = StartGame();
    EXPECT_EQ(level.GetCurrentLevel(), 1);
    EXPECT_EQ(DefinitionOf(level), "levels/fixed_01.json");
    EXPECT_EQ(Label("Version"), "v 1.2.3");
    EXPECT_TRUE(StoredNow().empty()) << "nothing is stored until the player goes on";
    EXPECT_EQ(level.GetCardFlipSpeed(), 0.25f);
    EXPECT_TRUE(level.JogadaValidaNaoConta());

    engine::GameObject* fade = (*game)->Find("Canvas/Fade");
    // The cover starts at alpha 1 and loses 2 per second, so it reaches 0 after 0.5 s. It is still
    // active at that moment; one more frame switches it off.
    game->Advance(0.5);
    EXPECT_TRUE(fade->ActiveSelf());
    EXPECT_LE(fade->GetComponent<engine::Image>()->GetColor().a, 0.001f);
    game->Frame();
    EXPECT_FALSE(fade->ActiveSelf());
}

TEST_F(Progression, TheStoredLevelAndDrawAreRestoredAtStart) {
    struct Case {
        const char* what;
        Stored stored;
        int level;
        const char* definition;  // null: drawn from the pool
        int infoLines;
    };
    // The edges are level 18, the last one with a fixed definition, and index 3, the first one
    // outside a pool of 3. Bad stored values cost one information line and are replaced for this
    // run.
    const Case cases[] = {
        {"a fixed level", {{"CurrentLevel", 7}}, 7, "levels/fixed_07.json", 0},
        {"the last fixed level ignores the pool index",
         {{"CurrentLevel", 18}, {"SettingsLevel", 2}},
         18,
         "levels/fixed_18.json",
         0},
        {"a pool level with its index", {{"CurrentLevel", 19}, {"SettingsLevel", 2}}, 19, "levels/pool_2.json", 0},
        {"a pool level without an index draws", {{"CurrentLevel", 19}}, 19, nullptr, 0},
        {"an index beyond the pool draws anew", {{"CurrentLevel", 25}, {"SettingsLevel", 3}}, 25, nullptr, 1},
        {"a negative index draws anew", {{"CurrentLevel", 40}, {"SettingsLevel", -1}}, 40, nullptr, 1},
        {"level 0 plays level 1", {{"CurrentLevel", 0}}, 1, "levels/fixed_01.json", 1},
        {"a negative level plays level 1", {{"CurrentLevel", -5}, {"SettingsLevel", 1}}, 1, "levels/fixed_01.json", 1},
    };
    for (const Case& c : cases) {
        // Created before the start so that it catches the lines written while the scene loads, and
        // anew for each case so that counts do not add up.
        engine::LogCapture log;
        LevelSettings& level = StartGame(c.stored);
        EXPECT_EQ(level.GetCurrentLevel(), c.level) << c.what;
        if (c.definition) {
            EXPECT_EQ(DefinitionOf(level), c.definition) << c.what;
            // A restored pool index is not a draw: with index 2 stored, level 19 plays pool_2.json
            // while the drawn value stays 0.
            EXPECT_EQ(Drawn(level), 0) << c.what << ": nothing drawn";
        } else {
            // The drawn index is not known beforehand, so the definition is checked against the
            // draw that the level reports.
            EXPECT_EQ(DefinitionOf(level), "levels/pool_" + std::to_string(Drawn(level)) + ".json") << c.what;
        }
        EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), static_cast<std::size_t>(c.infoLines)) << c.what;
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << c.what;
        // A correction stays in memory: a stored level 0 is played as level 1, but the file keeps
        // the 0.
        EXPECT_EQ(StoredNow(), c.stored) << c.what << ": start stores nothing";
    }
}

TEST_F(Progression, GoingOnStoresTheLevelAndTheDrawWhichARestartKeeps) {
    struct Case {
        int from;
        int to;
        const char* definition;  // null: drawn from the pool
    };
    const Case cases[] = {
        {1, 2, "levels/fixed_02.json"},
        {17, 18, "levels/fixed_18.json"},
        {18, 19, nullptr},
        {25, 26, nullptr},
    };
    for (const Case& c : cases) {
        // Starting with index 1 stored shows that going on replaces it, by 0 on the way to a fixed
        // level and by the new draw on the way to a pool level.
        LevelSettings& level = StartGame({{"CurrentLevel", c.from}, {"SettingsLevel", 1}});
        level.SetNewLevel();
        EXPECT_EQ(level.GetCurrentLevel(), c.to);
        const int drawn = Drawn(level);
        EXPECT_EQ(DefinitionOf(level),
                  c.definition ? std::string(c.definition) : "levels/pool_" + std::to_string(drawn) + ".json");
        // Going from 17 must store level 18 with index 0; going from 18 must store level 19 with
        // whatever was drawn.
        EXPECT_EQ(StoredNow(), (Stored{{"CurrentLevel", c.to}, {"SettingsLevel", c.definition ? 0 : drawn}}))
            << "from " << c.from;
        // Taken as a copy, because the restart in the next line destroys the level that was asked.
        const std::string definition = DefinitionOf(level);
        LevelSettings& restarted = StartGame();
        EXPECT_EQ(restarted.GetCurrentLevel(), c.to);
        EXPECT_EQ(DefinitionOf(restarted), definition) << "from " << c.from << ": same definition after a restart";
    }
}

TEST_F(Progression, TheLevelAndItsPoolEntryAreStoredInOneWrite) {
    LevelSettings& level = StartGame({{"CurrentLevel", 19}, {"SettingsLevel", 1}});
    // The counter is hooked in after the start, so it sees only the writes of the one step that
    // follows.
    int writes = 0;
    (*game)->GetSettings().SetBeforeRenameHook([&] { ++writes; });
    level.SetNewLevel();
    EXPECT_EQ(writes, 1) << "a kill between two writes would leave level 20 with level 19's pool entry";
}

TEST_F(Progression, PoolDrawsComeFromTheEnginesGlobalGenerator) {
    engine::Random::Seed(77);
    // A second generator with the same seed gives the same numbers, so it predicts the draws as
    // long as both are asked for the same range equally often.
    engine::RandomGenerator twin(77);
    LevelSettings& level = StartGame({{"CurrentLevel", 30}});
    // Level 30 is stored without an index, so the start itself draws once. This would also fail if
    // anything else took a number from the global generator while the scene loads.
    EXPECT_EQ(Drawn(level), twin.Next(0, 3));
    for (int i = 0; i < 5; ++i) {
        level.SetNewLevel();
        EXPECT_EQ(Drawn(level), twin.Next(0, 3)) << "every level from 19 on draws anew";
    }
}

TEST_F(Progression, TheLastCountableLevelDoesNotOverflow) {
    engine::LogCapture log;
    LevelSettings& level = StartGame({{"CurrentLevel", INT_MAX}, {"SettingsLevel", 0}});
    // INT_MAX + 1 would be undefined behaviour for an int. The level therefore stays where it is,
    // while a pool entry is still drawn and stored as after any other pool level.
    level.SetNewLevel();
    EXPECT_EQ(level.GetCurrentLevel(), INT_MAX);
    EXPECT_EQ(DefinitionOf(level), "levels/pool_" + std::to_string(Drawn(level)) + ".json");
    EXPECT_EQ(StoredNow(), (Stored{{"CurrentLevel", INT_MAX}, {"SettingsLevel", Drawn(level)}}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 1u);
}

// The board's rules keep the count (their saturation is tested there); the label shows every count it is given.
TEST_F(Progression, TheMovesLabelShowsTheCountWithoutClamping) {
    LevelSettings& level = StartGame();
    EXPECT_EQ(Label("Moves"), "") << "untouched until a game sets the budget";
    // Zero, negative counts and both ends of int must come through unchanged, in the label as well
    // as in the stored count.
    for (int count : {0, 3, -1, 12, INT_MAX, INT_MIN}) {
        level.SetNumberOfMoves(count);
        EXPECT_EQ(Label("Moves"), std::to_string(count));
        EXPECT_EQ(level.GetNumberOfMoves(), count);
    }
}

TEST_F(Progression, AGameSceneWithShortListsIsRefusedNamingTheSceneAndTheList) {
    struct Case {
        int fixed, pool;
        const char* message;
    };
    const Case cases[] = {
        {18, 3,
         "scenes/game.json: object \"Canvas\": LevelSettings._levelList: needs at least 19 level "
         "definitions, has 18"},
        {0, 3, "LevelSettings._levelList: needs at least 19 level definitions, has 0"},
        {19, 0,
         "scenes/game.json: object \"Canvas\": LevelSettings._levelRandom: needs at least 1 level "
         "definition, has 0"},
    };
    for (const Case& c : cases) {
        // Rewrites the scene for the case before its engine is created, so that the engine never
        // sees the valid scene from the constructor.
        WriteScene(c.fixed, c.pool);
        TestEngine engine(assets.Root(), {"scenes/splash.json", "scenes/game.json"});
        try {
            // Loading at once reports the refusal as an exception to the caller; the line after it
            // runs only if the short list was accepted.
            engine->LoadSceneNow(1);
            ADD_FAILURE() << c.message << ": loaded";
        } catch (const engine::SceneError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // Requested from the splash, the load is refused with the same message and the splash stays.
        engine::LogCapture log;
        // The splash is loaded first, so there is a scene to stay in. LoadScene merely requests
        // the change; the next frame carries it out, and there the refusal ends as one error line
        // and not as an exception.
        engine->LoadSceneNow(0);
        engine->LoadScene(1);
        engine.Frame();
        EXPECT_EQ(engine->SceneIndex(), 0);
        ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
        EXPECT_THAT(log.Messages(engine::LogLevel::Error)[0], HasSubstr(c.message));
    }
}

TEST_F(Progression, ListsLeftOutOfTheSceneFileAreReportedAndNothingIndexesOutsideThem) {
    WriteScene(0, 0, false);
    engine::LogCapture log;
    LevelSettings& level = StartGame();
    // Missing lists do not stop the load: the scene comes up, the version label is filled, and the
    // lack is told once.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.Messages(engine::LogLevel::Error).at(0), HasSubstr("0 fixed level definitions (19 needed)"));
    EXPECT_EQ(level.GetCurrentLevelSettings(), nullptr);
    EXPECT_EQ(Label("Version"), "v 1.2.3");
    // Going from 18 to 19 moves from the empty fixed list to the empty pool. There is nothing to
    // draw from, so index 0 is stored in place of the 4 and the definition stays null.
    LevelSettings& pool = StartGame({{"CurrentLevel", 18}, {"SettingsLevel", 4}});
    pool.SetNewLevel();
    EXPECT_EQ(pool.GetCurrentLevel(), 19);
    EXPECT_EQ(pool.GetCurrentLevelSettings(), nullptr);
    EXPECT_EQ(StoredNow(), (Stored{{"CurrentLevel", 19}, {"SettingsLevel", 0}}));
}

TEST_F(Progression, AnUnreadableDefinitionLeavesOnlyItsLevelUnplayable) {
    // Three different faults: JSON cut off in the middle, readable JSON with an unknown card mode,
    // and a file that does not exist. The first and the last cost their level; the second is only
    // corrected.
    assets.Write("levels/pool_1.json", R"({"_cardSprites": [)");
    assets.Write("levels/fixed_03.json", R"({"_cardSprites": ["sprites/faces/face_00.png"], "_cardMode": 2})");
    std::filesystem::remove(assets.Root() / "levels/fixed_05.json");
    TestEngine engine(assets.Root(), {"scenes/splash.json", "scenes/game.json"});
    engine::LogCapture log;
    engine->LoadSceneNow(0);
    engine->LoadScene(1);
    engine.Frame();
    ASSERT_EQ(engine->SceneIndex(), 1) << "the game scene loads from the splash";
    // The matcher asks for exactly these two errors in any order, so it also shows that
    // fixed_03.json is not reported as an error.
    EXPECT_THAT(log.Messages(engine::LogLevel::Error),
                testing::UnorderedElementsAre(HasSubstr("levels/pool_1.json: not valid JSON"),
                                              HasSubstr("levels/fixed_05.json: level definition file not found")));
    EXPECT_TRUE(
        log.Contains("[GameSettings] levels/fixed_03.json: _cardMode: 2 is not a member (0 USE_CARDS_ONCE, "
                     "1 REUSE_CARDS); counts as USE_CARDS_ONCE"));

    struct Case {
        Stored stored;
        const char* definition;  // null: none, with an error line naming the level
    };
    // Level 19 appears twice to show that the damage stays with one entry: index 1 is the broken
    // file, index 2 can still be played.
    const Case cases[] = {
        {{{"CurrentLevel", 3}}, "levels/fixed_03.json"},
        {{{"CurrentLevel", 5}}, nullptr},
        {{{"CurrentLevel", 19}, {"SettingsLevel", 1}}, nullptr},
        {{{"CurrentLevel", 19}, {"SettingsLevel", 2}}, "levels/pool_2.json"},
    };
    for (const Case& c : cases) {
        engine::LogCapture start;
        LevelSettings& level = StartGame(c.stored);
        if (c.definition) {
            EXPECT_EQ(DefinitionOf(level), c.definition);
            // One face used once makes a pair, so 2 cards show that the unknown mode really counts
            // as USE_CARDS_ONCE.
            EXPECT_EQ(level.GetCurrentLevelSettings()->AmountOfCardsInGame(), 2);
        } else {
            EXPECT_EQ(level.GetCurrentLevelSettings(), nullptr);
            // The line names the level being played and not the file, so for the broken pool entry
            // it says 19.
            EXPECT_TRUE(start.Contains("[LevelSettings] level " + std::to_string(c.stored.at("CurrentLevel")) +
                                       " has no level definition that could be read; it cannot be played"));
        }
    }
}

}  // namespace
