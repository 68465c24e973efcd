// A mode's game on the real game scene plays like the levels game: the largest cards its board allows, a
// pause from its button or Escape with Continue, Restart and Menu, Menu asking first, the computer waiting
// while paused, and the focus back on its card after the pause.
#include <gtest/gtest.h>

#include <string>

#include "core/BoardLayout.h"
#include "core/modes/ModeBoard.h"
#include "core/modes/ModesController.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/TestEngine.h"

using engine::Key;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

TEST(ModeLayout, TheBoardGivesTheLargestCardsItsShapeAllows) {
    struct Case {
        int cards;
        float width, height;
        int columns;
    };
    // The modes' board is 960 x 1440 on the 9:16 canvas; 960 x 1340 as a shorter one.
    for (Case c : {Case{36, 960, 1440, 5}, Case{36, 960, 1340, 5}, Case{12, 960, 1440, 3}, Case{6, 960, 1340, 2},
                   Case{36, 1340, 960, 8}, Case{1, 100, 100, 1}}) {
        const BoardLayout layout = BoardLayout::Largest(c.cards, c.width, c.height, 0.1f);
        EXPECT_EQ(layout.count, c.columns) << c.cards << " cards on " << c.width << " x " << c.height;
        EXPECT_TRUE(layout.fixedColumns);
        EXPECT_NEAR(layout.spacing, layout.cellSize * 0.1f, 1e-3f);
    }
    // 5 by 8 beats the 6 by 6 square that the levels' search with factors 1 and 1 finds.
    const BoardLayout square = BoardLayout::Search(36, 1, 1, 960, 1340, 0.1f);
    ASSERT_EQ(square.count, 6);
    EXPECT_GT(BoardLayout::Largest(36, 960, 1340, 0.1f).cellSize, square.cellSize);
    EXPECT_EQ(BoardLayout::Largest(0, 960, 1340, 0.1f).cellSize, 0);
}

class ModeGame : public ::testing::Test {
protected:
    ModeGame() : game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}, 60, data.Path()) {
        Textos::Reset();
        sdk::CurrentServices() = {};
        game->LoadSceneNow(1);
        game.Advance(1.0);
    }
    ~ModeGame() override { Textos::Reset(); }

    // The mode `presses` taps on from the levels, its setup, and its game dealt.
    void Start(int presses) {
        for (int i = 0; i < presses; ++i) game.Tap("Canvas/Menu/Mode");
        game.Tap("Canvas/Menu/Play");
        game.Advance(0.5);
        game.Tap("Canvas/Modes/Setup/Start");
        game.Advance(1.0);
    }
    ModesController& Modes() { return *game->Find("Canvas/Modes")->GetComponent<ModesController>(); }
    ModeBoard& Board() { return *game->Find("Canvas/Modes/Game")->GetComponent<ModeBoard>(); }
    bool Shown(const std::string& path) { return game->Find(path)->ActiveInHierarchy(); }
    std::string Focused() {
        engine::GameObject* focused = game->GetFocus().Focused();
        return focused ? focused->Path() : "";
    }
    std::string Card(int index) { return Board().CardAt(index)->ButtonObject()->Path(); }
    void Miss() {
        int other = 1;
        while (Board().GetMatch()->PairAt(other) == Board().GetMatch()->PairAt(0)) ++other;
        game.Tap(Card(0));
        game.Tap(Card(other));
        game.Advance(1.0);
    }

    TempDir data;
    TestEngine game;
};

TEST_F(ModeGame, ThirtySixCardsLieFiveByEight) {
    game.Tap("Canvas/Menu/Mode");
    game.Tap("Canvas/Menu/Play");
    game.Advance(0.5);
    for (int i = 0; i < 12; ++i) game.Tap("Canvas/Modes/Setup/More");
    game.Tap("Canvas/Modes/Setup/Start");
    game.Advance(1.0);
    ASSERT_EQ(Board().CardCount(), 36);
    EXPECT_EQ(game->Find("Canvas/Modes/Game/Board/Grid")->GetComponent<engine::GridLayout>()->ConstraintCount(), 5);
}

TEST_F(ModeGame, PauseFromItsButtonEscapeOrLeavingStopsTheClockAndContinueGoesOn) {
    Start(1);
    for (int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        if (way == 0) game.Tap("Canvas/Modes/Game/Pause");
        if (way == 1) game.Press(Key::Cancel);
        if (way == 2) {  // the window or page goes away and comes back: the game is still paused
            game->ChangePresence(engine::Presence::Away);
            game.Advance(1.0);
            game->ChangePresence(engine::Presence::Back);
        }
        game.Advance(1.0);
        EXPECT_TRUE(Modes().IsPaused());
        EXPECT_TRUE(Shown("Canvas/Modes/Pause/Content/Continue"));
        const int seconds = Board().Seconds();
        game.Advance(5.0);
        EXPECT_EQ(Board().Seconds(), seconds) << "the clock stands while paused";
        game.Tap(Card(0));
        EXPECT_FALSE(Board().CardAt(0)->IsShowing()) << "the pause covers the cards";
        game.Tap("Canvas/Modes/Pause/Content/Continue");
        game.Advance(1.0);
        EXPECT_FALSE(Modes().IsPaused());
        EXPECT_FALSE(Shown("Canvas/Modes/Pause"));
    }
}

TEST_F(ModeGame, MenuAsksFirstAndRestartDealsAfresh) {
    Start(1);
    Miss();
    game.Press(Key::Cancel);
    game.Advance(1.0);
    game.Tap("Canvas/Modes/Pause/Content/Menu");
    EXPECT_TRUE(Shown("Canvas/Modes/Pause/Content/LeaveQuestion"));
    EXPECT_TRUE(Shown("Canvas/Modes/Game")) << "nothing is left before the answer";
    game.Press(Key::Cancel);  // Escape says No
    EXPECT_FALSE(Shown("Canvas/Modes/Pause/Content/LeaveQuestion"));
    EXPECT_TRUE(Modes().IsPaused());

    game.Tap("Canvas/Modes/Pause/Content/Restart");
    game.Advance(1.0);
    EXPECT_FALSE(Modes().IsPaused());
    EXPECT_EQ(Board().GetMatch()->Moves(), 0) << "a new deal";

    game.Press(Key::Cancel);
    game.Advance(1.0);
    game.Tap("Canvas/Modes/Pause/Content/Menu");
    game.Tap("Canvas/Modes/Pause/Content/LeaveQuestion/Yes");
    game.Advance(1.0);
    EXPECT_TRUE(Shown("Canvas/Menu"));
    EXPECT_FALSE(Shown("Canvas/Modes/Game"));
    EXPECT_FALSE(Modes().IsPaused());
}

// Paused before either of its cards, the computer holds that card with nothing running (a paused game asks for no
// frames) and plays it once the game goes on.
TEST_F(ModeGame, TheComputerWaitsWhilePaused) {
    Start(3);
    for (const double intoTurn : {0.0, 0.6}) {  // before its first card, and between its two
        Miss();                                 // the computer's turn begins
        ASSERT_TRUE(Board().ComputerTurn());
        game.Advance(intoTurn);
        const int moves = Board().GetMatch()->Moves();
        game.Tap("Canvas/Modes/Game/Pause");
        game.Advance(5.0);
        EXPECT_EQ(Board().GetMatch()->Moves(), moves) << intoTurn;
        EXPECT_TRUE(game->IsIdle()) << intoTurn << " s into its turn: " << game->Routines().Count() << " routines";
        game.Tap("Canvas/Modes/Pause/Content/Continue");
        game.Advance(3.0);
        EXPECT_EQ(Board().GetMatch()->Moves(), moves + 1) << intoTurn;
        while (Board().ComputerTurn()) game.Advance(0.5);  // it found a pair and plays on
    }
}

TEST_F(ModeGame, AfterAPauseTheFocusIsBackOnItsCard) {
    Start(1);
    game.Press(Key::Right);  // the first key shows the ring on the first card
    game.Press(Key::Right);
    const std::string card = Focused();
    ASSERT_EQ(card, Card(1));
    game.Press(Key::Cancel);
    game.Advance(1.0);
    EXPECT_EQ(Focused(), "Canvas/Modes/Pause/Content/Continue");
    game.Press(Key::Submit);
    game.Advance(1.0);
    EXPECT_EQ(Focused(), card);
}

}  // namespace
