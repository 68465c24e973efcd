// Tests of the stand-ins' worker thread and completion objects: due order, Settle, shutdown.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/common/AsyncOperation.h"
#include "sdk/common/Clock.h"
#include "sdk/common/ServiceThread.h"

namespace sdk {
namespace {

// `order` is written by the worker and read by the test without a lock: only Settle orders the two,
// so ThreadSanitizer reports any gap in it.
TEST(ServiceThread, RunsDueJobsInDueOrderThenPostingOrderAndNothingEarly) {
    engine::ManualClock clock;
    std::vector<std::string> order;
    ServiceThread thread(clock);
    thread.Post(2.0, [&] { order.push_back("c"); });
    thread.Post(1.0, [&] { order.push_back("a"); });
    thread.Post(1.0, [&] { order.push_back("b"); });
    thread.Post(3.0, [&] { order.push_back("d"); });

    thread.Settle();
    EXPECT_TRUE(order.empty());

    clock.Set(2.0);
    thread.Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(thread.HasPendingJobs());

    clock.Set(3.0);
    thread.Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(thread.HasPendingJobs());
}

TEST(ServiceThread, SettleAlsoWaitsForDueJobsThatJobsPost) {
    engine::ManualClock clock(1.0);
    std::vector<std::string> order;
    ServiceThread thread(clock);
    thread.Post(1.0, [&] {
        order.push_back("first");
        thread.PostAfter(0, [&] { order.push_back("chained"); });
        thread.PostAfter(4.0, [&] { order.push_back("later"); });
    });
    thread.Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "chained"}));

    clock.Advance(4.0);
    thread.Settle();
    EXPECT_EQ(order.back(), "later");
}

TEST(ServiceThread, JobsRunOnTheWorkerNotOnTheCaller) {
    engine::ManualClock clock;
    ServiceThread thread(clock);
    std::thread::id ranOn;
    bool onWorker = false;
    thread.PostAfter(0, [&] {
        ranOn = std::this_thread::get_id();
        onWorker = thread.OnWorker();
        thread.Settle();  // from the worker itself: returns instead of waiting for itself
    });
    thread.Settle();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(onWorker);
}

TEST(ServiceThread, DestructionDropsWaitingJobsAndReleasesTheirCaptures) {
    engine::ManualClock clock;
    auto owned = std::make_shared<int>(0);
    bool ran = false;
    {
        ServiceThread thread(clock);
        thread.Post(10.0, [owned, &ran] { ran = true; });
        thread.Settle();
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(owned.use_count(), 1);
}

// A real clock needs no Settle: the worker watches it. Stepped pacing waits for the frame loop.
TEST(ServiceThread, RealTimePacingRunsDueJobsUnaskedSteppedPacingOnlyInSettle) {
    engine::ManualClock clock;
    ServiceThread stepped(clock, Pacing::Stepped);
    ServiceThread realTime(clock, Pacing::RealTime);
    std::atomic<int> steppedRuns{0};
    std::atomic<int> realTimeRuns{0};
    stepped.PostAfter(0, [&] { ++steppedRuns; });
    realTime.PostAfter(0, [&] { ++realTimeRuns; });
    realTime.PostAfter(1.0, [&] { ++realTimeRuns; });
    while (realTimeRuns < 1) std::this_thread::yield();
    clock.Advance(1.0);
    while (realTimeRuns < 2) std::this_thread::yield();
    EXPECT_EQ(steppedRuns, 0);
    stepped.Settle();
    EXPECT_EQ(steppedRuns, 1);
}

// The game's runs of fixed frames start no worker: the due jobs, and the due jobs they post, run inside Settle
// on the caller, in the order a worker would run them.
TEST(ServiceThread, InlinePacingRunsDueJobsOnTheCallerInsideSettleOnly) {
    engine::ManualClock clock;
    ServiceThread thread(clock, Pacing::Inline);
    std::vector<std::string> order;
    std::vector<std::thread::id> ranOn;
    bool onWorker = false;
    thread.Post(1.0, [&] { order.push_back("b"); });
    thread.PostAfter(0, [&] {
        order.push_back("a");
        ranOn.push_back(std::this_thread::get_id());
        onWorker = thread.OnWorker();
        thread.Settle();  // from inside a job: returns at once
        thread.PostAfter(0, [&] { order.push_back("chained"); });
        thread.PostAfter(4.0, [&] { order.push_back("later"); });
    });
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(thread.OnWorker());

    thread.Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "chained"}));
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(onWorker);

    clock.Advance(1.0);
    thread.Settle();
    EXPECT_EQ(order.back(), "b");
    clock.Advance(3.0);
    EXPECT_TRUE(thread.HasPendingJobs());
    thread.Settle();
    EXPECT_EQ(order.back(), "later");
    EXPECT_FALSE(thread.HasPendingJobs());
}

TEST(AsyncOperation, CompletesOnceFromAnotherThread) {
    AsyncOperation<int> operation;
    AsyncOperation<void> done;
    EXPECT_FALSE(operation.IsDone());
    std::thread worker([&] {
        EXPECT_TRUE(operation.Complete(7));
        EXPECT_FALSE(operation.Complete(8));
        EXPECT_TRUE(done.Complete());
        EXPECT_FALSE(done.Complete());
    });
    while (!done.IsDone()) std::this_thread::yield();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Result(), 7);
    worker.join();
}

}  // namespace
}  // namespace sdk
