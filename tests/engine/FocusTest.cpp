// Keyboard play on the real game scene: where focus starts, how arrows move it, what Return and Escape press,
// and the ring that shows it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/MemoryGameBoard.h"
#include "core/MemoryGameController.h"
#include "core/modes/ModesController.h"
#include "engine/ui/Draw.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/TestEngine.h"

using engine::Key;
using testing_support::TestEngine;

namespace {

// Loads the second scene of the list, the game itself, and waits for its fade. Texts and services
// are shared by the whole process, so they are reset before the load, and the texts again
// afterwards, to keep one test's settings out of the next.
class Focus : public ::testing::Test {
protected:
    Focus() : game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}) {
        Textos::Reset();
        sdk::CurrentServices() = {};
        game->LoadSceneNow(1);
        game.Advance(1.0);  // the screen fades in
    }
    ~Focus() override { Textos::Reset(); }

    // Gives an empty text when nothing has the focus, so a failed comparison prints instead of
    // crashing.
    std::string Focused() {
        engine::GameObject* focused = game->GetFocus().Focused();
        return focused ? focused->Path() : "";
    }
    MemoryGameBoard& Board() { return *game->Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>(); }
    std::string CardPath(int index) { return Board().CardAt(index)->ButtonObject()->Path(); }
    // The ring is recognised as a draw item that belongs to no object.
    bool RingDrawn() {
        auto items = game->DrawList();
        return std::any_of(items.begin(), items.end(), [](const engine::DrawItem& item) { return !item.object; });
    }
    MemoryGameController& Controller() { return *game->Find("Canvas/Game")->GetComponent<MemoryGameController>(); }

    TestEngine game;
};

// Return works before anything visibly has the focus: it starts the game straight from the menu.
TEST_F(Focus, ReturnOnTheMenuPlaysAndFocusMovesToTheFirstCardOfTheDeal) {
    EXPECT_FALSE(RingDrawn()) << "no ring before the first key";
    game.Press(Key::Submit);
    EXPECT_TRUE(Controller().IsGameActive());
    game.Advance(0.5);
    EXPECT_EQ(Focused(), CardPath(0));
    EXPECT_TRUE(RingDrawn());
}

TEST_F(Focus, ArrowsWalkTheGridAndReturnTurnsTheFocusedCard) {
    game.Press(Key::Submit);
    game.Advance(1.0);  // the cards fade in
    game.Press(Key::Right);
    EXPECT_EQ(Focused(), CardPath(1));
    game.Press(Key::Left);
    game.Press(Key::Left);  // nothing further left: focus stays
    EXPECT_EQ(Focused(), CardPath(0));
    game.Press(Key::Down);
    // The two rectangles are compared, not card numbers, so the test holds for any number of
    // columns.
    const engine::Rect first = Board().CardAt(0)->ButtonObject()->WorldRect();
    const engine::Rect below = game->GetFocus().Focused()->WorldRect();
    EXPECT_NEAR(below.x, first.x, 1.0f) << "down keeps the column";
    EXPECT_GT(below.y, first.y);
    game.Press(Key::Submit);
    // Demands both that the focused card shows and that all others stay hidden.
    for (int i = 0; i < Board().CardCount(); ++i)
        EXPECT_EQ(Board().CardAt(i)->IsShowing(), Board().CardAt(i)->ButtonObject() == game->GetFocus().Focused()) << i;
}

TEST_F(Focus, EscapePausesAndClosesThePausePanelAndATapHidesTheRing) {
    game.Press(Key::Submit);
    game.Advance(1.0);
    game.Press(Key::Cancel);
    EXPECT_TRUE(Controller().IsPaused());
    game.Advance(1.0);  // the panel slides in
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Content/Continue");
    game.Press(Key::Cancel);
    EXPECT_FALSE(Controller().IsPaused());
    game.Advance(1.0);
    // The ring is checked before the tap, as its absence afterwards would otherwise prove nothing.
    EXPECT_TRUE(RingDrawn());
    game.Tap(CardPath(0));
    EXPECT_FALSE(RingDrawn());
}

// No time passes between the presses, so the two cards are still being compared when Return is
// pressed on the third. A tap would be ignored then, and so must the key be: two cards show, not
// three.
TEST_F(Focus, ReturnOnATurningCardDoesWhatATapWould) {
    game.Press(Key::Submit);
    game.Advance(1.0);
    game.Press(Key::Submit);  // first card up
    game.Press(Key::Right);
    game.Press(Key::Submit);  // second card: every card is locked while they compare
    game.Press(Key::Right);
    game.Press(Key::Submit);
    int showing = 0;
    for (int i = 0; i < Board().CardCount(); ++i) showing += Board().CardAt(i)->IsShowing();
    EXPECT_EQ(showing, 2);
}

// The first Up merely places the focus on Play; the second one moves it. Return on Mode changes
// the mode to free play, after which Play opens the setup instead of dealing cards, and Escape
// leads back to the menu.
TEST_F(Focus, KeysReachTheModeChoiceItsSetupAndBackToTheMenu) {
    game.Press(Key::Up);
    EXPECT_EQ(Focused(), "Canvas/Menu/Play") << "the first key finds the play button";
    game.Press(Key::Up);
    EXPECT_EQ(Focused(), "Canvas/Menu/Mode");
    auto& modes = *game->Find("Canvas/Modes")->GetComponent<ModesController>();
    game.Press(Key::Submit);
    EXPECT_EQ(modes.Mode(), GameMode::FreePlay);
    game.Press(Key::Down);
    game.Press(Key::Submit);
    game.Advance(0.5);
    EXPECT_TRUE(game->Find("Canvas/Modes/Setup")->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "Canvas/Modes/Setup/Start");
    game.Press(Key::Cancel);
    game.Advance(0.5);
    EXPECT_TRUE(game->Find("Canvas/Menu")->ActiveInHierarchy());
    EXPECT_EQ(Focused(), "Canvas/Menu/Play");
}

// Escape closes the innermost thing that is open: the question goes, the game stays paused and the
// focus returns to Continue. A frame is run after each change because the focus moves with the
// frame.
TEST_F(Focus, TheRestartQuestionTakesTheFocusAndEscapeAnswersNo) {
    game.Press(Key::Submit);
    game.Advance(1.0);
    game.Press(Key::Cancel);
    game.Advance(1.0);
    game.Press(Key::Right);
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Content/Restart");
    game.Press(Key::Submit);
    game.Frame();
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Content/RestartQuestion/No");
    game.Press(Key::Cancel);
    EXPECT_FALSE(game->Find("Canvas/PausePanel/Content/RestartQuestion")->ActiveInHierarchy());
    EXPECT_TRUE(Controller().IsPaused());
    game.Frame();
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Content/Continue");
}

}  // namespace
