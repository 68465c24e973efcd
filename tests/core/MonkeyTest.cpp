// A monkey on the whole game: seeded random taps and double taps on every control on screen, on card positions,
// known pairs and waits, over many games and the ads and rating stand-ins. Whatever it does, the game is never covered
// with no control for longer than its longest animation, the level rises only by one through Next, the moves rise only
// through an ad's reward, and the engine goes idle once nothing moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/BoardPlayer.h"
#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameController.h"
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
};
void PrintTo(const MonkeyCase& c, std::ostream* out) { *out << "seed " << c.seed; }

class Monkey : public ::testing::TestWithParam<MonkeyCase> {
protected:
    Monkey()
        : run((Textos::Reset(), MEMORY_GAME_ASSETS_DIR), {"scenes/splash.json", "scenes/game.json"},
              StandInModes{.ads = GetParam().ads}),
          random(GetParam().seed) {
        engine::Random::Seed(GetParam().seed);  // the deals too
        run.Load(1);
        player.emplace(run.engine, Board());
        Controller().Started.Add(this, "monkey", [this] { ++starts; });
        Board().AllCardsMatched.Add(this, "monkey", [this] { ++victories; });
        level = Level().GetCurrentLevel();
        moves = Level().GetNumberOfMoves();
    }
    ~Monkey() override { Textos::Reset(); }

    engine::Engine& E() { return run.engine.Get(); }
    MemoryGameController& Controller() { return *E().Find("Canvas/Game")->GetComponent<MemoryGameController>(); }
    LevelSettings& Level() { return *E().Find("Canvas")->GetComponent<LevelSettings>(); }
    MemoryGameBoard& Board() { return *E().Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>(); }
    int Rewards() {
        return static_cast<int>(std::count(run.analytics.events.begin(), run.analytics.events.end(),
                                           testing_support::RecordedAnalytics::Event{"ad_reward", "mais_jogadas"}));
    }
    // The stand-in screen over the game, if any: it takes every tap.
    std::optional<sdk::StandInScreen> StandInScreen() {
        if (auto screen = run.ads->Screen()) return screen;
        return run.review->Screen();
    }

    // Paths of the buttons a tap at their centre would reach: on the canvas, enabled, and topmost there. The
    // mode button is left alone: the monkey plays the levels game, which Play starts while Levels is chosen.
    std::vector<std::string> TappableButtons() {
        std::vector<std::string> paths;
        E().UpdateLayout();
        for (engine::Button* button : E().FindObjectsOfType<engine::Button>()) {
            if (!button->Enabled() || !button->Interactable()) continue;
            const engine::Vec2 centre = button->gameObject()->WorldRect().Center();
            if (centre.x < 0 || centre.y < 0 || centre.x > kCanvasWidth || centre.y > kCanvasHeight) continue;
            if (button->gameObject()->Path() == "Canvas/Menu/Mode") continue;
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
        const int action = std::uniform_int_distribution<int>(0, 99)(random);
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
            if (Board().CardCount() > 0) {
                const int index = std::uniform_int_distribution<int>(0, Board().CardCount() - 1)(random);
                Tap(Board().CardAt(index)->ButtonObject()->Path());
            }
        } else if (action < 80) {  // a pair the monkey happens to know
            int a = 0, b = 0;
            if (Controller().IsGameActive() && player->FindPair(true, a, b)) {
                Tap(Board().CardAt(a)->ButtonObject()->Path());
                if (Board().CardAt(b)) Tap(Board().CardAt(b)->ButtonObject()->Path());
            }
        } else if (action < 97) {
            Frames(std::uniform_int_distribution<int>(1, 180)(random));
        } else {  // a long still spell: once everything has settled, nothing is left running
            Frames(static_cast<int>(3.0 / run.engine.FrameTime()));
            if (!StandInScreen()) {
                EXPECT_TRUE(E().IsIdle())
                    << "still busy at " << E().Time() << " s: " << E().Routines().Count() << " routines";
                ++stillSpells;
            }
        }
        Frames(std::uniform_int_distribution<int>(1, 12)(random));
    }

    StandInRun run;
    std::optional<BoardPlayer> player;  // knows every face; one for the scene's board, which every game reuses
    std::mt19937_64 random;
    int starts = 0, startsSeen = 0;
    int victories = 0, rises = 0;  // boards cleared, and levels risen
    int level = 0, moves = 0, rewardsSeen = 0;
    long frames = 0;
    double covered = 0, longestCover = 0;
    int stillSpells = 0;
};

TEST_P(Monkey, NoTapSequenceLocksTheGameSkipsALevelOrGrantsFreeMoves) {
    Frames(static_cast<int>(1.5 / run.engine.FrameTime()));  // the screen fades in
    while (E().Time() < 240 && !HasFailure()) Step();
    EXPECT_GE(starts, 4) << "many games were played";
    EXPECT_GE(level, 2) << "some were won";
    EXPECT_GE(stillSpells, 3);
    RecordProperty("longestCover", std::to_string(longestCover));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey,
                         ::testing::Values(MonkeyCase{1, sdk::ads::AdsMode::Normal},
                                           MonkeyCase{2, sdk::ads::AdsMode::Normal},
                                           MonkeyCase{3, sdk::ads::AdsMode::Normal},
                                           MonkeyCase{4, sdk::ads::AdsMode::LateReward}));

}  // namespace
