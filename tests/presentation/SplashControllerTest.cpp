// The splash sequence: the playback-time rounding, the strict 5 s and 7 s thresholds checked at the fixed
// step, the latches, a disabled video player, and the app-wide settings made at start.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/video/Video.h"
#include "presentation/SplashController.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

const char* kFixtures = MEMORY_GAME_TEST_FIXTURES "/../presentation/fixtures";

TEST(SplashTime, PlaybackTimeIsRoundedToHundredthsHalfToEvenInSinglePrecision) {
    struct Case {
        double seconds;
        float rounded;
    };
    const Case cases[] = {{5.0, 5.0f},   {5.004, 5.0f}, {5.005, 5.0f},   {5.0051, 5.01f}, {5.01, 5.01f},
                          {6.995, 7.0f}, {7.005, 7.0f}, {7.0051, 7.01f}, {0.125, 0.12f},  {0.135, 0.14f}};
    for (const Case& c : cases) EXPECT_EQ(SplashController::RoundedPlaybackTime(c.seconds), c.rounded) << c.seconds;
}

// At 50 frames a second every frame runs exactly one fixed step of 0.02 s. The video player of the fixture
// does not play by itself: each test sets its playback time.
class Splash : public ::testing::Test {
protected:
    explicit Splash(std::vector<std::string> scenes = {"scenes/splash_sequence.json"})
        : game(kFixtures, std::move(scenes), 50) {
        game->LoadSceneNow(0);
        splash = game->Find("Canvas")->GetComponent<SplashController>();
        video = game->Find("Canvas/Video")->GetComponent<engine::VideoPlayer>();
        fadeImage = game->Find("Canvas/Fade")->GetComponent<engine::Image>();
    }
    bool State(const char* field) {
        return game->Types().Find("SplashController")->FindField(field)->dump(*splash).get<bool>();
    }
    void FixedStepAt(double seconds) {
        video->SetTime(seconds);
        game.Frame();
    }

    TestEngine game;
    SplashController* splash;
    engine::VideoPlayer* video;
    engine::Image* fadeImage;
};

TEST_F(Splash, StartKeepsTheScreenAwakeAtSixtyFramesASecond) {
    EXPECT_EQ(game->TargetFrameRate(), 60);
    EXPECT_EQ(game->SleepTimeout(), -1);
}

TEST_F(Splash, TheFadeStartsOnlyOncePlaybackPassesFiveSecondsAndAHalfHundredth) {
    // The build list holds only the splash here, so the load request of the last step is refused and the
    // splash stays to be looked at.
    engine::LogCapture log;
    FixedStepAt(5.0);
    FixedStepAt(5.005);
    EXPECT_FALSE(State("_carregouFade"));
    EXPECT_EQ(fadeImage->GetColor().a, 0);
    FixedStepAt(5.01);
    EXPECT_TRUE(State("_carregouFade"));
    EXPECT_GT(fadeImage->GetColor().a, 0) << "the fade's first step runs inside the call";
    EXPECT_FALSE(fadeImage->gameObject()->ActiveSelf()) << "shown only once opaque";
    FixedStepAt(7.005);
    EXPECT_FALSE(State("_carregouCena"));
    FixedStepAt(7.01);
    EXPECT_TRUE(State("_carregouCena"));
    EXPECT_TRUE(log.Contains("scene 1 is not in the build list (1 scenes)")) << "the game scene was requested";
    // Latched: later steps start no second fade and request no second load.
    log.Clear();
    const auto routines = game->Routines().Count();
    FixedStepAt(7.5);
    EXPECT_LE(game->Routines().Count(), routines);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Splash, AJumpPastBothThresholdsStartsTheFadeAndRequestsTheLoadInOneStep) {
    FixedStepAt(4.9);
    FixedStepAt(7.5);
    EXPECT_TRUE(State("_carregouFade"));
    EXPECT_TRUE(State("_carregouCena"));
}

TEST_F(Splash, NothingHappensWhileTheVideoPlayerIsDisabled) {
    video->SetEnabled(false);
    FixedStepAt(7.5);
    FixedStepAt(8);
    EXPECT_FALSE(State("_carregouFade"));
    EXPECT_FALSE(State("_carregouCena"));
    video->SetEnabled(true);
    game.Frame();
    EXPECT_TRUE(State("_carregouFade"));
    EXPECT_TRUE(State("_carregouCena"));
}

class SplashToGame : public Splash {
protected:
    SplashToGame() : Splash({"scenes/splash_sequence.json", "scenes/after_splash.json"}) {}
};

TEST_F(SplashToGame, SevenSecondsAndAHalfHundredthLoadTheGameSceneAtTheEndOfThatFrame) {
    FixedStepAt(7.005);
    EXPECT_EQ(game->SceneIndex(), 0);
    FixedStepAt(7.006);
    EXPECT_EQ(game->SceneIndex(), 1);
    EXPECT_NE(game->Find("AfterSplash"), nullptr);
    EXPECT_EQ(game->TargetFrameRate(), 60) << "the app-wide settings stay in force";
}

}  // namespace
