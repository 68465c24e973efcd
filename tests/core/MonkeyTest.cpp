// A monkey on the whole game: seeded random taps and double taps on every control on screen, on card positions,
// known pairs and waits, over many games of every mode and the ads and rating stand-ins. Whatever it does, the game is
// never covered with no control for longer than its longest animation, the level rises only by one through Next, the
// moves rise only through an ad's reward, and the engine goes idle once nothing moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/BoardPlayer.h"
#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameController.h"
#include "core/modes/ModeBoard.h"
#include "core/modes/ModeSettings.h"
#include "engine/Calendar.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "presentation/Textos.h"
#include "services/StandInRun.h"

using testing_support::StandInModes;
using testing_support::StandInRun;

namespace {

// The screen fade (1 s) is the longest time the game covers itself with nothing to tap; a panel's backdrop
// fade is shorter. A little margin for the frames in between.
constexpr double kLongestCover = 1.2;
constexpr int kCoverSampling = 6;  // frames
constexpr double kCanvasWidth = 1080, kCanvasHeight = 1920;
const char* const kNext = "Canvas/VictoryPanel/Content/Next";

struct MonkeyCase {
    std::uint64_t seed;
    sdk::ads::AdsMode ads;
    GameMode mode;  // chosen on the menu at the start: Play goes into it first
};
void PrintTo(const MonkeyCase& c, std::ostream* out) { *out << "seed " << c.seed; }

class Monkey : public ::testing::TestWithParam<MonkeyCase> {
protected:
    Monkey()
        : run((Textos::Reset(), MEMORY_GAME_ASSETS_DIR), {"scenes/splash.json", "scenes/game.json"},
              StandInModes{.ads = GetParam().ads}),
          random(GetParam().seed) {
        engine::Random::Seed(GetParam().seed);  // the deals too
        mode_settings::SetMode(E().GetSettings(), GetParam().mode);
        E().SetCalendar(&calendar);  // the menu's Daily button deals that day's game, then shows its result
        run.Load(1);
        player.emplace(run.engine, Board());
        Controller().Started.Add(this, "monkey", [this] { ++starts; });
        Board().AllCardsMatched.Add(this, "monkey", [this] { ++victories; });
        Modes().Finished.Add(this, "monkey", [this] { ++modeGamesEnded; });
        level = Level().GetCurrentLevel();
        moves = Level().GetNumberOfMoves();
    }
    ~Monkey() override { Textos::Reset(); }

    engine::Engine& E() { return run.engine.Get(); }
    MemoryGameController& Controller() { return *E().Find("Canvas/Game")->GetComponent<MemoryGameController>(); }
    LevelSettings& Level() { return *E().Find("Canvas")->GetComponent<LevelSettings>(); }
    MemoryGameBoard& Board() { return *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>(); }
    ModeBoard& Modes() { return *E().Find("Canvas/Modes/Game")->GetComponent<ModeBoard>(); }
    // A mode's game (free play, two players, the computer) is on screen rather than the levels' board.
    bool InModeGame() { return E().Find("Canvas/Modes/Game")->ActiveInHierarchy(); }
    // The button of a card of the game on screen.
    std::string CardPath(int index) {
        MemoryGameCard* card = InModeGame() ? Modes().CardAt(index) : Board().CardAt(index);
        return card ? card->ButtonObject()->Path() : "";
    }
    // The computer's turn or a comparison of a mode's game is under way: it moves without a tap (not while paused).
    bool ModeGameMoving() {
        const Match* match = Modes().GetMatch();
        return InModeGame() && match && !match->Over() && !Modes().Paused() &&
               (Modes().ComputerTurn() || Modes().Dump().value("busy", false));
    }
    int CardCount() { return InModeGame() ? Modes().CardCount() : Board().CardCount(); }
    // Two cards of one pair still in a mode's game.
    bool FindModePair(int& a, int& b) {
        const Match* match = Modes().GetMatch();
        if (!match || match->Over()) return false;
        for (a = 0; a < Modes().CardCount(); ++a)
            for (b = a + 1; b < Modes().CardCount(); ++b)
                if (match->CanClick(a) && match->CanClick(b) && match->PairAt(a) == match->PairAt(b)) return true;
        return false;
    }
    int Rewards() {
        return static_cast<int>(std::count(run.analytics.events.begin(), run.analytics.events.end(),
                                           testing_support::RecordedAnalytics::Event{"ad_reward", "mais_jogadas"}));
    }
    // The stand-in screen over the game, if any: it takes every tap.
    std::optional<sdk::StandInScreen> StandInScreen() {
        if (auto screen = run.ads->Screen()) return screen;
        return run.review->Screen();
    }

    // Paths of the buttons a tap at their centre would reach: on the canvas, enabled, and topmost there; the
    // menu's mode button among them, so the monkey plays every mode.
    std::vector<std::string> TappableButtons() {
        std::vector<std::string> paths;
        E().UpdateLayout();
        for (engine::Button* button : E().FindObjectsOfType<engine::Button>()) {
            if (!button->Enabled() || !button->Interactable()) continue;
            const engine::Vec2 centre = button->gameObject()->WorldRect().Center();
            if (centre.x < 0 || centre.y < 0 || centre.x > kCanvasWidth || centre.y > kCanvasHeight) continue;
            if (ButtonAt(centre) == button->gameObject()) paths.push_back(button->gameObject()->Path());
        }
        return paths;
    }

    // After every frame: the level, the moves and the cover, against what the monkey did in that frame.
    void Check(const std::string& tapped) {
        const int newLevel = Level().GetCurrentLevel();
        if (newLevel != level) {
            EXPECT_EQ(newLevel, level + 1) << "at " << E().Time() << " s";
            EXPECT_EQ(tapped, kNext) << "the level rose at " << E().Time() << " s";
            EXPECT_LT(rises++, victories) << "the level rose twice for one victory at " << E().Time() << " s";
            EXPECT_EQ(E().GetSettings().GetInt("CurrentLevel"), newLevel);
            level = newLevel;
        }
        const int newMoves = Level().GetNumberOfMoves();
        const int rewards = Rewards();
        if (starts == startsSeen && newMoves > moves) {
            EXPECT_EQ(newMoves - moves, 3 * (rewards - rewardsSeen)) << "moves rose at " << E().Time() << " s";
        }
        moves = newMoves;
        rewardsSeen = rewards;
        startsSeen = starts;
        if (InModeGame() && Modes().GetMatch() != modeMatch) {
            modeMatch = Modes().GetMatch();
            modesPlayed.insert(Modes().Mode());
            ++modeStarts;
        }

        // The cover is looked at every few frames: finding what a tap would reach costs a layout per button.
        if (++frames % kCoverSampling != 0) return;
        const bool controls = StandInScreen() ? !StandInScreen()->buttons.empty() : !TappableButtons().empty();
        covered = controls ? 0 : covered + kCoverSampling * run.engine.FrameTime();
        longestCover = std::max(longestCover, covered);
        EXPECT_LE(covered, kLongestCover) << "covered with nothing to tap at " << E().Time() << " s";
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            run.Frame();
            Check("");
        }
    }
    // The button a tap at `point` reaches after the last layout, whatever lies above; none if none takes it.
    const engine::GameObject* ButtonAt(engine::Vec2 point) {
        const engine::GameObject* o = E().HitTest(point);
        while (o && !o->GetComponent<engine::Button>()) o = o->Parent();
        return o;
    }
    // A tap at the centre of `path` (what lies above it takes it), or on a stand-in's screen, which covers all.
    void Tap(const std::string& path) {
        if (StandInScreen()) {
            run.Frame();
            Check("");
            return;
        }
        E().UpdateLayout();
        const engine::GameObject* hit = ButtonAt(E().Find(path)->WorldRect().Center());
        const std::string reached = hit ? hit->Path() : "";
        run.Tap(path);
        Check(reached);
    }

    void Step() {
        int action = std::uniform_int_distribution<int>(0, 99)(random);
        // A mode's game is long and its screen has a way out: most taps on controls there become known pairs, so
        // that its games end too.
        if (InModeGame() && action >= 10 && action < 35) action = 65;
        if (action < 10) {  // a quick double tap on a control
            if (auto paths = TappableButtons(); !paths.empty()) {
                const std::string path = paths[std::uniform_int_distribution<std::size_t>(0, paths.size() - 1)(random)];
                Tap(path);
                Frames(std::uniform_int_distribution<int>(0, 8)(random));
                Tap(path);
            }
        } else if (action < 40) {  // any control on screen
            if (auto screen = StandInScreen()) {
                const auto& buttons = screen->buttons;
                const auto& button = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)];
                (run.ads->Screen() ? static_cast<sdk::StandIn&>(*run.ads) : *run.review).Press(button.id);
                Frames(1);
            } else if (auto paths = TappableButtons(); !paths.empty()) {
                Tap(paths[std::uniform_int_distribution<std::size_t>(0, paths.size() - 1)(random)]);
            }
        } else if (action < 65) {  // a card, wherever it is and whatever covers it
            if (CardCount() > 0) {
                const std::string path = CardPath(std::uniform_int_distribution<int>(0, CardCount() - 1)(random));
                if (!path.empty()) Tap(path);
            }
        } else if (action < 80) {  // a pair the monkey happens to know
            int a = 0, b = 0;
            if (InModeGame() ? FindModePair(a, b) : Controller().IsGameActive() && player->FindPair(true, a, b)) {
                if (const std::string first = CardPath(a); !first.empty()) Tap(first);
                if (const std::string second = CardPath(b); !second.empty()) Tap(second);
            }
        } else if (action < 97) {
            Frames(std::uniform_int_distribution<int>(1, 180)(random));
        } else {  // a long still spell: once everything has settled, nothing is left running
            // The computer plays on while it finds pairs: the spell begins once the player's turn waits for a tap.
            for (double waited = 0; ModeGameMoving() && !HasFailure(); waited += run.engine.FrameTime()) {
                ASSERT_LT(waited, 60) << "the mode's game moves on for ever: " << Modes().Dump().dump();
                Frames(1);
            }
            Frames(static_cast<int>(3.0 / run.engine.FrameTime()));
            if (!StandInScreen()) {
                EXPECT_TRUE(E().IsIdle())
                    << "still busy at " << E().Time() << " s: " << E().Routines().Count() << " routines";
                ++stillSpells;
            }
        }
        Frames(std::uniform_int_distribution<int>(1, 12)(random));
    }

    engine::FixedCalendar calendar{{2027, 1, 5}};
    StandInRun run;
    std::optional<BoardPlayer> player;  // knows every face; one for the scene's board, which every game reuses
    std::mt19937_64 random;
    int starts = 0, startsSeen = 0;
    int victories = 0, rises = 0;            // boards cleared, and levels risen
    int modeStarts = 0, modeGamesEnded = 0;  // games of the other modes
    int level = 0, moves = 0, rewardsSeen = 0;
    long frames = 0;
    double covered = 0, longestCover = 0;
    int stillSpells = 0;
    std::set<GameMode> modesPlayed;    // besides the levels
    const Match* modeMatch = nullptr;  // the mode's game last seen
};

TEST_P(Monkey, NoTapSequenceLocksTheGameSkipsALevelOrGrantsFreeMoves) {
    Frames(static_cast<int>(1.5 / run.engine.FrameTime()));  // the screen fades in
    Tap("Canvas/Menu/Play");  // the first game is of the chosen mode; from there the monkey roams
    if (GetParam().mode != GameMode::Levels) Tap("Canvas/Modes/Setup/Start");
    while (E().Time() < 240 && !HasFailure()) Step();
    // What the monkey got to is the seed's luck, not the game's fault, and only recorded; the mode chosen at the
    // start is always played.
    if (GetParam().mode == GameMode::Levels)
        EXPECT_GE(starts, 1) << "the levels were played";
    else
        EXPECT_TRUE(modesPlayed.contains(GetParam().mode)) << "the chosen mode was played";
    EXPECT_GE(stillSpells, 3);
    RecordProperty("longestCover", std::to_string(longestCover));
    RecordProperty("games", std::to_string(starts + modeStarts));
    RecordProperty("won", std::to_string(victories + modeGamesEnded));
    RecordProperty("modesPlayed", std::to_string(modesPlayed.size()));
    RecordProperty("dailyPlayed", E().GetSettings().HasKey("DailyLastDate") ? "yes" : "no");
}

// The seeds played: MONKEY_SEEDS ("1-2000", "7", "3,9-12") for a long run, else a few that keep ctest fast.
// The seed picks the mode chosen at the start (seed mod 4: levels, free play, two players, the computer) and the
// ads stand-in's (seed / 2 mod 4: normal, no fill, a failed show, a late reward): 1-8 plays every mode with two of
// the ads' and every ads' mode.
std::vector<MonkeyCase> MonkeyCases() {
    constexpr sdk::ads::AdsMode kAds[] = {sdk::ads::AdsMode::Normal, sdk::ads::AdsMode::NoFill,
                                          sdk::ads::AdsMode::FailShow, sdk::ads::AdsMode::LateReward};
    std::vector<std::uint64_t> seeds;
    const char* text = std::getenv("MONKEY_SEEDS");
    std::string list = text && *text ? text : "1-8";
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        const std::string part = list.substr(at, end - at);
        const std::size_t dash = part.find('-');
        std::uint64_t first = 0, last = 0;
        try {
            first = std::stoull(part.substr(0, dash));
            last = dash == std::string::npos ? first : std::stoull(part.substr(dash + 1));
        } catch (const std::exception&) {
            std::fprintf(stderr, "MONKEY_SEEDS: \"%s\" is no seed or range (say 1-2000, 7 or 3,9-12)\n", part.c_str());
            std::exit(2);
        }
        for (std::uint64_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
        at = end + 1;
    }
    std::vector<MonkeyCase> cases;
    cases.reserve(seeds.size());
    for (std::uint64_t seed : seeds)
        cases.push_back({seed, kAds[seed / 2 % std::size(kAds)], static_cast<GameMode>(seed % 4)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(MonkeyCases()),
                         [](const ::testing::TestParamInfo<MonkeyCase>& param) {
                             return "seed" + std::to_string(param.param.seed);
                         });

}  // namespace
