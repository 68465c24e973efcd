// The screen fade on the headless engine with a fixed frame time: a constant-speed approach of the alpha,
// then the image shown or hidden.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/ui/Ui.h"
#include "presentation/TransicaoController.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

const char* kFixtures = MEMORY_GAME_TEST_FIXTURES "/../presentation/fixtures";

class Fade : public ::testing::Test {
protected:
    // At 60 frames a second and the fixture's speed of 2 alpha a second, one frame moves alpha by
    // 1/30, so the full way from 1 to 0 takes 30 frames.
    explicit Fade(double fps = 60) : game(kFixtures, {"scenes/fade.json"}, fps) {
        game->LoadSceneNow(0);
        fade = game->Find("Canvas")->GetComponent<TransicaoController>();
        image = game->Find("Canvas/Fade")->GetComponent<engine::Image>();
    }
    float Alpha() const { return image->GetColor().a; }
    bool Shown() const { return image->gameObject()->ActiveSelf(); }
    // Changes a copy and writes it back, so red, green and blue stay as the scene set them.
    void SetAlpha(float a) {
        engine::Color c = image->GetColor();
        c.a = a;
        image->SetColor(c);
    }

    TestEngine game;
    TransicaoController* fade;
    engine::Image* image;
};

TEST_F(Fade, UncoveringFallsAtTheSpeedPerSecondAndHidesOnTheFrameAfterReachingZero) {
    fade->Fade(false, 0);  // the engine's frame time is still 0 before the first frame: no step yet
    EXPECT_EQ(Alpha(), 1);
    // Frame 15, for example, expects 1 - 30/60 = 0.5 and frame 30 expects 0; the tolerance absorbs
    // the rounding of the repeated float steps.
    for (int frame = 1; frame <= 30; ++frame) {
        game.Frame();
        EXPECT_NEAR(Alpha(), 1 - 2.0 * frame / 60, 1e-5) << "frame " << frame;
        EXPECT_TRUE(Shown()) << "frame " << frame;
    }
    EXPECT_LE(Alpha(), 0.001f);
    game.Frame();
    EXPECT_FALSE(Shown()) << "hidden by the check of the frame after";
    const engine::Color c = image->GetColor();
    EXPECT_EQ((std::array{c.r, c.g, c.b}), (std::array{0.2f, 0.3f, 0.4f})) << "only alpha changes";
    EXPECT_TRUE(game->IsIdle()) << "the routine has ended";
}

TEST_F(Fade, ApproachesWithoutOvershootAndStopsWithinATenthOfAPercent) {
    SetAlpha(0.15f);
    // No frame has passed yet, so the call itself makes no step. After 22 frames alpha is about
    // 0.883; the 23rd step would reach 0.917 but stops at 0.9, and the 24th frame finds the target
    // reached.
    fade->Fade(true, 0.9f);
    float previous = Alpha();
    int frames = 0;
    // The cap of 100 frames turns a fade that never ends into a failure instead of a hang.
    while (image->gameObject()->ActiveSelf() && game->Routines().Any() && frames < 100) {
        game.Frame();
        ++frames;
        EXPECT_GE(Alpha(), previous);
        EXPECT_LE(Alpha(), 0.9f);
        previous = Alpha();
    }
    EXPECT_FALSE(game->Routines().Any());
    EXPECT_NEAR(Alpha(), 0.9f, 0.001f);
    EXPECT_EQ(frames, 24) << "0.75 of alpha at 2 a second: 22.5 frames of steps, then the check";
}

// The fade can run although the image's object is inactive, since the controller sits on Canvas
// and not on that object.
TEST_F(Fade, CoveringAHiddenImageRaisesItsAlphaAndShowsItOnlyWhenOpaque) {
    SetAlpha(0);
    image->gameObject()->SetActive(false);
    fade->Fade(true, 1);
    for (int frame = 1; frame <= 30; ++frame) {
        game.Frame();
        EXPECT_FALSE(Shown()) << "frame " << frame;
    }
    game.Frame();
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Alpha(), 1, 0.001f);
}

// Alpha is 1, so the first target is 0.0005 away, inside the 0.001 tolerance. The second call
// hides a fully opaque image: the flag alone decides the active state, not the target alpha.
TEST_F(Fade, ATargetAlreadyWithinReachOnlySetsTheActiveStateInsideTheCall) {
    image->gameObject()->SetActive(false);
    fade->Fade(true, 0.9995f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1) << "no colour change";
    fade->Fade(false, 1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(game->Routines().Any());
}

TEST_F(Fade, AFrameTimeOfZeroChangesNothing) {
    fade->Fade(false, 0);
    // An ordinary frame comes first, so that the zero-length one meets a fade under way, with
    // alpha near 0.967.
    game.Frame();
    const float before = Alpha();
    game->Tick({0.0, {}});
    EXPECT_EQ(Alpha(), before);
    EXPECT_TRUE(Shown());
}

// The controller used here has no image, so the checks on the other controller's image show that
// it was not touched.
TEST_F(Fade, WithoutAnImageNothingHappens) {
    game->Find("Canvas/NoImage")->GetComponent<TransicaoController>()->Fade(false, 0);
    EXPECT_FALSE(game->Routines().Any());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1);
}

// GoogleTest builds fixtures without arguments, so another frame rate needs a class of its own.
class SlowFrames : public Fade {
protected:
    SlowFrames() : Fade(2) {}
};

TEST_F(SlowFrames, AFrameLongerThanTheRemainingDistanceLandsOnTheTargetAndTheNextEndsTheFade) {
    fade->Fade(false, 0);
    game.Frame();  // 0.5 s at 2 a second covers the whole way
    // Compared exactly, because the step of 2 × 0.5 = 1 must land on the target itself; the hiding
    // again waits for the next frame.
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(Shown());
    game.Frame();
    EXPECT_FALSE(Shown());
}

}  // namespace
