// Start-up with the real scenes: splash video, covering fade, game scene at level 1 with the version shown,
// on the headless engine and through the memory-game executable's automation scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/LevelSettings.h"
#include "engine/ui/Ui.h"
#include "presentation/TransicaoController.h"
#include "support/GameRun.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

// The advances add up to looks at 5.0, 5.1, 6.2 and 7.1 s, so they fall on either side of the
// controller's two thresholds: past 5 s for the fade, past 7 s for the load. The last 0.6 s
// belongs to the game scene's own fade.
TEST(Startup, TheSplashCoversTheScreenThenTheGameSceneFadesInAtLevelOne) {
    TestEngine game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"});
    game->LoadSceneNow(0);
    engine::Image* cover = game->Find("Canvas/Fade")->GetComponent<engine::Image>();
    game.Advance(5.0);
    EXPECT_EQ(cover->GetColor().a, 0) << "5.00 s of video is not past 5";
    game.Advance(0.1);
    EXPECT_GT(cover->GetColor().a, 0);
    EXPECT_LT(cover->GetColor().a, 0.5f);
    EXPECT_TRUE(cover->gameObject()->ActiveInHierarchy()) << "the cover is seen while it darkens";
    game.Advance(1.1);
    EXPECT_GT(cover->GetColor().a, 0.999f) << "opaque before the game loads";
    EXPECT_TRUE(cover->gameObject()->ActiveSelf());
    EXPECT_EQ(game->SceneIndex(), 0);
    game.Advance(0.9);
    // Fatal on failure, since everything below looks up objects of the game scene. `cover` was
    // taken from the splash scene, so the fade is found anew under the same path instead of being
    // read through the old pointer.
    ASSERT_EQ(game->SceneIndex(), 1);

    auto levels = game->FindObjectsOfType<LevelSettings>();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->GetCurrentLevel(), 1);
    EXPECT_EQ(levels[0]->GetCurrentLevelSettings()->Path(), "levels/level_01.json");
    engine::GameObject* fade = game->Find("Canvas/Fade");
    EXPECT_TRUE(fade->ActiveSelf());
    game.Advance(0.6);
    EXPECT_FALSE(fade->ActiveSelf()) << "the game scene's fade is uncovered and hidden";
}

TEST(Startup, BothScenesFadesMoveAndTheSplashsIsOpaqueWithinTheTwoSecondsItHas) {
    TestEngine game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"});
    for (int scene : {0, 1}) {
        game->LoadSceneNow(scene);
        auto fades = game->FindObjectsOfType<TransicaoController>();
        // Without this check a scene with no fade would pass, because the loop below would have
        // nothing to test.
        EXPECT_FALSE(fades.empty());
        for (auto* fade : fades) {
            // The field is found by its name as a string, so the compiler does not notice when it
            // is renamed.
            const float speed =
                game->Types().Find("TransicaoController")->FindField("_velFade")->dump(*fade).get<float>();
            EXPECT_GT(speed, 0) << "scene " << scene;
            // Only the splash has a deadline: from 5 s to 7 s, alpha must go from 0 to 1, hence 1
            // / 2 s = 0.5 a second.
            if (scene == 0) {
                EXPECT_GE(speed, 0.5f) << "opaque within the 2 s between the splash's two thresholds";
            }
        }
    }
}

// Runs the executable headless on a script in a fresh data folder.
class Script : public ::testing::Test {
protected:
    using Run = testing_support::GameRun;
    int Play(const std::string& script, const std::string& settings = "") { return run.Run(script, settings); }
    engine::Json Dump(const std::string& name) { return run.Dump(name); }
    // May give null, so the tests assert on the result before using it, and they keep the dump in
    // a local variable while they hold the pointer.
    static const engine::Json* Find(const engine::Json& dump, const std::string& type) {
        return Run::FindComponent(dump, type);
    }
    static const engine::Json* Object(const engine::Json& dump, const std::string& path) {
        return Run::Object(dump, path);
    }
    Run run;
};

// The waits add up: the first dump is taken at 4.9 s, before the fade threshold, and the second at
// 7.1 s, after the load threshold.
TEST_F(Script, StartUpShowsTheSplashThenLevelOneWithTheVersion) {
    ASSERT_EQ(Play("wait 4.9\ndump a.json\nwait 2.2\ndump b.json\n"), 0);
    EXPECT_EQ(Dump("a.json")["scene"], 0);
    const engine::Json b = Dump("b.json");
    EXPECT_EQ(b["scene"], 1);
    const engine::Json* level = Find(b, "LevelSettings");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["_currentLevel"], 1);
    // The level number is itself the list index, so level 1 uses entry 1, not entry 0. The literal
    // path on the next line pins what that entry holds.
    EXPECT_EQ((*level)["_currentSettings"], (*level)["_levelList"][1]);
    EXPECT_EQ((*level)["_currentSettings"], "levels/level_01.json");
    // The dump gives the label reference as an object path, which serves here to look up the
    // label's own entry.
    const engine::Json* version = Object(b, (*level)["_tmpVersao"].get<std::string>());
    ASSERT_NE(version, nullptr);
    // The pattern must match the whole text, but accepts any three-part number, so a new version
    // number does not break the test.
    EXPECT_THAT((*version)["components"]["RichText"]["text"].get<std::string>(),
                testing::MatchesRegex("v [0-9]+\\.[0-9]+\\.[0-9]+"));
}

// Level 19 takes its definition from `_levelRandom`, at the stored index 2, and not from the list
// that level 1 uses.
TEST_F(Script, AStoredPoolLevelIsPlayedWithItsStoredDefinitionWithoutADraw) {
    ASSERT_EQ(Play("wait 7.5\ndump b.json\n", R"({"CurrentLevel": 19, "SettingsLevel": 2})"), 0);
    const engine::Json b = Dump("b.json");
    const engine::Json* level = Find(b, "LevelSettings");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["_currentLevel"], 19);
    EXPECT_EQ((*level)["_currentSettings"], (*level)["_levelRandom"][2]);
    EXPECT_EQ((*level)["_sorteioNovoLevel"], 0) << "no draw";
}

}  // namespace
