// Learning the game on the real game scene: the menu's words on what Play starts, and the "How to play" screen,
// opened from the start menu and from both pause panels, closed by Back or Escape, with what it covers left
// as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/GameScene.h"
#include "core/MemoryGameController.h"
#include "engine/ui/Focus.h"

namespace {

class HowToPlayScreen : public GameScene {
protected:
    HowToPlayScreen() { Launch(); }
    bool Shown(const std::string& path) { return E().Find(path)->ActiveInHierarchy(); }
    std::string Label(const std::string& path) { return E().Find(path)->GetComponent<engine::Text>()->GetText(); }
};

TEST_F(HowToPlayScreen, OpensFromTheMenuInEitherLanguageAndBackOrEscapeCloses) {
    EXPECT_FALSE(Shown("Canvas/Help"));
    ASSERT_TRUE(engine->Tap("Canvas/Menu/HowToPlay"));
    ASSERT_TRUE(Shown("Canvas/Help"));
    EXPECT_EQ(Label("Canvas/Help/Title"), "HOW TO PLAY");
    EXPECT_NE(Label("Canvas/Help/MoreMoves").find("\"+3 Moves\""), std::string::npos);
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    EXPECT_FALSE(Shown("Canvas/Gameplay")) << "the screen covers the menu";
    ASSERT_TRUE(engine->Tap("Canvas/Help/Back"));
    EXPECT_FALSE(Shown("Canvas/Help"));

    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    ASSERT_TRUE(engine->Tap("Canvas/Menu/HowToPlay"));
    EXPECT_EQ(Label("Canvas/Help/Title"), "COMO JOGAR");
    EXPECT_NE(Label("Canvas/Help/MoreMoves").find("\"+3 Jogadas\""), std::string::npos);
    engine->Press(engine::Key::Cancel);
    EXPECT_FALSE(Shown("Canvas/Help"));
    EXPECT_TRUE(Shown("Canvas/Menu"));
}

TEST_F(HowToPlayScreen, EscapeFromTheKeyboardGivesTheFocusBackToTheMenuButton) {
    ASSERT_TRUE(engine->Tap("Canvas/Menu/HowToPlay"));  // a tap forgets the focus: press it by keys instead
    engine->Press(engine::Key::Cancel);
    for (int i = 0; i < 6 && E().GetFocus().Focused() != E().Find("Canvas/Menu/HowToPlay"); ++i)
        engine->Press(engine::Key::Down);
    ASSERT_EQ(E().GetFocus().Focused(), E().Find("Canvas/Menu/HowToPlay"));
    engine->Press(engine::Key::Submit);
    ASSERT_TRUE(Shown("Canvas/Help"));
    engine->Frame();
    EXPECT_EQ(E().GetFocus().Focused(), E().Find("Canvas/Help/Back"));
    engine->Press(engine::Key::Cancel);
    engine->Frame();
    EXPECT_FALSE(Shown("Canvas/Help"));
    EXPECT_EQ(E().GetFocus().Focused(), E().Find("Canvas/Menu/HowToPlay"));
}

// The mode button names the way Play starts and the line under it says what that is, round all four and back.
TEST_F(HowToPlayScreen, TheMenuSaysWhichWayPlayStarts) {
    const char* names[] = {"Levels", "Free play", "Two players", "Against the computer", "Levels"};
    const char* hints[] = {"Climb the levels", "at your own pace", "Two players take turns", "with the computer",
                           "Climb the levels"};
    for (int i = 0; i < 5; ++i) {
        if (i > 0) ASSERT_TRUE(engine->Tap("Canvas/Menu/Mode"));
        EXPECT_EQ(Label("Canvas/Menu/Mode/Label"), std::string("Mode: ") + names[i]);
        EXPECT_NE(Label("Canvas/Menu/ModeHint").find(hints[i]), std::string::npos) << Label("Canvas/Menu/ModeHint");
    }
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    EXPECT_EQ(Label("Canvas/Menu/ModeHint").rfind("Suba os níveis", 0), 0u);
}

// Each pause panel's button opens it over the paused game; Escape closes the screen only, and the game stays
// paused until Continue.
struct PausedGame {
    const char* name;
    int modePresses;  // 0: the levels game; 1: free play
    const char* pause;
    const char* panel;
};

class HowToPlayWhilePaused : public HowToPlayScreen, public ::testing::WithParamInterface<PausedGame> {};

TEST_P(HowToPlayWhilePaused, OpensOverThePausePanelAndEscapeLeavesTheGamePaused) {
    const PausedGame& p = GetParam();
    for (int i = 0; i < p.modePresses; ++i) ASSERT_TRUE(engine->Tap("Canvas/Menu/Mode"));
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    if (p.modePresses > 0) {
        engine->Advance(0.5);
        ASSERT_TRUE(engine->Tap("Canvas/Modes/Setup/Start"));
    }
    engine->Advance(1.5);
    ASSERT_TRUE(engine->Tap(p.pause));
    engine->Advance(1.0);
    const std::string panel = p.panel;
    ASSERT_TRUE(engine->Tap(panel + "/Content/HowToPlay"));
    ASSERT_TRUE(Shown("Canvas/Help"));
    engine->Press(engine::Key::Cancel);
    EXPECT_FALSE(Shown("Canvas/Help"));
    engine->Advance(1.0);
    EXPECT_TRUE(Shown(panel)) << "Escape closed the screen, not the pause";
    ASSERT_TRUE(engine->Tap(panel + "/Content/Continue"));
    engine->Advance(1.0);
    EXPECT_FALSE(Shown(panel));
}

INSTANTIATE_TEST_SUITE_P(Games, HowToPlayWhilePaused,
                         ::testing::Values(PausedGame{"Levels", 0, "Canvas/Gameplay/Pause", "Canvas/PausePanel"},
                                           PausedGame{"FreePlay", 1, "Canvas/Modes/Game/Pause", "Canvas/Modes/Pause"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
