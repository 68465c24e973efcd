// The rating prompt on the review and analytics stand-ins: one event per granted run, none for a failed
// request, independent runs, and the review info held only while a launch is under way.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "services/FirebaseController.h"
#include "services/ReviewController.h"
#include "services/StandInRun.h"

using testing_support::RecordedAnalytics;
using testing_support::StandInRun;

namespace {

const char* const kFixtures = MEMORY_GAME_TEST_FIXTURES "/../services/fixtures";
const RecordedAnalytics::Event kRated{"avaliar_jogo", "avaliou"};

class ReviewControllerTest : public ::testing::Test {
protected:
    explicit ReviewControllerTest(sdk::review::ReviewMode mode = sdk::review::ReviewMode::Normal)
        : run(kFixtures, {"scenes/review.json"}, {.review = mode}) {}

    ReviewController* Controller() { return run.engine->Find("Canvas/Review")->GetComponent<ReviewController>(); }
    bool DialogShown() { return run.review->Screen().has_value(); }
    void Dismiss(const char* button = "star5") {
        run.review->Press(button);
        run.Frame();
    }

    StandInRun run;
};

TEST_F(ReviewControllerTest, AGrantedRunLaunchesTheDialogAndLogsOneEventAsSoonAsItIsLaunched) {
    run.Load();
    ASSERT_TRUE(run.Tap("Canvas/Rate"));
    run.Advance(0.4);
    EXPECT_TRUE(run.analytics.events.empty());
    EXPECT_FALSE(DialogShown());

    run.Advance(0.2);  // the request is granted at 0.5 s
    EXPECT_EQ(run.analytics.events, std::vector{kRated});
    EXPECT_TRUE(Controller()->PlayReviewInfo());
    run.Frame();
    EXPECT_TRUE(DialogShown());

    run.Advance(10);
    EXPECT_TRUE(Controller()->PlayReviewInfo()) << "cleared only when the dialog has gone";
    Dismiss();
    run.Frame();
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(Controller()->PlayReviewInfo());
    EXPECT_EQ(run.analytics.events, std::vector{kRated});
    EXPECT_EQ(run.review->LastAnswer(), "star5");
}

TEST_F(ReviewControllerTest, TwoQuickPressesRunTwiceEachWithItsOwnGrantDialogAndEvent) {
    run.Load();
    run.Tap("Canvas/Rate");
    run.Tap("Canvas/Rate");
    run.Advance(1);
    EXPECT_EQ(run.analytics.events, (std::vector{kRated, kRated}));
    const auto second = Controller()->PlayReviewInfo();
    ASSERT_TRUE(second);

    Dismiss("not-now");  // the first dialog: its run clears the info, although the second run set it
    EXPECT_FALSE(Controller()->PlayReviewInfo());
    EXPECT_TRUE(DialogShown()) << "the second dialog follows";
    Dismiss();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(run.analytics.events.size(), 2u);
}

TEST_F(ReviewControllerTest, WithoutAnAnalyticsControllerTheDialogStillRuns) {
    run.Load();
    run.engine->Destroy(run.engine->Find("Canvas/Analytics"));
    ASSERT_EQ(FirebaseController::GetInstance(), nullptr);
    run.Tap("Canvas/Rate");
    run.Advance(1);
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(run.analytics.events.empty());
}

TEST_F(ReviewControllerTest, APressBeforeTheFirstFrameDoesNothing) {
    // Created on a live object but not started yet: no manager.
    run.Load();
    auto* holder = run.engine->CreateObject("Holder", run.engine->Find("Canvas"));
    holder->AddComponent<ReviewController>()->AvaliarJogo();
    run.Advance(2);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(run.analytics.events.empty());
}

class FailingReviewTest : public ReviewControllerTest {
protected:
    FailingReviewTest() : ReviewControllerTest(sdk::review::ReviewMode::Fail) {}
};

TEST_F(FailingReviewTest, AFailedRequestEndsTheRunSilentlyAndLeavesTheInfoAsItWas) {
    run.Load();
    run.Tap("Canvas/Rate");
    run.Advance(2);
    EXPECT_TRUE(run.analytics.events.empty());
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(Controller()->PlayReviewInfo());
    run.Tap("Canvas/Rate");  // the player may press again
    run.Advance(2);
    EXPECT_TRUE(run.analytics.events.empty());
}

}  // namespace
