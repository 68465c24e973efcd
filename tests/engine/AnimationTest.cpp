// Routines awaiting routines, the tween and the constant-speed approach, on the fixture scene at 60 fps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Probes.h"
#include "support/TestEngine.h"

using testing::ElementsAre;
using testing_support::TestEngine;

namespace {

// The name is taken by value because a coroutine outlives the call that made it, and a reference
// to a temporary string would dangle. The log is only pointed to, so it must live until the
// routine has ended. With 0 frames the routine never waits.
engine::Routine Frames(std::vector<std::string>* log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    log->push_back(name + " ends");
}

// The entries around each co_await show when control returns from the awaited routine.
engine::Routine Sequence(std::vector<std::string>* log, int firstFrames, int secondFrames) {
    log->push_back("begin");
    co_await Frames(log, "first", firstFrames);
    log->push_back("after first");
    co_await Frames(log, "second", secondFrames);
    log->push_back("after second");
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : engine(MEMORY_GAME_TEST_FIXTURES, {"scenes/fixture.json"}) {
        // The probe types must be registered before the scene is loaded, since the Stepper looked
        // up below is one of them.
        fixture::RegisterProbes(engine.Types());
        engine->LoadSceneNow(0);
        owner = engine->Find("Canvas/Steppers/S1")->GetComponent<fixture::Stepper>();
    }
    // Starts a routine owned by the Stepper and passes the engine's current frame and times,
    // because the first step runs inside this call.
    engine::RoutineId Start(engine::Routine routine) {
        return engine->Routines().Start(*owner, std::move(routine),
                                        {engine->FrameCount(), engine->Time(), engine->DeltaTime()});
    }
    // Frames until no routine runs; the log after each frame.
    std::vector<std::vector<std::string>> RunToEnd(std::vector<std::string>& log) {
        std::vector<std::vector<std::string>> frames;
        // The limit of 100 frames makes a routine that never ends fail its test instead of hanging
        // it.
        while (engine->Routines().Count() > 0 && frames.size() < 100) {
            // Clearing first leaves only this frame's entries, and drops what was logged while the
            // routine was started.
            log.clear();
            engine.Frame();
            frames.push_back(log);
        }
        return frames;
    }
    TestEngine engine;
    fixture::Stepper* owner = nullptr;
};

TEST_F(AnimationTest, AnAwaitedRoutineThatEndsInItsFirstStepLetsTheAwaiterGoOnInsideTheSameStep) {
    std::vector<std::string> log;
    Start(Sequence(&log, 0, 0));
    EXPECT_THAT(log, ElementsAre("begin", "first ends", "after first", "second ends", "after second"));
    EXPECT_EQ(engine->Routines().Count(), 0);
}

TEST_F(AnimationTest, TheAwaiterResumesOnTheFrameAfterTheAwaitedRoutineEnded) {
    std::vector<std::string> log;
    Start(Sequence(&log, 2, 1));
    EXPECT_THAT(log, ElementsAre("begin"));
    const auto frames = RunToEnd(log);
    // The two waits of the first routine end on frame 2, and its awaiter goes on only on frame 3,
    // where it starts the second routine. That one ends on frame 4 and the sequence on frame 5.
    EXPECT_THAT(frames, ElementsAre(ElementsAre(), ElementsAre("first ends"), ElementsAre("after first"),
                                    ElementsAre("second ends"), ElementsAre("after second")));
}

TEST_F(AnimationTest, StoppingTheAwaiterStopsTheRoutineItAwaits) {
    std::vector<std::string> log;
    const engine::RoutineId id = Start(Sequence(&log, 3, 0));
    engine.Frame();
    engine->Routines().Stop(id);
    // These 0.2 seconds are about 12 frames, more than the 3 the awaited routine needed, so it
    // would have logged its end had it survived.
    engine.Advance(0.2);
    EXPECT_THAT(log, ElementsAre("begin"));
    EXPECT_EQ(engine->Routines().Count(), 0);
}

TEST_F(AnimationTest, ATweenStepsByFrameTimeOverItsDurationAndEndsOnExactlyOne) {
    struct Case {
        float seconds;
        std::vector<float> steps;  // at 60 fps
    };
    // At 60 fps 0.05 seconds are 3 frames, hence steps of a third. A zero or negative duration
    // still gives both the start and the end value.
    for (const Case& c : {Case{0.05f, {0, 1 / 3.0f, 2 / 3.0f, 1}}, Case{0, {0, 1}}, Case{-1, {0, 1}}}) {
        std::vector<float> steps;
        Start(engine::Tween(c.seconds, [&steps](float t) { steps.push_back(t); }));
        std::vector<std::string> log;
        RunToEnd(log);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.seconds;
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], c.steps[i], 1e-5) << c.seconds;
        // The last step is compared exactly, while the others may differ by rounding, so that what
        // is animated ends precisely on its target.
        EXPECT_EQ(steps.back(), 1.0f);
    }
}

TEST_F(AnimationTest, AnApproachMovesAtConstantSpeedLandsWithoutOvershootAndEndsTheFrameAfter) {
    float value = 0;
    int moves = 0, arrivals = 0;
    engine.Frame();  // a frame time to step by: 24 a second is 0.4 a frame at 60 fps
    // The value is reached through a function that returns a pointer, so the routine can be told
    // that it has gone.
    Start(engine::Approach<float>([&value] { return &value; }, 1.0f, 24.0f, [&moves] { ++moves; },
                                  [&arrivals] { ++arrivals; }));
    EXPECT_NEAR(value, 0.4f, 1e-5) << "the first step runs inside the call";
    std::vector<float> seen;
    while (engine->Routines().Count() > 0 && seen.size() < 10) {
        engine.Frame();
        seen.push_back(value);
    }
    // After the 0.4 of the call come 0.8 and then 1.2 cut back to exactly 1. The last frame only
    // ends the routine, which is why three moves are counted and not four.
    EXPECT_THAT(seen, ElementsAre(testing::FloatNear(0.8f, 1e-5f), 1.0f, 1.0f));
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(AnimationTest, AnApproachAlreadyThereOrWhoseValueWentAwayEndsAtOnce) {
    // A distance of 0.0005 already counts as arrived: the value is not moved onto the target, yet
    // the arrival is reported. The empty move callback must be accepted.
    float value = 0.9995f;
    int arrivals = 0;
    Start(engine::Approach<float>([&value] { return &value; }, 1.0f, 1.0f, {}, [&arrivals] { ++arrivals; }));
    EXPECT_EQ(value, 0.9995f);
    EXPECT_EQ(arrivals, 1);
    // A null pointer means that the value no longer exists, so the routine ends without calling
    // the arrival function and the count stays at 1.
    Start(engine::Approach<float>([] { return static_cast<float*>(nullptr); }, 1.0f, 1.0f, {},
                                  [&arrivals] { ++arrivals; }));
    EXPECT_EQ(arrivals, 1) << "gone is not arrived";
    // No frame has run in this test, so both routines must have ended inside the calls that
    // started them.
    EXPECT_EQ(engine->Routines().Count(), 0);
}

}  // namespace
