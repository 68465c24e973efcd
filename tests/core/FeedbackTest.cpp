// Signs of what happened, on the real game scene: a found pair pops while it fades, a mismatch shakes while it
// turns back, the move counter pulses and an ad's gain rises. They only animate and end where they began.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BoardPlayer.h"
#include "core/MemoryGameController.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class Feedback : public ::testing::Test {
protected:
    Feedback() : game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}) {
        Textos::Reset();
        sdk::CurrentServices() = {};
        game->LoadSceneNow(1);
        game.Advance(1.0);
        game.Tap("Canvas/Menu/Play");
        game.Advance(1.0);  // the cards fade in
    }
    ~Feedback() override { Textos::Reset(); }

    MemoryGameBoard& Board() { return *game->Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>(); }
    engine::RectTransform& Face(int card) { return Board().CardAt(card)->ButtonObject()->Transform(); }
    // Taps a pair or a mismatch and lets the comparison come; the indices of its two cards.
    std::pair<int, int> Turn(bool match) {
        BoardPlayer player(game, Board());
        int a = 0, b = 0;
        EXPECT_TRUE(player.FindPair(match, a, b));
        player.Tap(a);
        player.Tap(b);
        while (Board().Comparing()) game.Frame();
        return {a, b};
    }
    engine::Label& Count() { return *game->Find("Canvas/Gameplay/Moves/Count")->GetComponent<engine::RichText>(); }

    TestEngine game;
};

TEST_F(Feedback, AFoundPairPopsWhileItFadesAndAMismatchShakesWhileItTurnsBack) {
    const auto [a, b] = Turn(true);
    game.Advance(0.1);
    EXPECT_GT(Face(a).sizeDelta.x, 0);
    EXPECT_GT(Face(b).sizeDelta.y, 0);
    EXPECT_GT(Board().CardAt(a)->ButtonImage()->GetColor().a, 0) << "the fade runs alongside";
    game.Advance(0.3);
    EXPECT_EQ(Face(a).sizeDelta.x, 0);
    EXPECT_EQ(Face(b).sizeDelta.y, 0);

    const auto [c, d] = Turn(false);
    float widest = 0;
    for (int i = 0; i < 12; ++i, game.Frame()) widest = std::max(widest, std::abs(Face(c).anchoredPosition.x));
    EXPECT_GT(widest, 5);
    EXPECT_TRUE(Board().CardAt(c)->canClick) << "the cards take clicks again at once";
    game.Advance(0.3);
    EXPECT_EQ(Face(c).anchoredPosition.x, 0);
    EXPECT_EQ(Face(d).anchoredPosition.x, 0);
}

TEST_F(Feedback, TheMoveCounterPulsesWhenItChangesAndAnAdsGainRisesAboveIt) {
    const float size = Count().FontSize();
    Turn(false);
    game.Frame();
    EXPECT_GT(Count().FontSize(), size);
    game.Advance(0.3);
    EXPECT_EQ(Count().FontSize(), size);

    engine::GameObject* gain = game->Find("Canvas/Gameplay/Moves/Gain");
    EXPECT_FALSE(gain->ActiveInHierarchy());
    game->Find("Canvas/Game")->GetComponent<MemoryGameController>()->GanharMaisJogadas();
    EXPECT_EQ(gain->GetComponent<engine::Text>()->GetText(), "+3");
    const float start = gain->Transform().anchoredPosition.y;
    game.Advance(0.4);
    EXPECT_TRUE(gain->ActiveInHierarchy());
    EXPECT_GT(gain->Transform().anchoredPosition.y, start + 30);
    game.Advance(0.6);
    EXPECT_FALSE(gain->ActiveInHierarchy());
    EXPECT_EQ(gain->Transform().anchoredPosition.y, start);
}

}  // namespace
