// Whole games on the real game scene: start, win and go on, lose and play again, pause and resume, the end
// panel one second after the end, analytics of levels, the language switch and its logo.
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/BoardPlayer.h"
#include "core/GameScene.h"
#include "core/MemoryGameController.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

using testing::ElementsAre;

namespace {

// Records logged events; the dependency check never completes (nothing in a game waits for it).
class RecordingAnalytics : public sdk::analytics::IAnalytics {
public:
    void CheckAndFixDependenciesAsync(std::function<void(sdk::analytics::DependencyStatus)>) override {}
    void TouchDefaultApp() override {}
    // Keeps the name and the first parameter only, in the form "game_over type=fase_1". An event
    // without parameters keeps the space after its name.
    void LogEvent(const std::string& name, const std::vector<sdk::analytics::Parameter>& params) override {
        events.push_back(name + " " + (params.empty() ? "" : params[0].name + "=" + params[0].value));
    }
    std::vector<std::string> events;
};

class GameFlow : public GameScene {
protected:
    GameFlow() {
        // The services are set before Launch, so the scene finds the recorder from its start. The
        // other two stay null.
        sdk::CurrentServices() = {nullptr, &analytics, nullptr};
        Launch();
    }
    ~GameFlow() override { engine.reset(); }  // before the analytics it reports to
    MemoryGameController& Controller() { return *E().Find("Canvas/Game")->GetComponent<MemoryGameController>(); }
    LevelSettings& Level() { return *E().Find("Canvas")->GetComponent<LevelSettings>(); }
    bool Shown(const std::string& path) { return E().Find(path)->ActiveInHierarchy(); }
    // Labels come as Text or RichText. The first is tried, and the second is taken for granted if
    // it is missing, so the path must lead to one of them.
    std::string Label(const std::string& path) {
        engine::GameObject* o = E().Find(path);
        if (auto* t = o->GetComponent<engine::Text>()) return t->GetText();
        return o->GetComponent<engine::RichText>()->GetText();
    }
    // A fatal assertion leaves only the function it stands in. When this one fails, the calling
    // test still runs on, and its later failures may only be a consequence.
    void Play() { ASSERT_TRUE(engine->Tap("Canvas/Menu/Play")); }
    // Plays the dealt board with perfect memory until it is cleared.
    void Win() {
        BoardPlayer player(*engine, Board());
        player.PlayPerfectly();
        ASSERT_THAT(player.events, testing::Contains("AllCardsMatched"));
    }
    // Spends every move on mismatches.
    void Lose() {
        BoardPlayer player(*engine, Board());
        // The loop also stops when a turn cannot be played, so the check after it tells a used-up
        // budget from a board that got stuck.
        while (!player.Finished() && player.PlayTurn(false)) {}
        ASSERT_THAT(player.events, testing::Contains("AllMovesUsed"));
    }

    // Plays pairs (`match`) or mismatches until the second card of a turn whose comparison can end the game is
    // up, its comparison waiting.
    void PlayToTheDecidingComparison(BoardPlayer& player, bool match) {
        // The question is asked between the second tap and Settle, the only time the comparison is
        // pending. An ordinary comparison is settled and the next two cards are sought; a deciding
        // one is left waiting for the caller.
        int a = 0, b = 0;
        while (player.FindPair(match, a, b)) {
            player.Tap(a);
            player.Tap(b);
            if (Board().DecidingComparison()) return;
            player.Settle();
        }
        FAIL() << "no comparison could end the game";
    }
    // A tap at the first card's centre reaches the card's button: no panel covers the board.
    bool CardTakesTaps() {
        // Without a dealt card the answer is false, not a crash. The layout is brought up to date
        // first because the hit test uses the card's world position.
        MemoryGameCard* card = Board().CardAt(0);
        if (!card) return false;
        E().UpdateLayout();
        return E().HitTest(card->ButtonObject()->WorldRect().Center()) == card->ButtonObject();
    }

    RecordingAnalytics analytics;
};

TEST_F(GameFlow, PlayHidesTheMenuAndDealsTheReachedLevel) {
    EXPECT_TRUE(Shown("Canvas/Menu"));
    EXPECT_FALSE(Shown("Canvas/Gameplay"));
    Play();
    EXPECT_FALSE(Shown("Canvas/Menu"));
    EXPECT_TRUE(Shown("Canvas/Gameplay"));
    EXPECT_EQ(Label("Canvas/Gameplay/Level"), "LEVEL 1");
    EXPECT_EQ(Label("Canvas/Gameplay/Moves/Count"), std::to_string(Level().GetCurrentLevelSettings()->NumberOfMoves()));
    EXPECT_GT(Board().CardCount(), 0);
    EXPECT_TRUE(Controller().IsGameActive());
}

TEST_F(GameFlow, WinningShowsTheVictoryPanelOneSecondLaterAndNextLevelStoresTheLevel) {
    Play();
    double end = 0;
    // Notes the engine time of the event itself. Win may run further frames before it returns, so
    // counting from its return would make the second look shorter.
    Board().AllCardsMatched.Add(this, &end, [&] { end = E().Time(); });
    Win();
    EXPECT_FALSE(Controller().IsGameActive()) << "the game ends at once";
    while (E().Time() < end + 0.95) engine->Frame();
    EXPECT_FALSE(Shown("Canvas/VictoryPanel")) << "not before one second";
    // The loop stopped at about 0.95 s after the end; another 0.1 s crosses the one-second mark.
    engine->Advance(0.1);
    EXPECT_TRUE(Shown("Canvas/VictoryPanel"));
    engine->Advance(2.0);  // the panel slides in
    // ElementsAre compares the whole list, so a second event for the same win would fail as well.
    EXPECT_THAT(analytics.events, ElementsAre("fase_concluida type=fase_1"));
    ASSERT_TRUE(engine->Tap("Canvas/VictoryPanel/Content/Next"));
    EXPECT_EQ(Level().GetCurrentLevel(), 2);
    EXPECT_EQ(E().GetSettings().GetInt("CurrentLevel"), 2);
    EXPECT_EQ(Label("Canvas/Gameplay/Level"), "LEVEL 2");
    EXPECT_TRUE(Controller().IsGameActive());
}

TEST_F(GameFlow, LosingShowsTheDefeatPanelAndPlayAgainReplaysTheSameDefinition) {
    Play();
    // Kept as a pointer, so the later comparison asks for the very same definition object and not
    // just an equal one.
    MemoryGameSettings* definition = Level().GetCurrentLevelSettings();
    Lose();
    // Long enough for the second of waiting and for the panel to open, so its button can be
    // tapped.
    engine->Advance(3.0);
    EXPECT_TRUE(Shown("Canvas/DefeatPanel"));
    EXPECT_FALSE(Shown("Canvas/VictoryPanel"));
    EXPECT_THAT(analytics.events, ElementsAre("game_over type=fase_1"));
    ASSERT_TRUE(engine->Tap("Canvas/DefeatPanel/Content/Again"));
    EXPECT_EQ(Level().GetCurrentLevelSettings(), definition);
    EXPECT_EQ(Level().GetCurrentLevel(), 1);
    EXPECT_FALSE(E().GetSettings().HasKey("CurrentLevel")) << "a lost level stores nothing";
    engine->Advance(2.0);
    EXPECT_FALSE(Shown("Canvas/DefeatPanel")) << "closed by its slide";
}

TEST_F(GameFlow, WonLevelsLogOnlyTheFirstFiveAndEveryTenth) {
    // Levels 3 and 5 stand for the first five, 10 and 20 for the tenths. 6, 7 and 21 lie just
    // outside and must log nothing.
    const std::pair<int, bool> cases[] = {{3, true},  {5, true},  {6, false}, {7, false},
                                          {10, true}, {20, true}, {21, false}};
    for (auto [level, logs] : cases) {
        // The recorder lives through all the cases, so it is emptied to leave each level only its
        // own events.
        analytics.events.clear();
        // The level is stored before Launch, so that the new start picks it up as the level
        // reached.
        E().GetSettings().SetInt("CurrentLevel", level);
        E().GetSettings().SetInt("SettingsLevel", 0);
        Launch();
        Play();
        Win();
        if (logs)
            EXPECT_THAT(analytics.events, ElementsAre("fase_concluida type=fase_" + std::to_string(level))) << level;
        else
            EXPECT_TRUE(analytics.events.empty()) << level;
    }
}

TEST_F(GameFlow, PauseStopsTheClockAndContinueResumesIt) {
    Play();
    engine->Advance(2.0);
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    EXPECT_TRUE(Controller().IsPaused());
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    engine->Advance(5.0);
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Continue"));
    EXPECT_FALSE(Controller().IsPaused());
    engine->Advance(3.0);
    // A clock that ran on through the pause would show about 10 s. The tolerance leaves room for
    // the frames that the taps themselves take.
    EXPECT_NEAR(Controller().Time().count(), 5.0, 0.1) << "2 s played, 5 s paused, 3 s played";
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
}

// Restart as a bound call may make it in the second between the end and its panel: the old panel never opens.
TEST_F(GameFlow, ARestartWithinTheSecondAfterTheEndNeverShowsTheOldGamesPanel) {
    Play();
    Win();
    Controller().Restart();
    // Well past the one second after which the panel of the won game would have opened.
    engine->Advance(3.0);
    EXPECT_FALSE(Shown("Canvas/VictoryPanel"));
    EXPECT_FALSE(Shown("Canvas/DefeatPanel"));
    EXPECT_TRUE(Controller().IsGameActive());
    EXPECT_TRUE(CardTakesTaps());
}

// A tap on Continue or Restart while the pause panel still opens: the closing wins from where the panel stands.
struct QuickResume {
    const char* button;
    double after;           // seconds after the tap on Pause
    const char* then = "";  // a second button tapped at once, under Content
};
// GoogleTest finds this by argument type and uses it to name the case in its messages instead of
// printing raw bytes.
void PrintTo(const QuickResume& c, std::ostream* out) { *out << c.button << " after " << c.after << " s"; }

class GameFlowQuickResume : public GameFlow, public ::testing::WithParamInterface<QuickResume> {};

TEST_P(GameFlowQuickResume, LeavesNoPanelOverTheBoard) {
    Play();
    engine->Advance(1.0);
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    engine->Advance(GetParam().after);
    ASSERT_TRUE(engine->Tap(std::string("Canvas/PausePanel/Content/") + GetParam().button));
    // An empty string starts with its terminating zero, so the cases that name no second button
    // skip this tap.
    if (*GetParam().then) {
        ASSERT_TRUE(engine->Tap(std::string("Canvas/PausePanel/Content/") + GetParam().then));
    }
    // Time for the closing to finish. A panel that went on opening instead would cover the card by
    // now and fail the tap check below.
    engine->Advance(1.5);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_TRUE(CardTakesTaps());
    EXPECT_TRUE(E().IsIdle()) << "no routine is left waiting";
}

// The times catch the panel at different stages of its opening. The Restart cases need a second
// tap because Restart first asks, and only Yes starts the game again.
INSTANTIATE_TEST_SUITE_P(PausePanel, GameFlowQuickResume,
                         ::testing::Values(QuickResume{"Continue", 0.1}, QuickResume{"Continue", 0.4},
                                           QuickResume{"Continue", 0.6},
                                           QuickResume{"Restart", 0.4, "RestartQuestion/Yes"},
                                           QuickResume{"Restart", 0.6, "RestartQuestion/Yes"}));

// The button of an end panel, tapped while the panel still opens or twice in a row.
struct EndTap {
    bool win;
    double after;  // seconds after the panel starts opening
    int taps;      // on two frames in a row
};
void PrintTo(const EndTap& c, std::ostream* out) {
    *out << (c.win ? "Next" : "Again") << " after " << c.after << " s, " << c.taps << " taps";
}

class GameFlowEndTap : public GameFlow, public ::testing::WithParamInterface<EndTap> {};

TEST_P(GameFlowEndTap, StartsOneGameOnTheRightLevelWithTheBoardFree) {
    const EndTap c = GetParam();
    const std::string panel = c.win ? "Canvas/VictoryPanel" : "Canvas/DefeatPanel";
    Play();
    if (c.win)
        Win();
    else
        Lose();
    while (!Shown(panel)) engine->Frame();
    // Counted from the first frame on which the panel is active, so a short time lands the tap in
    // the middle of its opening.
    engine->Advance(c.after);
    int starts = 0;
    // Added only now, after the first game has started, so the counter holds just the starts
    // caused by the taps below.
    Controller().Started.Add(this, &starts, [&] { ++starts; });
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(engine->Tap(panel + (c.win ? "/Content/Next" : "/Content/Again")));
    engine->Advance(2.0);
    EXPECT_EQ(starts, 1);
    // Taken twice, the Next button would lead to level 3, so the level shows a double start as
    // well as the counter does.
    EXPECT_EQ(Level().GetCurrentLevel(), c.win ? 2 : 1);
    // The default of 1 covers the lost game, which stores no level at all.
    EXPECT_EQ(E().GetSettings().GetInt("CurrentLevel", 1), c.win ? 2 : 1);
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(CardTakesTaps());
    EXPECT_TRUE(E().IsIdle());
}

// At 0.55 s the panel is still opening, at 2.0 s it stands open. Two taps are tried on an open
// panel for both endings, and on an opening one for the win.
INSTANTIATE_TEST_SUITE_P(EndPanels, GameFlowEndTap,
                         ::testing::Values(EndTap{true, 0.55, 1}, EndTap{false, 0.55, 1}, EndTap{true, 2.0, 2},
                                           EndTap{false, 2.0, 2}, EndTap{true, 0.55, 2}));

TEST_F(GameFlow, PauseTakesNoTapInTheSecondBeforeTheEndPanel) {
    Play();
    Win();
    // The tap itself reports success, so the checks below show that the pause was refused, not
    // that the button was missed.
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    engine->Advance(2.0);
    EXPECT_TRUE(Shown("Canvas/VictoryPanel"));
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
}

// Pause, by its button or Escape, while the last pair or the last move is compared: the end panel opens alone.
// A comparison that cannot end the game is paused over, and the game goes on after Continue.
class GameFlowDecidingComparison : public GameFlow, public ::testing::WithParamInterface<bool> {};

// The parameter picks the ending and with it the kind of turn: true plays pairs up to the last
// one, false plays mismatches up to the last move.
TEST_P(GameFlowDecidingComparison, TakesNoPauseAndItsEndPanelOpensAlone) {
    const bool win = GetParam();
    Play();
    BoardPlayer player(*engine, Board());
    ASSERT_TRUE(player.PlayTurn(win));
    int a = 0, b = 0;
    ASSERT_TRUE(player.FindPair(win, a, b));
    player.Tap(a);
    player.Tap(b);
    // Makes sure that this second turn cannot end the game yet. A level with so small a board or
    // budget would turn the first half of the test into the second.
    ASSERT_FALSE(Board().DecidingComparison());
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    EXPECT_TRUE(Controller().IsPaused()) << "an ordinary comparison";
    engine->Advance(1.0);
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Continue"));
    // Lets the interrupted comparison come to its end before the next turns are tapped.
    engine->Advance(1.0);
    ASSERT_TRUE(CardTakesTaps());

    PlayToTheDecidingComparison(player, win);
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    // Escape follows the button while the same comparison still waits, so both ways into the pause
    // are tried on it.
    engine->Press(engine::Key::Cancel);
    EXPECT_FALSE(Controller().IsPaused());
    engine->Advance(2.0);
    EXPECT_TRUE(Shown(win ? "Canvas/VictoryPanel" : "Canvas/DefeatPanel"));
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    EXPECT_FALSE(Controller().IsPaused());
}

// The lambda names the two cases Won and Lost, where the default names would be just their
// indices.
INSTANTIATE_TEST_SUITE_P(LastPairOrLastMove, GameFlowDecidingComparison, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& won) { return won.param ? "Won" : "Lost"; });

TEST_F(GameFlow, MenuInThePausePanelStopsTheGameStoresOnlyAGamePlayedAndPlayDealsAFreshOne) {
    Play();
    // The full budget, read before a move is spent, to be compared with the fresh game at the end.
    const std::string budget = Label("Canvas/Gameplay/Moves/Count");
    BoardPlayer player(*engine, Board());
    // A mismatch spends a move, so the game counts as played and its count differs from a full
    // budget.
    ASSERT_TRUE(player.PlayTurn(false));
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    engine->Advance(1.0);
    // A copy of all settings during the pause, changed by the two values that leaving should
    // write. Comparing whole maps later makes any other key written on the way to the menu fail
    // the test.
    std::map<std::string, int> stored = E().GetSettings().Values();
    stored["Played.Levels"] = 1;  // a game left after a move, not won
    stored["Won.Levels"] = 0;
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Menu"));
    engine->Advance(1.5);
    EXPECT_TRUE(Shown("Canvas/Menu"));
    EXPECT_FALSE(Shown("Canvas/Gameplay"));
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    EXPECT_FALSE(Controller().IsGameActive());
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_EQ(Controller().Time().count(), 0) << "the time of the left game is discarded";
    EXPECT_EQ(E().GetSettings().Values(), stored);
    EXPECT_EQ(Label("Canvas/Menu/Play/Label"), "LEVEL 1");
    Play();
    EXPECT_EQ(Label("Canvas/Gameplay/Moves/Count"), budget);
    EXPECT_TRUE(CardTakesTaps());
}

TEST_F(GameFlow, RestartAsksOnceAndNoKeepsTheGame) {
    Play();
    BoardPlayer player(*engine, Board());
    ASSERT_TRUE(player.PlayTurn(false));
    // The count after one mismatch. It must stay the same after No and change after Yes.
    const std::string spent = Label("Canvas/Gameplay/Moves/Count");
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    engine->Advance(1.0);
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Restart"));
    EXPECT_TRUE(Shown("Canvas/PausePanel/Content/RestartQuestion"));
    EXPECT_EQ(Label("Canvas/PausePanel/Content/RestartQuestion/Title"), "Restart this level?");
    // The tap lands but must not reach Continue: the game stays paused because the question lies
    // on top.
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Continue"));
    EXPECT_TRUE(Controller().IsPaused()) << "the question covers the other buttons";
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/RestartQuestion/No"));
    EXPECT_FALSE(Shown("Canvas/PausePanel/Content/RestartQuestion"));
    EXPECT_TRUE(Controller().IsPaused());
    EXPECT_EQ(Label("Canvas/Gameplay/Moves/Count"), spent);
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/Restart"));
    ASSERT_TRUE(engine->Tap("Canvas/PausePanel/Content/RestartQuestion/Yes"));
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_NE(Label("Canvas/Gameplay/Moves/Count"), spent) << "the budget starts full again";
    engine->Advance(1.5);
    // The last pause was left through Yes with the question open, so a question that was not put
    // away would show again here.
    ASSERT_TRUE(engine->Tap("Canvas/Gameplay/Pause"));
    EXPECT_FALSE(Shown("Canvas/PausePanel/Content/RestartQuestion")) << "a new pause asks nothing yet";
}

TEST_F(GameFlow, PlayNamesTheLevelReachedInTheLanguageAndPlayInOtherModes) {
    // Language 2 is Portuguese. Resetting Textos and launching again stands for a fresh start of
    // the app, which has to take both values from the settings.
    E().GetSettings().SetInts({{"CurrentLevel", 7}, {"Idioma", 2}});
    Textos::Reset();
    Launch();
    EXPECT_EQ(Label("Canvas/Menu/Play/Label"), "N\u00cdVEL 7");
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    EXPECT_EQ(Label("Canvas/Menu/Play/Label"), "LEVEL 7");
    // A mode without levels has no level number to name, so the label falls back to the plain
    // word.
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Mode"));
    EXPECT_EQ(Label("Canvas/Menu/Play/Label"), "PLAY");
}

TEST_F(GameFlow, TheLanguageButtonSwitchesEveryShownLabelAtOnceAndIsRemembered) {
    EXPECT_EQ(Label("Canvas/Menu/Language/Label"), "English");
    EXPECT_EQ(E().GetSettings().GetInt("Idioma"), 1) << "the first label stored English";
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    EXPECT_EQ(Label("Canvas/Menu/Language/Label"), "Português");
    EXPECT_EQ(Label("Canvas/Menu/Rate/Label"), "Avaliar");
    EXPECT_EQ(E().GetSettings().GetInt("Idioma"), 2);
    auto* logo = E().Find("Canvas/Menu/Logo")->GetComponent<engine::Image>();
    EXPECT_EQ(logo->OverrideSprite()->Path(), "sprites/logo/logo_2.png");
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    EXPECT_EQ(Label("Canvas/Menu/Language/Label"), "English");
    // The third tap leaves the language on Portuguese. Ending on English would prove nothing, as a
    // start without a stored language shows English too.
    ASSERT_TRUE(engine->Tap("Canvas/Menu/Language"));
    Textos::Reset();  // the app is closed
    Launch();
    EXPECT_EQ(Label("Canvas/Menu/Language/Label"), "Português");
    Play();
    EXPECT_EQ(Label("Canvas/Gameplay/Moves/Title"), "JOGADAS");
    EXPECT_EQ(Label("Canvas/Gameplay/MoreMoves/Label"), "+3 Jogadas");
}

TEST_F(GameFlow, AStoredLanguageOutsideTheTableReadsAsEnglish) {
    // The languages switch between 1 and 2, so 7 has no entry. Both the label and the logo must
    // fall back to 1, since the logo's file name is chosen by language as well.
    E().GetSettings().SetInt("Idioma", 7);
    Textos::Reset();
    Launch();
    auto* logo = E().Find("Canvas/Menu/Logo")->GetComponent<engine::Image>();
    // Stops the test here if no logo was set, before the next line reads its path through the
    // pointer.
    ASSERT_NE(logo->OverrideSprite(), nullptr);
    EXPECT_EQ(logo->OverrideSprite()->Path(), "sprites/logo/logo_1.png");
    EXPECT_EQ(Label("Canvas/Menu/Language/Label"), "English");
}

TEST(MemoryGameResults, TextFormShowsHoursMinutesSecondsAndTurns) {
    // 65.7 s is 1 minute and 5.7 seconds, and the fraction is cut, not rounded: 00:01:05.
    EXPECT_EQ(MemoryGameResults(TimeSpan(65.7), 12).ToString(), "Time taken (s): 00:01:05\tAmount of turns taken: 12");
    // 25 hours are one day and one hour. The text has no place for days, so it shows 01:00:00.
    EXPECT_EQ(MemoryGameResults(TimeSpan(25 * 3600.0), 0).ToString(),
              "Time taken (s): 01:00:00\tAmount of turns taken: 0");
}

}  // namespace
