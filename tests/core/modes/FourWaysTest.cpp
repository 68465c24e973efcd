// The four ways to play on the real game scene, through a player's taps on the board on screen: a found pair
// and a miss play the same sounds and buzzes, pop and shake (none with reduced motion), and each counts its
// move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Script.h"
#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "core/modes/ModeBoard.h"
#include "core/ports/Motion.h"
#include "engine/Vibration.h"
#include "engine/audio/Audio.h"
#include "presentation/Textos.h"
#include "sdk/Services.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

struct Way {
    const char* name;
    int modePresses;             // taps on the menu's mode button: 0 levels, 1 free play, 2 two players, 3 the computer
    bool reducedMotion = false;  // the player's switch: the same game without the pop, the shake and the pulse
};

struct Buzzes : engine::VibrationDevice {
    void Vibrate(int milliseconds) override { felt.push_back(milliseconds); }
    std::vector<int> felt;
};

class FourWays : public ::testing::TestWithParam<Way> {
protected:
    FourWays() : game(MEMORY_GAME_ASSETS_DIR, {"scenes/splash.json", "scenes/game.json"}, 60, data.Path()) {
        Textos::Reset();
        sdk::CurrentServices() = {};
        game->SetRecordPlayedSounds(true);
        game->SetVibrationDevice(&buzzes);
        if (GetParam().reducedMotion) game->GetSettings().SetInt(motion::kReducedMotionKey, 1);
        game->LoadSceneNow(1);
        game.Advance(1.0);
        for (int i = 0; i < GetParam().modePresses; ++i) game.Tap("Canvas/Menu/Mode");
        game.Tap("Canvas/Menu/Play");
        if (Levels()) {
            budget = game->Find("Canvas")->GetComponent<LevelSettings>()->GetCurrentLevelSettings()->NumberOfMoves();
        } else {
            game.Advance(0.5);
            game.Tap("Canvas/Modes/Setup/Start");
        }
        game.Advance(1.0);  // the cards fade in
    }
    ~FourWays() override {
        game->SetVibrationDevice(nullptr);
        Textos::Reset();
    }

    bool Levels() const { return GetParam().modePresses == 0; }
    ModeBoard& Modes() { return *game->Find("Canvas/Modes/Game")->GetComponent<ModeBoard>(); }
    // What card `index` shows, as its board matches it: the levels' face picture, a mode's pair.
    long PairOf(int index) {
        if (Levels())
            return reinterpret_cast<long>(
                game->Find("Canvas/Gameplay/Board")->GetComponent<MemoryGameBoard>()->CardAt(index)->FrontSprite());
        return Modes().GetMatch()->PairAt(index);
    }
    int Moves() {
        if (Levels()) return budget - game->Find("Canvas")->GetComponent<LevelSettings>()->GetNumberOfMoves();
        return Modes().GetMatch()->Moves();
    }
    engine::GameObject& Button(int index) {
        std::string why;
        auto button = app::CardButton(game.Get(), index, why);
        EXPECT_TRUE(button) << why;
        return **button;
    }
    // Taps the two cards as tap-card does and lets the comparison and its signs run; the most either face
    // grew and swung meanwhile.
    void Turn(int a, int b) {
        const float restWidth = Button(a).Transform().sizeDelta.x, restX = Button(a).Transform().anchoredPosition.x;
        game.Tap(Button(a).Path());
        game.Tap(Button(b).Path());
        grew = swung = 0;
        engine::Label* count =
            Levels() ? game->Find("Canvas/Gameplay/Moves/Count")->GetComponent<engine::Label>() : nullptr;
        const float restCount = count ? count->FontSize() : 0;
        for (double t = 0; t < 1.2; t += game.FrameTime()) {
            game.Frame();
            if (count) pulsed = std::max(pulsed, count->FontSize() - restCount);
            grew = std::max(grew, Button(a).Transform().sizeDelta.x - restWidth);
            swung = std::max(swung, std::abs(Button(a).Transform().anchoredPosition.x - restX));
        }
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        for (const auto& played : game->Find("Canvas/Game")->GetComponent<engine::AudioSource>()->PlayedSounds())
            clips.push_back(played.clip);
        return clips;
    }

    TempDir data;
    TestEngine game;
    Buzzes buzzes;
    int budget = 0;
    float grew = 0, swung = 0, pulsed = 0;
};

TEST_P(FourWays, AFoundPairAndAMissPlayTheirSignsAndCountTheirMoves) {
    // A pair first (against the computer a miss would hand it the turn), then a miss among the rest.
    int partner = 1;
    while (PairOf(partner) != PairOf(0)) ++partner;
    const bool moving = !GetParam().reducedMotion;
    Turn(0, partner);
    EXPECT_EQ(grew > 0, moving) << "a found pair pops";
    EXPECT_EQ(swung, 0);
    EXPECT_EQ(pulsed > 0, moving && Levels()) << "the move counter pulses";
    EXPECT_EQ(Moves(), 1);

    std::vector<int> rest;
    for (int i = 1; rest.size() < 2; ++i)
        if (i != partner && (rest.empty() || PairOf(i) != PairOf(rest[0]))) rest.push_back(i);
    Turn(rest[0], rest[1]);
    EXPECT_EQ(swung > 0, moving) << "a miss shakes";
    EXPECT_EQ(grew, 0);
    EXPECT_EQ(Moves(), 2);

    EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds/flip.wav", "sounds/flip.wav", "sounds/match.wav",
                                                  "sounds/flip.wav", "sounds/flip.wav", "sounds/mismatch.wav"}));
    EXPECT_EQ(buzzes.felt, (std::vector<int>{40, 120})) << "a found pair buzzes short, a miss longer";
}

INSTANTIATE_TEST_SUITE_P(Ways, FourWays,
                         ::testing::Values(Way{"Levels", 0}, Way{"FreePlay", 1}, Way{"TwoPlayers", 2},
                                           Way{"Computer", 3}, Way{"LevelsReducedMotion", 0, true},
                                           Way{"FreePlayReducedMotion", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
