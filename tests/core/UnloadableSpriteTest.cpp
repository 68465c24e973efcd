// A sprite of the game scene that cannot be loaded (a path out of the assets folder, a picture larger than the
// game takes) leaves its plain box and one line naming it: the scene loads and a level is won on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/BoardPlayer.h"
#include "core/MemoryGameBoard.h"
#include "engine/Log.h"
#include "engine/ui/Ui.h"
#include "presentation/Textos.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Copies the game's assets to a temporary folder, points two sprites of the copied scene at files
// the game refuses, then wins a level on it while a log capture runs. Replace edits the scene's
// text in place and returns nothing, since a fatal gtest assertion needs a void function. The
// scene file must be rewritten before the engine opens it, and the errors are counted once the
// engine is gone.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(UnloadableSprite, IsAPlainBoxWithOneLineAndTheGameScenePlays) {
    testing_support::TempDir dir, data;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(MEMORY_GAME_ASSETS_DIR, assets, fs::copy_options::recursive);
    // This file really exists, one level above the assets folder, so the refusal below cannot come
    // from a missing file.
    std::ofstream(dir.Path() / "outside.png", std::ios::binary) << "out of reach";
    // A header promising 30000 x 30000 pixels (3.6 GB decoded).
    std::ofstream(assets / "sprites/logo/huge.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 29);
    std::string scene;
    {
        // The inner scope closes the reader before the same path is opened for writing.
        std::ifstream in(assets / "scenes/game.json");
        scene.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replace changes the first match only, so each search text must first occur at the entry
    // meant.
    Replace(scene, "\"sprite\": \"sprites/ui/background.png\"", "\"sprite\": \"../outside.png\"");
    Replace(scene, "\"sprites/logo/logo_2.png\"", "\"sprites/logo/huge.png\"");
    std::ofstream(assets / "scenes/game.json") << scene;

    engine::LogCapture log;
    Textos::Reset();
    {
        testing_support::TestEngine engine(assets, {"scenes/splash.json", "scenes/game.json"}, 60, data.Path());
        engine->LoadSceneNow(1);
        engine.Advance(1.0);
        const engine::Sprite* background =
            engine->Find("Canvas/Background")->GetComponent<engine::Image>()->GetSprite();
        ASSERT_TRUE(background);
        EXPECT_EQ(background->Path(), "../outside.png") << "the dump still names it";
        EXPECT_FALSE(background->Loaded());

        ASSERT_TRUE(engine.Tap("Canvas/Menu/Play"));
        BoardPlayer player(engine, *engine->Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>());
        player.PlayPerfectly();
        EXPECT_THAT(player.events, testing::Contains("AllCardsMatched"));
    }
    Textos::Reset();
    const auto errors = log.Messages(engine::LogLevel::Error);
    const auto naming = [&](const std::string& what) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    // This count and the next find the same line: one by the path alone, the other by the whole
    // message with its object.
    EXPECT_EQ(naming("../outside.png"), 1);
    EXPECT_EQ(naming("object \"Canvas/Background\": Image.sprite: ../outside.png: leaves the assets folder"), 1);
    EXPECT_EQ(naming("huge.png: the picture is 30000 x 30000 pixels; the game takes 1 to 4096 a side"), 1);
    // One line for each spoiled sprite, so loading the scene and winning the level add no error of
    // their own.
    EXPECT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
}

}  // namespace
