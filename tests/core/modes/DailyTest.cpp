// The daily game: its deal from the date alone, its streak of days, a played day's result, the shared text,
// the stored values it ignores and how two games on one folder merge them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/modes/Daily.h"
#include "core/modes/ModeBoard.h"
#include "core/modes/ModesController.h"
#include "engine/Calendar.h"
#include "engine/Log.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/GameRun.h"
#include "support/TestEngine.h"

using engine::Date;
using testing_support::GameRun;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Plays the daily game in the real scene on a calendar the tests set, and checks its rules
// directly on settings values. DailyScene builds the engine over its own data folder, taps through
// menu, board and end panel, and reads back what was shown and stored; Clipboard keeps each shared
// text and reports a clipboard copy. A day is stored as lost when it is dealt and rewritten when
// it is won, so tests look at the settings both before and after Play. The remaining tests pin the
// deal, the streak, the reading of stored values and the merge.
struct Clipboard : engine::ShareDevice {
    engine::SharedBy Share(const std::string& text) override {
        shared.push_back(text);
        return engine::SharedBy::Clipboard;
    }
    std::vector<std::string> shared;
};

// The game scene on a calendar the test sets, its shares caught.
class DailyScene {
public:
    // The engine is built from the data folder's path, so `data` has to be declared before `game`.
    // The calendar and clipboard come later and are handed over in the body, when every member
    // exists. Texts and services are shared by the whole process and are reset here, before the
    // scene loads.
    DailyScene() : game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}, 60, data.Path()) {
        Textos::Reset();
        sdk::CurrentServices() = {};
        game->SetCalendar(&calendar);
        game->SetShareDevice(&clipboard);
        game->LoadSceneNow(1);
        game.Advance(1.0);
    }
    // Members are destroyed in reverse order, the clipboard before the game, so the game must let
    // go of it first.
    ~DailyScene() {
        game->SetShareDevice(nullptr);
        Textos::Reset();
    }

    ModeBoard& Board() { return *game->Find("Canvas/Modes/Game")->GetComponent<ModeBoard>(); }
    // Dereferences the match, so call it only once a game has been dealt.
    const Match& Game() { return *Board().GetMatch(); }
    bool Shows(const std::string& path) { return game->Find(path)->ActiveInHierarchy(); }
    std::string ResultText() {
        return game->Find("Canvas/Modes/End/Content/Result")->GetComponent<engine::Text>()->GetText();
    }
    // A missing key reads as -1, which keeps "never stored" apart from the 0 of a day dealt but
    // not won.
    int Stored(const std::string& key) { return game->GetSettings().GetInt(key, -1); }
    void OpenDaily() {
        ASSERT_TRUE(game.Tap("Canvas/Menu/Daily"));
        game.Advance(1.0);
    }
    // Takes board positions, not pair numbers. The wait lets the two cards be judged and the board
    // settle before the next taps.
    void Turn(int a, int b) {
        game.Tap(Board().CardAt(a)->ButtonObject()->Path());
        game.Tap(Board().CardAt(b)->ButtonObject()->Path());
        game.Advance(1.2);
    }
    // Misses `misses` times on purpose, then clears the board as a perfect memory would; the end panel opens.
    void Play(int misses) {
        // Groups the board's positions by pair number. The first cards of the first two groups
        // belong to different pairs, so turning them up together is a sure miss.
        std::map<int, std::vector<int>> byPair;
        for (int card = 0; card < Board().CardCount(); ++card) byPair[Game().PairAt(card)].push_back(card);
        const int a = byPair.begin()->second[0], b = std::next(byPair.begin())->second[0];
        // Stops as soon as the match is over, so a count above the budget, such as 99, simply
        // loses the game, and the clearing loop below then turns nothing.
        for (int i = 0; i < misses && !Game().Over(); ++i) Turn(a, b);
        for (const auto& [pair, cards] : byPair)
            if (!Game().Over()) Turn(cards[0], cards[1]);
        game.Advance(1.5);
    }
    void BackToMenu() {
        ASSERT_TRUE(game.Tap("Canvas/Modes/End/Content/Menu"));
        game.Frame();
    }

    TempDir data;
    TestEngine game;
    engine::FixedCalendar calendar{{2027, 1, 5}};
    Clipboard clipboard;
};

// The scene helpers live in a class apart from the gtest fixture, so a test can also build further
// scenes of its own.
class DailyGame : public ::testing::Test, public DailyScene {};

TEST(DailyDeal, ADateDealsTheSameGameOnEveryBuildAndAnotherDateAnother) {
    // Plain integer arithmetic from the date's text: these are the deals on the desktop and in the browser.
    const daily::Deal deal = daily::DealOf({2027, 1, 5}, 7);
    // These numbers are fixed expectations: a change to the arithmetic that still gave the same
    // deal twice in one build would pass the other checks but fail here.
    EXPECT_EQ(deal.set, 4);
    EXPECT_EQ(deal.cards, 20);
    EXPECT_EQ(deal.budget, daily::Budget(20));
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
    // The shuffle is made from the deal alone, so its order can be pinned as well.
    daily::ShuffleOf(deal)->Shuffle(order);
    EXPECT_EQ(order, (std::vector<int>{5, 0, 3, 4, 7, 1, 6, 2}));

    const daily::Deal next = daily::DealOf({2027, 1, 6}, 7);
    EXPECT_NE(next.seed, deal.seed);
    EXPECT_EQ(daily::DealOf({2027, 1, 5}, 7).seed, deal.seed);
}

TEST(DailyDeal, TheSameDateDealsTheSameBoardInEveryRunWhateverTheSeedAndTwoDatesDifferent) {
    const std::string script = "wait 8\ntap Canvas/Menu/Daily\nwait 1\ndump deal.json\n";
    // The pairs of the cards in order and every face's picture and words.
    const auto deal = [&](const std::string& date, int seed) {
        // Each call starts a new run of the game, so nothing can carry over from one deal to the
        // next except through the date and seed passed in.
        GameRun run;
        EXPECT_EQ(run.Run(script, "", seed, "--headless --date " + date), 0) << run.WorkFile("log.txt");
        const engine::Json dump = run.Dump("deal.json");
        const engine::Json& game = GameRun::Component(dump, "Canvas/Modes/Game", "ModeBoard")["game"];
        EXPECT_EQ(game["mode"], static_cast<int>(GameMode::Daily));
        std::vector<std::string> faces;
        for (const engine::Json& object : dump["objects"]) {
            // Finding the prefix at position 0 means "starts with"; objects outside the board's
            // grid are skipped.
            if (object["path"].get<std::string>().rfind("Canvas/Modes/Game/Board/Grid/", 0) != 0) continue;
            const engine::Json& components = object["components"];
            if (components.contains("MemoryGameCard"))
                faces.push_back(components["MemoryGameCard"]["_frontSprite"].get<std::string>());
            if (components.contains("Text")) faces.push_back(components["Text"]["text"].get<std::string>());
        }
        return std::pair{game["pairs"], faces};
    };
    const auto first = deal("2027-01-05", 3);
    // Agrees with the 20 cards that DealOf gives for this date in the test above.
    EXPECT_EQ(first.first.size(), 20u);
    // A card may add both a picture and a word, so the list can be longer than the number of
    // cards.
    EXPECT_GE(first.second.size(), 20u);
    EXPECT_EQ(deal("2027-01-05", 11), first) << "the game's seed plays no part in the day's deal";
    EXPECT_NE(deal("2027-01-06", 3), first);
}

TEST(DailyRecord, TheStreakCountsDaysNotGames) {
    engine::Settings settings;
    struct Step {
        Date day;
        int streak, best;
    };
    // The steps share one settings object and depend on their order: each streak follows from the
    // day stored by the step before. From 7 to 9 January a day is missing, so 3 falls to 1 while
    // the best stays 3.
    const Step steps[] = {
        {{2027, 1, 5}, 1, 1},    // the first day
        {{2027, 1, 5}, 1, 1},    // a second game that day
        {{2027, 1, 6}, 2, 2},    // the next day
        {{2027, 1, 7}, 3, 3},    //
        {{2027, 1, 9}, 1, 3},    // a day skipped: back to 1, the best kept
        {{2027, 1, 10}, 2, 3},   //
        {{2027, 3, 1}, 1, 3},    //
        {{2028, 2, 28}, 1, 3},   // across a leap day
        {{2028, 2, 29}, 2, 3},   //
        {{2028, 3, 1}, 3, 3},    //
        {{2028, 12, 31}, 1, 3},  // across a year
        {{2029, 1, 1}, 2, 3},    //
    };
    for (const Step& step : steps) {
        // Begin both returns the record and stores it, so the checks below compare the two.
        const daily::Record record = daily::Begin(settings, step.day);
        EXPECT_EQ(record.streak, step.streak) << daily::DateText(step.day);
        EXPECT_EQ(record.bestStreak, step.best) << daily::DateText(step.day);
        EXPECT_EQ(settings.GetInt("DailyStreak"), step.streak);
        EXPECT_EQ(settings.GetInt("DailyLastDate"), daily::DateNumber(step.day));
    }
}

TEST_F(DailyGame, AWonDayStoresItsResultAndShowsItWithTheStreakInsteadOfANewDeal) {
    OpenDaily();
    ASSERT_TRUE(Shows("Canvas/Modes/Game"));
    EXPECT_EQ(game->Find("Canvas/Modes/Game/Turn")->GetComponent<engine::Text>()->GetText(), "Daily 2027-01-05");
    EXPECT_EQ(Stored("DailyResult"), 0) << "a day dealt counts as lost until it ends";
    Play(2);
    // A clear takes one move for each pair plus the misses: 20 cards and 2 misses make 12 moves.
    const int moves = Board().CardCount() / 2 + 2;
    const int stars = daily::StarsFor(moves, Game().Budget());
    // One number holds both parts, moves times ten plus stars. Twelve moves with two stars would
    // be 122, and stars fit in the last digit since they stop at 3.
    EXPECT_EQ(Stored("DailyResult"), moves * 10 + stars);
    EXPECT_EQ(Stored("DailyLastDate"), 20270105);
    EXPECT_EQ(Stored("DailyStreak"), 1);
    EXPECT_EQ(Stored("Played.Daily"), 1) << "the records count it";
    EXPECT_EQ(Stored("Won.Daily"), 1);
    ASSERT_TRUE(Shows("Canvas/Modes/End"));
    EXPECT_TRUE(Shows("Canvas/Modes/End/Content/Share"));
    EXPECT_FALSE(Shows("Canvas/Modes/End/Content/Again")) << "one deal a day";
    // Kept to compare with the panel shown when the day is opened again, which must be rebuilt
    // from the stored result word for word.
    const std::string shown = ResultText();
    EXPECT_NE(shown.find("Daily 2027-01-05\nMoves " + std::to_string(moves) + " / " + std::to_string(Game().Budget())),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Streak 1 \u00b7 best 1"), std::string::npos) << shown;

    // The same day again: its result, not a deal; the streak still 1.
    BackToMenu();
    EXPECT_EQ(game->Find("Canvas/Menu/Daily/Label")->GetComponent<engine::Text>()->GetText(), "Daily \u2713");
    OpenDaily();
    EXPECT_TRUE(Shows("Canvas/Modes/End/Content/Share"));
    EXPECT_FALSE(Shows("Canvas/Modes/Game"));
    EXPECT_EQ(ResultText(), shown);
    EXPECT_EQ(Stored("DailyStreak"), 1);
    EXPECT_EQ(Stored("DailyResult"), moves * 10 + stars);

    // Tomorrow: a new deal, and two days in a row.
    BackToMenu();
    calendar.Set({2027, 1, 6});
    // Changing the language writes the menu's labels anew, so the new date takes effect on the
    // label; that is also why the Portuguese word is expected, now without its check mark.
    game.Tap("Canvas/Menu/Language");
    EXPECT_EQ(game->Find("Canvas/Menu/Daily/Label")->GetComponent<engine::Text>()->GetText(), "Diário")
        << "a new day to play";
    OpenDaily();
    EXPECT_TRUE(Shows("Canvas/Modes/Game"));
    EXPECT_FALSE(Game().Over());
    // The streak grows when the day is dealt, before a single move of it is made.
    EXPECT_EQ(Stored("DailyStreak"), 2);
    EXPECT_EQ(Stored("DailyBestStreak"), 2);
}

TEST_F(DailyGame, OutOfMovesLosesTheDayAndLeavingItGivesItUp) {
    OpenDaily();
    const int budget = Game().Budget();
    // With a budget of 0, Play would miss nothing and clear the board instead of losing.
    ASSERT_GT(budget, 0);
    // Spends every move of the budget on a miss, so the game ends with no pair found.
    Play(budget);
    EXPECT_TRUE(Game().Lost());
    EXPECT_EQ(Game().Moves(), budget);
    // A loss keeps its moves but no stars, so the last digit is 0; this sets it apart from the
    // plain 0 stored at the start of the day.
    EXPECT_EQ(Stored("DailyResult"), budget * 10) << "no stars";
    EXPECT_EQ(game->GetAccessibility().TakeAnnouncements().back(), "Out of moves");
    EXPECT_NE(ResultText().find("Out of moves\n\u2606\u2606\u2606"), std::string::npos) << ResultText();

    // The next day's game left from its pause counts as lost; Restart is not offered.
    BackToMenu();
    calendar.Set({2027, 1, 6});
    OpenDaily();
    // One move is made before leaving, so the abandoned game counts as played in the records
    // checked at the end.
    Turn(0, 1);
    game.Press(engine::Key::Cancel);
    game.Advance(1.0);
    EXPECT_FALSE(Shows("Canvas/Modes/Pause/Content/Restart"));
    const auto x = [&](const char* path) { return game->Find(path)->Transform().anchoredPosition.x; };
    EXPECT_EQ(x("Canvas/Modes/Pause/Content/Continue"), -180) << "Continue and Menu close up";
    EXPECT_EQ(x("Canvas/Modes/Pause/Content/Menu"), 180);
    ASSERT_TRUE(game.Tap("Canvas/Modes/Pause/Content/Menu"));
    EXPECT_EQ(game->Find("Canvas/Modes/Pause/Content/LeaveQuestion/Title")->GetComponent<engine::Text>()->GetText(),
              "Leave? Today's game ends as lost.");
    ASSERT_TRUE(game.Tap("Canvas/Modes/Pause/Content/LeaveQuestion/Yes"));
    game.Advance(1.0);
    EXPECT_EQ(x("Canvas/Modes/Pause/Content/Continue"), -270) << "the other modes' pause as the scene has it";
    // Leaving used up the day, so opening it again must show the stored loss and not a second
    // deal.
    OpenDaily();
    EXPECT_FALSE(Shows("Canvas/Modes/Game"));
    EXPECT_NE(ResultText().find("Out of moves"), std::string::npos) << ResultText();
    // A lost day does not break the streak; only a skipped day does.
    EXPECT_EQ(Stored("DailyStreak"), 2);
    EXPECT_EQ(Stored("Played.Daily"), 2) << "a day lost, and a day left after a move";
    EXPECT_EQ(Stored("Won.Daily"), 0);
}

TEST_F(DailyGame, AResultIsSharedAsTheDateTheMovesAndTheStarsInEitherLanguage) {
    struct Case {
        bool portuguese;
        int misses;  // none: three stars; the whole budget: out of moves
        std::string text, line;
    };
    const Case cases[] = {
        {false, 0, "Memory Match daily 2027-01-05: cleared in 10 moves \u2605\u2605\u2605", "Copied to the clipboard"},
        {false, 99, "Memory Match daily 2027-01-05: out of moves \u2606\u2606\u2606", "Copied to the clipboard"},
        {true, 0, "Memory Match diário 2027-01-05: concluído em 10 jogadas \u2605\u2605\u2605",
         "Copiado para a área de transferência"},
        {true, 99, "Memory Match diário 2027-01-05: sem jogadas \u2606\u2606\u2606",
         "Copiado para a área de transferência"},
    };
    for (const Case& c : cases) {
        // Each case needs an unplayed day, as a second opening on the same data would only show
        // the first result. The scene's constructor and destructor also reset the texts, so
        // Portuguese does not leak into the next case or into the fixture's scene used after the
        // loop.
        DailyScene scene;  // a fresh data folder each
        if (c.portuguese) ASSERT_TRUE(scene.game.Tap("Canvas/Menu/Language"));
        scene.OpenDaily();
        scene.Play(c.misses);
        ASSERT_TRUE(scene.game.Tap("Canvas/Modes/End/Content/Share"));
        // Comparing the whole list also checks that one tap shares exactly once. With no misses,
        // 20 cards clear in the 10 moves named in the text.
        EXPECT_EQ(scene.clipboard.shared, std::vector<std::string>{c.text});
        EXPECT_NE(scene.ResultText().find(c.line), std::string::npos) << scene.ResultText();
        EXPECT_NE(scene.game->GetAccessibility().TakeAnnouncements().back().find(c.line), std::string::npos);
    }
    OpenDaily();
    Play(0);
    // Without a device the game stays playable and the end panel tells the player that sharing
    // failed.
    game->SetShareDevice(nullptr);
    ASSERT_TRUE(game.Tap("Canvas/Modes/End/Content/Share"));
    EXPECT_NE(ResultText().find("Could not share"), std::string::npos) << "no way to share here";
}

TEST(DailyRecord, StoredValuesOutOfRangeOrMalformedAreIgnoredWithOneLine) {
    TempDir data;
    std::string error;
    // The file is written before the settings are opened on its folder, so the bad values arrive
    // as they would from an earlier session.
    engine::WriteFileAtomically(data.Path() / "settings.json",
                                R"({"DailyLastDate": 20271345, "DailyResult": 94, "DailyStreak": -2,
                                    "DailyBestStreak": 2000000000})",
                                error);
    engine::Settings settings(data.Path());
    engine::LogCapture log;
    const daily::Record record = daily::Read(settings, true);
    // 20271345 would be month 13, day 45, so it is no date. The 94 splits into 9 moves and 4
    // stars, one star too many.
    EXPECT_FALSE(record.last);
    EXPECT_FALSE(record.result) << "a result without its day, and 4 stars";
    EXPECT_EQ(record.streak, 0);
    EXPECT_EQ(record.bestStreak, 0);
    const auto lines = log.Messages(engine::LogLevel::Info);
    // All four bad values share a single line, each named with its key and value.
    ASSERT_EQ(lines.size(), 1u);
    for (const char* key :
         {"\"DailyLastDate\" 20271345", "\"DailyResult\" 94", "\"DailyStreak\" -2", "\"DailyBestStreak\" 2000000000"})
        EXPECT_NE(lines[0].find(key), std::string::npos) << lines[0];

    // Good values read as they are; a best below the streak counts as the streak.
    settings.SetInts({{"DailyLastDate", 20280229}, {"DailyResult", 142}, {"DailyStreak", 4}, {"DailyBestStreak", 3}});
    const daily::Record good = daily::Read(settings, true);
    // 142 splits into 14 moves and 2 stars, and the result is given only for the day it was stored
    // with, here a leap day; the next day has none.
    EXPECT_EQ(good.ResultOf({2028, 2, 29}), (daily::Result{14, 2}));
    EXPECT_FALSE(good.ResultOf({2028, 3, 1}));
    EXPECT_EQ(good.bestStreak, 4);
    // Still the one line from the first read: the second read adds none, even for the best streak
    // of 3 that it raises to 4.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info).size(), 1u);
}

TEST(DailyRecord, TwoGamesOnOneFolderKeepTheLaterDayWithItsResultAndTheHigherStreaks) {
    const auto rules = daily::ProgressRules();
    struct Row {
        const char* name;
        engine::SettingsValues ours, disk, merged;
    };
    // Neither the larger nor the smaller result number wins as such. 122 beats 0 because a clear
    // beats a loss, while 112 beats 122 because both have 2 stars and 11 moves are fewer than 12.
    // The date 20271399 loses to 20200101 though it is the larger number, as there is no month 13.
    // Date and result move together, but each streak is settled by itself.
    const Row rows[] = {
        {"the later date wins with its result",
         {{"DailyLastDate", 20270105}, {"DailyResult", 143}},
         {{"DailyLastDate", 20270106}, {"DailyResult", 0}},
         {{"DailyLastDate", 20270106}, {"DailyResult", 0}}},
        {"the same day: a clear beats the loss its start stored",
         {{"DailyLastDate", 20270105}, {"DailyResult", 0}},
         {{"DailyLastDate", 20270105}, {"DailyResult", 122}},
         {{"DailyLastDate", 20270105}, {"DailyResult", 122}}},
        {"the same day and stars: fewer moves",
         {{"DailyLastDate", 20270105}, {"DailyResult", 112}},
         {{"DailyLastDate", 20270105}, {"DailyResult", 122}},
         {{"DailyLastDate", 20270105}, {"DailyResult", 112}}},
        {"a date that is no day loses",
         {{"DailyLastDate", 20271399}, {"DailyResult", 143}},
         {{"DailyLastDate", 20200101}, {"DailyResult", 11}},
         {{"DailyLastDate", 20200101}, {"DailyResult", 11}}},
        {"each streak keeps the higher",
         {{"DailyStreak", 3}, {"DailyBestStreak", 3}},
         {{"DailyStreak", 1}, {"DailyBestStreak", 9}},
         {{"DailyStreak", 3}, {"DailyBestStreak", 9}}},
    };
    for (const Row& row : rows) {
        std::set<std::string> changed;
        // Every key of `ours` is marked as changed, so rows where the disk's value wins show that
        // the rules decide and not merely who wrote last.
        for (const auto& [key, value] : row.ours) changed.insert(key);
        EXPECT_EQ(engine::MergeSettings(row.ours, {}, row.disk, changed, rules.get()), row.merged) << row.name;
    }
}

}  // namespace
