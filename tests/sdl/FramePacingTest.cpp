// The window's frame pacing on clock readings given by hand: frame times after a still screen and after a
// stall, the beat kept whole periods apart or started again when the loop fell behind, and a frame put off
// while the engine shows nothing new, but never past the longest frame time.
#include <gtest/gtest.h>

#include <random>

#include "platform/sdl/FramePacing.h"

namespace {

using platform::FramePacing;

constexpr double kPeriod = 1.0 / 60;

TEST(FramePacing, TheFirstFrameAfterAStillScreenIsGivenOnePeriodAndALongStallAtMostTheLongestFrameTime) {
    FramePacing pacing;
    EXPECT_DOUBLE_EQ(pacing.TakeDeltaTime(5.0, kPeriod), kPeriod);  // however long the screen stood still
    EXPECT_DOUBLE_EQ(pacing.nextFrame, 5.0);                        // the beat starts from this frame
    EXPECT_DOUBLE_EQ(pacing.TakeDeltaTime(5.03125, kPeriod), 0.03125);
    EXPECT_DOUBLE_EQ(pacing.TakeDeltaTime(7.0, kPeriod), FramePacing::kMaxFrameTime);
    EXPECT_DOUBLE_EQ(pacing.nextFrame, 5.0);  // only a resumed frame moves the beat
    EXPECT_DOUBLE_EQ(FramePacing::Period(0), kPeriod);
    EXPECT_DOUBLE_EQ(FramePacing::Period(30), 1.0 / 30);
}

TEST(FramePacing, TheBeatStaysWholePeriodsApartUnlessTheLoopIsMoreThanAPeriodOff) {
    struct Case {
        double nextFrame, now, expected;
        const char* what;
    };
    const Case cases[] = {
        {1.0, 1.005, 1.0 + kPeriod, "a frame run a little late: the next is due on the beat, not a period on"},
        {1.0, 1.03, 1.0 + kPeriod, "late by less than a period: the beat catches up"},
        {1.0, 1.5, 1.5 + kPeriod, "fell behind: the beat starts again from now"},
        {2.0, 1.0, 1.0 + kPeriod, "more than a period ahead: the beat starts again from now"},
    };
    for (const Case& c : cases) {
        FramePacing pacing;
        pacing.nextFrame = c.nextFrame;
        pacing.Beat(c.now, kPeriod);
        EXPECT_DOUBLE_EQ(pacing.nextFrame, c.expected) << c.what;
    }
}

TEST(FramePacing, TheNextFrameRunsOnTheBeatOrWhenTheEngineIsDueWhicheverIsLater) {
    struct Case {
        bool resumed, displayBeat;
        double secondsUntilDue, expected;
        const char* what;
    };
    // The last frame ran at 1.0 and the next is on the beat at 1.0 + kPeriod; the clock reads 1.004.
    const Case cases[] = {
        {true, false, 0.5, 1.004, "after a still screen: at once"},
        {false, false, 0, 1.0 + kPeriod, "due now: on the beat"},
        {false, false, 0.05, 1.05, "due after the beat: when due"},
        {false, false, 5, 1.0 + FramePacing::kMaxFrameTime, "due much later: after the longest frame time"},
        {false, true, 0, 1.0, "due now with the display keeping the beat: with the next refresh"},
        {false, true, 0.05, 1.05, "due later with the display keeping the beat: when due"},
    };
    for (const Case& c : cases) {
        FramePacing pacing;
        pacing.resumed = c.resumed;
        pacing.displayBeat = c.displayBeat;
        pacing.lastFrame = 1.0;
        pacing.nextFrame = 1.0 + kPeriod;
        EXPECT_DOUBLE_EQ(pacing.NextFrameAt(1.004, c.secondsUntilDue), c.expected) << c.what;
    }
}

// A loaded machine: the loop wakes late from every sleep and one frame in ten is held up for two periods.
// However late it runs, it keeps to the beat's rate over time (late frames only catch up) and its frames' times
// add up to the real time that passed, for an engine due at once and one due every 50 ms.
TEST(FramePacing, UnderLoadTheLoopNeverRunsFasterThanTheBeatNorLosesTime) {
    for (const double secondsUntilDue : {0.0, 0.05}) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> late(0, 0.004);
        std::bernoulli_distribution stalled(0.1);
        FramePacing pacing;
        double now = 1.0, frameTime = 0, firstFrame = -1;
        int frames = 0;
        while (now < 11.0) {
            now += late(random);  // woken late
            if (const double at = pacing.NextFrameAt(now, secondsUntilDue); at > now) {
                now = at + late(random);  // slept until then, and a little more
                continue;
            }
            const double dt = pacing.TakeDeltaTime(now, kPeriod);
            if (firstFrame < 0)
                firstFrame = now;
            else
                frameTime += dt;
            ++frames;
            now += stalled(random) ? 2 * kPeriod : 0.001;
            pacing.Beat(now, kPeriod);
        }
        const double elapsed = pacing.lastFrame - firstFrame;
        EXPECT_LE(frames, std::ceil(elapsed / std::max(kPeriod, secondsUntilDue)) + 1) << secondsUntilDue;
        EXPECT_NEAR(frameTime, elapsed, 1e-9) << "no frame was longer than the longest frame time";
    }
}

}  // namespace
