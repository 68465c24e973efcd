// Tests of the review stand-in: request outcomes, the rating dialog, queued launches.
#include <gtest/gtest.h>

#include <memory>

#include "sdk/review/LocalReview.h"

namespace sdk::review {
namespace {

// Time moves only through Advance, and the service's jobs run only in its Settle, so a test can
// look at the state between a call and its effect.
class LocalReviewTest : public testing::Test {
protected:
    void Start(ReviewMode mode = ReviewMode::Normal) {
        LocalReviewOptions options;
        options.mode = mode;
        options.pacing = Pacing::Stepped;  // nothing happens between Settles, so "not yet" can be checked
        _review = std::make_unique<LocalReview>(_clock, options);
        _manager = _review->CreateManager();
    }

    void Advance(double seconds) {
        _clock.Advance(seconds);
        _review->Settle();
    }

    // Each call moves the clock half a second and returns a separate grant. Without a grant it
    // falls back to a default info, which would launch without a dialog.
    ReviewInfo Granted() {
        auto request = _manager->RequestReviewFlow();
        Advance(0.5);
        EXPECT_TRUE(request->IsDone());
        return request->Result().reviewInfo.value_or(ReviewInfo{});
    }

    engine::ManualClock _clock;
    std::unique_ptr<LocalReview> _review;
    std::unique_ptr<IReviewManager> _manager;
};

TEST_F(LocalReviewTest, RequestIsGrantedAfterHalfASecond) {
    Start();
    auto request = _manager->RequestReviewFlow();
    // A request takes 0.5 s: still open at 0.4 s, done at 0.5 s.
    Advance(0.4);
    EXPECT_FALSE(request->IsDone());
    Advance(0.1);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result().errorCode, kNoError);
    EXPECT_TRUE(request->Result().reviewInfo);
}

TEST_F(LocalReviewTest, FailModeCompletesWithAnErrorAndNoInfo) {
    Start(ReviewMode::Fail);
    auto request = _manager->RequestReviewFlow();
    Advance(0.5);
    ASSERT_TRUE(request->IsDone());
    EXPECT_NE(request->Result().errorCode, kNoError);
    EXPECT_FALSE(request->Result().reviewInfo);
}

TEST_F(LocalReviewTest, LaunchShowsTheDialogAndCompletesWhenItIsDismissed) {
    Start();
    auto launch = _manager->LaunchReviewFlow(Granted());
    // Launching only queues the dialog; it appears once the worker runs in the Advance(0) below.
    EXPECT_FALSE(_review->Screen());
    Advance(0);
    auto screen = _review->Screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(
        *screen,
        (StandInScreen{
            "review",
            "Enjoying the game?",
            {"Rate it in the store"},
            {{"star1", "1"}, {"star2", "2"}, {"star3", "3"}, {"star4", "4"}, {"star5", "5"}, {"not-now", "Not now"}},
            {"rate-in-store"}}));

    // This dialog has no "close" button, so the press is ignored, and a minute of waiting does not
    // dismiss it either.
    _review->Press("close");
    Advance(60.0);
    EXPECT_FALSE(launch->IsDone());
    EXPECT_TRUE(_review->Screen());

    _review->Press("star4");
    // The dialog goes at once, while the launch completes only in the next Settle.
    EXPECT_FALSE(_review->Screen());
    Advance(0);
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(_review->LastAnswer(), "star4");
}

TEST_F(LocalReviewTest, TwoLaunchesShowTheirDialogsOneAfterTheOther) {
    Start();
    const ReviewInfo first = Granted();
    const ReviewInfo second = Granted();
    auto firstLaunch = _manager->LaunchReviewFlow(first);
    auto secondLaunch = _manager->LaunchReviewFlow(second);
    Advance(0);

    // One answer does two things after the next Settle: it completes the first launch and brings
    // up the second dialog, so the launches finish in the order they were made.
    _review->Press("not-now");
    Advance(0);
    EXPECT_TRUE(firstLaunch->IsDone());
    EXPECT_FALSE(secondLaunch->IsDone());
    EXPECT_TRUE(_review->Screen());

    _review->Press("star5");
    Advance(0);
    EXPECT_TRUE(secondLaunch->IsDone());
    EXPECT_FALSE(_review->Screen());
}

TEST_F(LocalReviewTest, AUsedOrMadeUpReviewInfoCompletesWithoutADialog) {
    Start();
    const ReviewInfo info = Granted();
    auto launch = _manager->LaunchReviewFlow(info);
    Advance(0);
    _review->Press("star1");
    // The first info was spent by the launch above and the second was never granted. Both launches
    // still complete, so a caller waiting on them does not hang.
    for (const ReviewInfo& stale : {info, ReviewInfo{}}) {
        auto again = _manager->LaunchReviewFlow(stale);
        Advance(0);
        EXPECT_TRUE(again->IsDone());
        EXPECT_FALSE(_review->Screen());
    }
}

TEST_F(LocalReviewTest, AManagerThatOutlivesTheServiceFailsAtOnce) {
    Start();
    // The manager is owned apart from the service. With the service gone there is no worker to
    // finish anything later, so its operations must come back already done.
    _review.reset();
    auto request = _manager->RequestReviewFlow();
    ASSERT_TRUE(request->IsDone());
    EXPECT_NE(request->Result().errorCode, kNoError);
    EXPECT_TRUE(_manager->LaunchReviewFlow(ReviewInfo{1})->IsDone());
}

TEST(ParseReviewMode, KnowsEveryCommandLineValueAndNothingElse) {
    EXPECT_EQ(ParseReviewMode("normal"), ReviewMode::Normal);
    EXPECT_EQ(ParseReviewMode("fail"), ReviewMode::Fail);
    // Starts with a valid value, so matching a prefix would not be enough.
    EXPECT_EQ(ParseReviewMode("failed"), std::nullopt);
}

}  // namespace
}  // namespace sdk::review
