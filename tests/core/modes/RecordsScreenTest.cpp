// The records on the real game scene: a won and a lost game of each way to play counted as the player plays
// them, and the records screen, opened from the start menu and closed by Back or Escape, showing what is stored
// in either language, to the eye and to a screen reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoardPlayer.h"
#include "core/GameScene.h"
#include "core/modes/ModeBoard.h"
#include "engine/Log.h"
#include "engine/ui/Accessible.h"
#include "engine/ui/Focus.h"

namespace {

class RecordsOnTheScene : public GameScene {
protected:
    RecordsOnTheScene() { Launch(); }
    bool Shown(const std::string& path) { return E().Find(path)->ActiveInHierarchy(); }
    std::string Label(const std::string& path) { return E().Find(path)->GetComponent<engine::Text>()->GetText(); }
    int Stored(const std::string& key) { return E().GetSettings().GetInt(key, -1); }
    ModeBoard& Modes() { return *E().Find("Canvas/Modes/Game")->GetComponent<ModeBoard>(); }

    // The mode `presses` taps on from the levels, its setup, and its game dealt.
    void StartMode(int presses) {
        for (int i = 0; i < presses; ++i) ASSERT_TRUE(engine->Tap("Canvas/Menu/Mode"));
        ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
        engine->Advance(0.5);
        ASSERT_TRUE(engine->Tap("Canvas/Modes/Setup/Start"));
        engine->Advance(1.0);
    }
    // Two cards in play of one pair (`match`) or of two, the first card in play first; false if there are none.
    bool FindCards(bool match, int& a, int& b) {
        const Match& m = *Modes().GetMatch();
        const int cards = m.Rules().CardsOnBoard();
        for (a = 0; a < cards; ++a)
            for (b = a + 1; b < cards; ++b)
                if (m.CanClick(a) && m.CanClick(b) && (m.PairAt(a) == m.PairAt(b)) == match) return true;
        return false;
    }
    void Turn(int a, int b) {
        ASSERT_TRUE(engine->Tap(Modes().CardAt(a)->ButtonObject()->Path()));
        ASSERT_TRUE(engine->Tap(Modes().CardAt(b)->ButtonObject()->Path()));
        engine->Advance(1.0);
    }
    // Plays the mode's game to its end panel: the first player takes a pair on each turn when `firstWins`, else
    // misses while it can, and the other player (the second at the screen, or the computer) takes pairs.
    void PlayModeToTheEnd(bool firstWins, bool computer) {
        for (int guard = 0; guard < 200 && !Modes().GetMatch()->Over(); ++guard) {
            const bool first = Modes().GetMatch()->CurrentPlayer() == 0;
            if (computer && !first) {
                engine->Advance(0.5);
                continue;
            }
            int a = 0, b = 0;
            if (!FindCards(first == firstWins, a, b)) ASSERT_TRUE(FindCards(first != firstWins, a, b));
            Turn(a, b);
        }
        ASSERT_TRUE(Modes().GetMatch()->Over());
        engine->Advance(1.5);
    }
    void LeaveModeAfterAMiss() {
        int a = 0, b = 0;
        ASSERT_TRUE(FindCards(false, a, b));
        Turn(a, b);
        ASSERT_TRUE(engine->Tap("Canvas/Modes/Game/Pause"));
        engine->Advance(1.0);
        ASSERT_TRUE(engine->Tap("Canvas/Modes/Pause/Content/Menu"));
        ASSERT_TRUE(engine->Tap("Canvas/Modes/Pause/Content/LeaveQuestion/Yes"));
        engine->Advance(1.0);
        ASSERT_TRUE(Shown("Canvas/Menu"));
    }
    void OpenRecords() {
        ASSERT_TRUE(engine->Tap("Canvas/Menu/Records"));
        ASSERT_TRUE(Shown("Canvas/Records"));
    }
    // What a screen reader reads on the screen now.
    std::vector<std::string> Read() {
        E().UpdateLayout();
        std::vector<std::string> names;
        for (const engine::AccessibleNode& node : E().GetAccessibility().Nodes()) names.push_back(node.name);
        return names;
    }
};

struct Way {
    const char* name;
    int modePresses;  // 0 the levels, 1 free play, 2 two players, 3 against the computer
    const char* key;
};

class EachWay : public RecordsOnTheScene, public ::testing::WithParamInterface<Way> {};

// A won game, then a lost one: free play has no loss, so its second game is left for the menu after a miss.
TEST_P(EachWay, CountsAWonAndALostGame) {
    const Way& way = GetParam();
    const std::string played = std::string("Played.") + way.key, won = std::string("Won.") + way.key;
    if (way.modePresses == 0) {
        ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
        BoardPlayer winner(*engine, Board());  // a player listens to the board until it goes
        winner.PlayPerfectly();
        engine->Advance(2.0);
        EXPECT_EQ(Stored(played), 1);
        EXPECT_EQ(Stored(won), 1);
        ASSERT_TRUE(engine->Tap("Canvas/VictoryPanel/Content/Next"));
        BoardPlayer loser(*engine, Board());
        while (!loser.Finished() && loser.PlayTurn(false)) {}
        engine->Advance(2.0);
        ASSERT_TRUE(Shown("Canvas/DefeatPanel"));
    } else {
        StartMode(way.modePresses);
        PlayModeToTheEnd(true, way.modePresses == 3);
        EXPECT_EQ(Stored(played), 1);
        EXPECT_EQ(Stored(won), 1);
        ASSERT_TRUE(engine->Tap("Canvas/Modes/End/Content/Again"));
        engine->Advance(1.0);
        if (way.modePresses == 1)
            LeaveModeAfterAMiss();
        else
            PlayModeToTheEnd(false, way.modePresses == 3);
    }
    EXPECT_EQ(Stored(played), 2);
    EXPECT_EQ(Stored(won), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, EachWay,
                         ::testing::Values(Way{"Levels", 0, "Levels"}, Way{"FreePlay", 1, "FreePlay"},
                                           Way{"TwoPlayers", 2, "TwoPlayers"}, Way{"Computer", 3, "Computer"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RecordsOnTheScene, AGameLeftBeforeItsFirstMoveCountsNothing) {
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    engine->Advance(1.0);
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    engine->Advance(1.0);
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Menu"));
    engine->Advance(1.0);
    EXPECT_FALSE(E().GetSettings().HasKey("Played.Levels"));
}

TEST_F(RecordsOnTheScene, TheScreenOpensFromTheMenuAndBackOrEscapeClosesIt) {
    EXPECT_FALSE(Shown("Canvas/Records"));
    EXPECT_THAT(Read(), testing::Contains("Records")) << "the menu's button, to a screen reader";
    OpenRecords();
    EXPECT_EQ(Label("Canvas/Records/Title"), "RECORDS");
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Play"));
    EXPECT_FALSE(Shown("Canvas/Gameplay")) << "the screen covers the menu";
    ASSERT_TRUE(engine->Tap("Canvas/Records/Back"));
    EXPECT_FALSE(Shown("Canvas/Records"));
    EXPECT_TRUE(Shown("Canvas/Menu"));

    // By keys alone: the focus reaches the button, Return opens, Escape closes and gives the focus back.
    for (int i = 0; i < 8 && E().GetFocus().Focused() != E().Find("Canvas/Menu/Records"); ++i) {
        engine->Press(i < 4 ? engine::Key::Down : engine::Key::Right);
    }
    ASSERT_EQ(E().GetFocus().Focused(), E().Find("Canvas/Menu/Records"));
    engine->Press(engine::Key::Submit);
    ASSERT_TRUE(Shown("Canvas/Records"));
    engine->Frame();
    EXPECT_EQ(E().GetFocus().Focused(), E().Find("Canvas/Records/Back"));
    engine->Press(engine::Key::Cancel);
    engine->Frame();
    EXPECT_FALSE(Shown("Canvas/Records"));
    EXPECT_EQ(E().GetFocus().Focused(), E().Find("Canvas/Menu/Records"));
}

TEST_F(RecordsOnTheScene, AnEmptyDataFolderShowsNoneOfAnything) {
    OpenRecords();
    EXPECT_EQ(Label("Canvas/Records/Levels/Counts"), "Played 0 \u00b7 Won 0");
    EXPECT_EQ(Label("Canvas/Records/Daily/Counts"), "Played 0 \u00b7 Won 0");
    EXPECT_EQ(Label("Canvas/Records/Streak/Counts"), "0 \u00b7 Best 0") << "the daily game stored nothing yet";
    EXPECT_EQ(Label("Canvas/Records/StarsTitle"), "Stars 0 \u00b7 Levels with 3 stars 0");
    EXPECT_EQ(Label("Canvas/Records/Bests/Line"), "None yet");
    EXPECT_EQ(Label("Canvas/Records/Bests/Line[1]"), "");
}

// What is stored shows in the labels and in what a screen reader reads, in both languages; values that cannot
// be used read as none, with one line of each kind the first time the screen shows.
TEST_F(RecordsOnTheScene, ItsLabelsShowWhatIsStored) {
    engine::Settings& settings = E().GetSettings();
    settings.SetInts({{"CurrentLevel", 5},
                      {"BestStars.1", 3},
                      {"BestStars.2", 3},
                      {"BestStars.3", 1},
                      {"BestStars.4", 2},
                      {"BestStars.9", 3},  // beyond the level reached
                      {"Played.Levels", 12},
                      {"Won.Levels", 7},
                      {"Played.TwoPlayers", 3},
                      {"Won.TwoPlayers", 2},
                      {"Played.Computer", 4},
                      {"Won.Computer", 40},  // more won than played
                      {"Played.Daily", 9},
                      {"Won.Daily", 5},
                      {"DailyStreak", 3},
                      {"DailyBestStreak", 6},
                      {"FreePlayBestMoves.shapes.12", 8},
                      {"FreePlayBestSeconds.shapes.12", 41},
                      {"FreePlayBestMoves.numbers.6", 4},
                      {"FreePlayBestSeconds.numbers.6", 20},
                      {"FreePlayBestMoves.shapes.6", 1},  // fewer moves than pairs
                      {"FreePlayBestSeconds.shapes.6", 5}});
    Launch();  // on the level reached
    engine::LogCapture log;
    OpenRecords();
    EXPECT_EQ(Label("Canvas/Records/Levels/Counts"), "Played 12 \u00b7 Won 7");
    EXPECT_EQ(Label("Canvas/Records/FreePlay/Counts"), "Played 0 \u00b7 Won 0");
    EXPECT_EQ(Label("Canvas/Records/TwoPlayers/Counts"), "Played 3 \u00b7 Player 1 won 2");
    EXPECT_EQ(Label("Canvas/Records/Computer/Counts"), "Played 4 \u00b7 Won 0");
    EXPECT_EQ(Label("Canvas/Records/Daily/Counts"), "Played 9 \u00b7 Won 5");
    EXPECT_EQ(Label("Canvas/Records/Streak/Counts"), "3 \u00b7 Best 6");
    EXPECT_EQ(Label("Canvas/Records/StarsTitle"), "Stars 9 \u00b7 Levels with 3 stars 2");
    EXPECT_EQ(Label("Canvas/Records/Stars/Level[3]/Number"), "4");
    EXPECT_EQ(Label("Canvas/Records/Stars/Level[3]/Stars"), "\u2605\u2605\u2606");
    EXPECT_EQ(Label("Canvas/Records/Stars/Level[8]/Stars"), "\u2606\u2606\u2606");
    // Numbers before shapes, as the setup offers the sets.
    EXPECT_EQ(Label("Canvas/Records/Bests/Line"), "Numbers \u00b7 6 Cards \u00b7 Moves 4 \u00b7 20 s");
    EXPECT_EQ(Label("Canvas/Records/Bests/Line[1]"), "Shapes \u00b7 12 Cards \u00b7 Moves 8 \u00b7 41 s");
    EXPECT_EQ(Label("Canvas/Records/Bests/Line[2]"), "");
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "Records ignored (below 0, above 1000000, or more games won than played): \"Won.Computer\" 40",
                  "Free play bests ignored (no game of that size can make them): \"FreePlayBestMoves.shapes.6\" 1, "
                  "\"FreePlayBestSeconds.shapes.6\" 5"}));

    const std::vector<std::string> read = Read();
    EXPECT_THAT(read, testing::IsSupersetOf({"Levels, Played 12 \u00b7 Won 7", "Daily streak, 3 \u00b7 Best 6",
                                             "Level 1: 3 stars", "Level 3: 1 star", "Level 4: 2 stars",
                                             "Level 9: no stars", "Back"}));
    EXPECT_THAT(read, testing::Not(testing::Contains("Records"))) << "nothing of the menu under the screen";

    ASSERT_TRUE(engine->Tap("Canvas/Records/Back"));
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    log.Clear();
    OpenRecords();
    EXPECT_EQ(Label("Canvas/Records/Title"), "RECORDES");
    EXPECT_EQ(Label("Canvas/Records/TwoPlayers/Counts"), "Jogos 3 \u00b7 Jogador 1 venceu 2");
    EXPECT_EQ(Label("Canvas/Records/Streak/Counts"), "3 \u00b7 Recorde 6");
    EXPECT_EQ(Label("Canvas/Records/Bests/Line[1]"), "Formas \u00b7 12 Cartas \u00b7 Jogadas 8 \u00b7 41 s");
    EXPECT_THAT(Read(), testing::Contains("Nível 3: 1 estrela"));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Info).empty()) << "named once a start";
}

TEST_F(RecordsOnTheScene, BestsBeyondTheLinesSayHowManyMore) {
    for (int cards = 6; cards <= 20; cards += 2)
        E().GetSettings().SetInts({{"FreePlayBestMoves.shapes." + std::to_string(cards), cards},
                                   {"FreePlayBestSeconds.shapes." + std::to_string(cards), 60}});
    OpenRecords();
    EXPECT_EQ(Label("Canvas/Records/Bests/Line[4]"), "Shapes \u00b7 14 Cards \u00b7 Moves 14 \u00b7 60 s");
    EXPECT_EQ(Label("Canvas/Records/Bests/Line[5]"), "and 3 more");
}

}  // namespace
