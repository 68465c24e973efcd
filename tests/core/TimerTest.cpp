// The game clock on the headless engine's real-time clock: begin, pause, resume, stop; and the text form.
#include <gtest/gtest.h>

#include "core/Timer.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() : engine(MEMORY_GAME_TEST_FIXTURES, {}) {
        // The engine creates the timer's object, and the fixture keeps only a plain pointer that
        // it never deletes.
        timer = engine->CreateObject("Controller")->AddComponent<Timer>();
    }
    double Seconds() const { return timer->TimePassed().count(); }
    // Real time passes without frames (a hitch, or the app in the background).
    void RealTime(double seconds) { engine.Clock().Advance(seconds); }

    TestEngine engine;
    Timer* timer = nullptr;
};

TEST_F(TimerTest, ReadsZeroUntilBegunAndThenTheRealTimeThatPassed) {
    RealTime(3);
    EXPECT_EQ(Seconds(), 0);
    timer->Begin();
    engine.Advance(1.5);
    EXPECT_NEAR(Seconds(), 1.5, 1e-9);
    RealTime(10);
    // The total is 1.5 seconds passed in frames plus 10 passed without any frame.
    EXPECT_NEAR(Seconds(), 11.5, 1e-9) << "real time, not frame time";
}

TEST_F(TimerTest, PausedTimeIsLeftOut) {
    timer->Begin();
    engine.Advance(2);
    timer->Pause();
    engine.Advance(5);
    EXPECT_NEAR(Seconds(), 2, 1e-9);
    timer->Resume();
    engine.Advance(3);
    EXPECT_NEAR(Seconds(), 5, 1e-9);
}

TEST_F(TimerTest, BeginWhileRunningRestartsFromZero) {
    timer->Begin();
    RealTime(4);
    // The second Begin throws away the 4 seconds already counted, so only the last second remains.
    timer->Begin();
    RealTime(1);
    EXPECT_NEAR(Seconds(), 1, 1e-9);
}

TEST_F(TimerTest, ResumeAfterStopContinuesTheTotal) {
    timer->Begin();
    RealTime(2);
    // Stop keeps the total: the 7 seconds after it are dropped, and Resume goes on from 2 to reach
    // 3.
    timer->Stop();
    RealTime(7);
    EXPECT_NEAR(Seconds(), 2, 1e-9);
    timer->Resume();
    RealTime(1);
    EXPECT_NEAR(Seconds(), 3, 1e-9);
}

TEST_F(TimerTest, ASecondPauseOrResumeChangesNothing) {
    timer->Begin();
    RealTime(2);
    timer->Pause();
    RealTime(1);
    // Closing the interval a second time would add time again and lift the reading above 2.
    timer->Pause();
    RealTime(1);
    EXPECT_NEAR(Seconds(), 2, 1e-9);
    timer->Resume();
    RealTime(1);
    timer->Resume();  // must not restart the current interval
    RealTime(1);
    // The total is 2 seconds before the pause plus one before and one after the second Resume. A
    // restarted interval would lose the middle second and read 3.
    EXPECT_NEAR(Seconds(), 4, 1e-9);
}

TEST_F(TimerTest, ResumeBeforeAnyBeginRunsFromZero) {
    timer->Resume();
    RealTime(2);
    EXPECT_NEAR(Seconds(), 2, 1e-9);
}

TEST(FormatTimeSpan, HoursOfTheDayMinutesAndWholeSeconds) {
    // Fractions are cut off and not rounded, so 65.7 gives 5 seconds past the minute. Hours wrap
    // at a day, which turns 25 hours into 01, and negative time reads as zero.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},         {65.7, "00:01:05"},
        {59.999, "00:00:59"},    {3600 + 23 * 60 + 9, "01:23:09"},
        {25 * 3600, "01:00:00"}, {24 * 3600 - 0.5, "23:59:59"},
        {-3, "00:00:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(FormatTimeSpan(TimeSpan(seconds)), text) << seconds << " s";
}

}  // namespace
