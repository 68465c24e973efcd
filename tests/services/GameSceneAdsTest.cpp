// The game scene's "+3 Moves" button, watching-an-ad panel and rate button, on the stand-ins as a headless run
// of the app steps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/BoardPlayer.h"
#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "engine/Engine.h"
#include "presentation/Textos.h"
#include "services/AnunciosHelper.h"
#include "services/StandInRun.h"

using testing_support::RecordedAnalytics;
using testing_support::StandInModes;
using testing_support::StandInRun;

namespace {

class GameSceneAds : public ::testing::Test {
protected:
    // The comma expression resets Textos before the run and its engine are built, so text state
    // left by an earlier test can't reach this scene.
    explicit GameSceneAds(StandInModes modes = {})
        : run((Textos::Reset(), MEMORY_GAME_ASSETS_DIR), {"scenes/splash.json", "scenes/game.json"}, modes) {
        // Index 1 is scenes/game.json in the list above, so the splash scene is skipped.
        run.Load(1);
    }
    // The body runs before the members are destroyed, so this reset happens while the scene still
    // exists.
    ~GameSceneAds() override { Textos::Reset(); }

    engine::Engine& E() { return run.engine.Get(); }
    bool Shown(const std::string& path) { return E().Find(path)->ActiveInHierarchy(); }
    std::string MovesLabel() {
        return E().Find("Canvas/Gameplay/Moves/Count")->GetComponent<engine::RichText>()->GetText();
    }
    int Moves() { return E().Find("Canvas")->GetComponent<LevelSettings>()->GetNumberOfMoves(); }
    bool AdOnScreen() { return run.ads->Screen().has_value(); }
    // The extra-moves button takes taps, in full colour, or none, dimmed.
    bool Available() {
        engine::GameObject* button = E().Find("Canvas/Gameplay/MoreMoves");
        const bool taps = button->GetComponent<engine::Button>()->Interactable();
        EXPECT_EQ(button->GetComponent<engine::Image>()->GetColor().a < 1, !taps) << "the look says it";
        return taps;
    }
    // A failed ASSERT here returns from Play() only; the calling test carries on.
    void Play() {
        run.Advance(1.0);  // the screen fades in; the first ad has loaded meanwhile
        ASSERT_TRUE(run.Tap("Canvas/Menu/Play"));
        ASSERT_TRUE(Shown("Canvas/Gameplay"));
    }

    StandInRun run;
};

TEST_F(GameSceneAds, TheExtraMovesButtonShowsTheLoadedAdUnderItsPanelAndTheRewardShowsOnTheMoveCounter) {
    Play();
    const int budget = Moves();
    ASSERT_TRUE(run.Tap("Canvas/Gameplay/MoreMoves"));
    run.Frame();
    EXPECT_TRUE(Shown("Canvas/AdPanel"));
    EXPECT_TRUE(AdOnScreen());
    // At 60 frames a second this is 306 frames, enough for the reward to arrive while the ad is
    // still open.
    run.Advance(5.1);
    EXPECT_EQ(Moves(), budget + 3);
    EXPECT_EQ(MovesLabel(), std::to_string(budget + 3));
    EXPECT_FALSE(Shown("Canvas/AdPanel"));
    run.ads->Press("close");
    run.Frame();
    EXPECT_FALSE(AdOnScreen());

    // Closing the ad neither pays a second time nor takes the three moves back.
    EXPECT_EQ(Moves(), budget + 3);
    EXPECT_EQ(run.analytics.events, (std::vector<RecordedAnalytics::Event>{{"ad_reward", "mais_jogadas"}}));
}

TEST_F(GameSceneAds, TheExtraMovesButtonIsAvailableOnlyWhileAnAdIsLoadedAndAGameRuns) {
    Play();
    EXPECT_TRUE(Available());
    ASSERT_TRUE(run.Tap("Canvas/Gameplay/MoreMoves"));
    run.Frame();
    EXPECT_FALSE(Available()) << "while the ad is on screen";
    run.Advance(5.1);
    run.ads->Press("close");
    run.Frame();
    EXPECT_FALSE(Available()) << "while the next ad loads";
    run.Advance(3.0);
    EXPECT_TRUE(Available()) << "once it has loaded";
    BoardPlayer player(run.engine, *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>());
    player.PlayPerfectly();
    EXPECT_FALSE(Available()) << "once the game is over";
}

// The ad opens a frame after the tap: a card tapped in that frame finds the board already covered.
TEST_F(GameSceneAds, ACardTappedBeforeTheAdOpensDoesNotTurn) {
    Play();
    MemoryGameBoard& board = *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>();
    BoardPlayer player(run.engine, board);
    ASSERT_TRUE(run.Tap("Canvas/Gameplay/MoreMoves"));
    EXPECT_FALSE(AdOnScreen()) << "the ad opens with the next frame";
    player.Tap(0);
    EXPECT_EQ(board.FirstSelectedCard(), nullptr);
    EXPECT_TRUE(Shown("Canvas/AdPanel"));
}

TEST_F(GameSceneAds, TheRateButtonOpensTheRatingDialogAndLogsTheRatingEvent) {
    run.Advance(1.0);
    ASSERT_TRUE(run.Tap("Canvas/Menu/Rate"));
    // 36 frames: the request is granted at 0.5 s, which leaves a few frames for the dialog to
    // open.
    run.Advance(0.6);
    EXPECT_TRUE(run.review->Screen().has_value());
    EXPECT_EQ(run.analytics.events, (std::vector<RecordedAnalytics::Event>{{"avaliar_jogo", "avaliou"}}));
}

// "+3 Moves" tapped in the second between the end of a game and its panel: the game is over, so no ad starts.
class GameSceneAdsAtTheEnd : public GameSceneAds, public ::testing::WithParamInterface<bool> {};

TEST_P(GameSceneAdsAtTheEnd, NoAdStartsBeforeTheEndPanel) {
    const bool win = GetParam();
    Play();
    BoardPlayer player(run.engine, *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>());
    if (win)
        player.PlayPerfectly();
    else
        while (!player.Finished() && player.PlayTurn(false)) {}
    const int moves = Moves();
    // Tap returns false only for a missing object, so this passes whether or not the button
    // reacts.
    ASSERT_TRUE(run.Tap("Canvas/Gameplay/MoreMoves"));
    // Longer than the 5.1 s that earn a reward elsewhere, so an ad started by the tap would have
    // shown up in the count or the events.
    run.Advance(6.0);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(Moves(), moves);
    EXPECT_EQ(std::count(run.analytics.events.begin(), run.analytics.events.end(),
                         RecordedAnalytics::Event{"ad_reward", "mais_jogadas"}),
              0);
    EXPECT_TRUE(Shown(win ? "Canvas/VictoryPanel" : "Canvas/DefeatPanel"));
}

// "+3 Moves" while the last pair or the last move is compared: dimmed, it starts no ad for a game that is over
// a moment later; during every comparison before, it takes taps.
TEST_P(GameSceneAdsAtTheEnd, NoAdStartsWhileTheComparisonThatEndsTheGameWaits) {
    const bool win = GetParam();
    Play();
    MemoryGameBoard& board = *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>();
    BoardPlayer player(run.engine, board);
    int a = 0, b = 0, ordinary = 0;
    while (player.FindPair(win, a, b)) {
        player.Tap(a);
        player.Tap(b);
        // Leaves before Settle(), so the deciding comparison is still waiting when the button is
        // tapped.
        if (board.DecidingComparison()) break;
        ++ordinary;
        EXPECT_TRUE(Available()) << "an ordinary comparison";
        player.Settle();
    }
    ASSERT_TRUE(board.DecidingComparison());
    // Proves that the loop checked the button during at least one ordinary comparison.
    ASSERT_GT(ordinary, 0);
    EXPECT_FALSE(Available());
    const int moves = Moves();
    ASSERT_TRUE(run.Tap("Canvas/Gameplay/MoreMoves"));
    run.Advance(6.0);
    EXPECT_FALSE(AdOnScreen());
    // The waiting comparison costs its own move; with a reward the count would be moves + 2.
    EXPECT_EQ(Moves(), moves - 1);
    EXPECT_EQ(std::count(run.analytics.events.begin(), run.analytics.events.end(),
                         RecordedAnalytics::Event{"ad_reward", "mais_jogadas"}),
              0);
    EXPECT_TRUE(Shown(win ? "Canvas/VictoryPanel" : "Canvas/DefeatPanel"));
}

INSTANTIATE_TEST_SUITE_P(Ends, GameSceneAdsAtTheEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& won) { return won.param ? "Won" : "Lost"; });

class GameSceneNoFill : public GameSceneAds {
protected:
    // The mode goes through the base constructor because the services are built and the scene
    // loaded there.
    GameSceneNoFill() : GameSceneAds({.ads = sdk::ads::AdsMode::NoFill}) {}
};

TEST_F(GameSceneNoFill, WithoutAdsTheButtonDoesNothingAndTheLevelIsPlayedToTheVictoryPanel) {
    Play();
    const int budget = Moves();
    run.Advance(1.0);
    EXPECT_FALSE(Available());
    ASSERT_TRUE(run.Tap("Canvas/Gameplay/MoreMoves"));
    // The frame in which a loaded ad would have opened.
    run.Frame();
    EXPECT_FALSE(Shown("Canvas/AdPanel"));
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(Moves(), budget);

    BoardPlayer player(run.engine, *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>());
    player.PlayPerfectly();
    EXPECT_EQ(player.events.back(), "AllCardsMatched");
    run.Advance(1.5);
    EXPECT_TRUE(Shown("Canvas/VictoryPanel"));
}

}  // namespace
