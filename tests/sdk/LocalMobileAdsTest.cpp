// Tests of the ads stand-in: the events of a showing in each mode, the ad screen and IsLoaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/LocalMobileAds.h"

namespace sdk::ads {
namespace {

using Events = std::vector<std::string>;

// Run with both pacings: the SDL game's worker runs jobs by itself, the headless one only in Settle.
class LocalMobileAdsTest : public testing::TestWithParam<Pacing> {
protected:
    // Must come before LoadAd, as there is no service until then. A test may call it again for
    // another mode: the old service is replaced, while the clock keeps its reading.
    void Start(AdsMode mode) {
        LocalAdsOptions options;
        options.mode = mode;
        options.pacing = GetParam();
        _ads = std::make_unique<LocalMobileAds>(_clock, options);
    }

    // A fresh ad with every event recorded, already loading.
    std::shared_ptr<IRewardedAd> LoadAd(const std::string& adUnitId = "unit-moves") {
        // The handlers go on before LoadAd starts the load, so no event can be missed.
        auto ad = _ads->CreateRewardedAd(adUnitId);
        ad->OnAdLoaded.Add([this](IRewardedAd&, const AdEventArgs&) { Record("loaded"); });
        ad->OnAdFailedToLoad.Add(
            [this](IRewardedAd&, const AdErrorEventArgs& e) { Record("failed-to-load: " + e.error.message); });
        ad->OnAdOpening.Add([this](IRewardedAd&, const AdEventArgs&) { Record("opening"); });
        ad->OnAdFailedToShow.Add([this](IRewardedAd&, const AdErrorEventArgs&) { Record("failed-to-show"); });
        ad->OnUserEarnedReward.Add([this](IRewardedAd&, const Reward&) { Record("reward"); });
        // The raw pointer is only compared, never followed. Capturing the shared pointer would
        // make the ad own itself through its handler and never be freed.
        ad->OnAdClosed.Add([this, raw = ad.get()](IRewardedAd& sender, const AdEventArgs&) {
            Record(&sender == raw ? "closed" : "closed by another sender");
        });
        ad->LoadAd(AdRequest::Builder().Build());
        return ad;
    }

    // The clock moves first, so that Settle runs whatever became due in the step. Advance(0) runs
    // the jobs already due without moving time.
    void Advance(double seconds) {
        _clock.Advance(seconds);
        _ads->Settle();
    }

    // Loaded, shown and opened: the screen is up with the full countdown.
    std::shared_ptr<IRewardedAd> OpenAd() {
        // Leaves "loaded" and "opening" in the record, so callers must expect them or take them
        // first.
        auto ad = LoadAd();
        Advance(1.0);
        ad->Show();
        Advance(0);
        return ad;
    }

    std::string ScreenLine() const {
        auto screen = _ads->Screen();
        return screen ? screen->lines.at(0) : "no screen";
    }

    // Empties the list, so each expectation covers only the events since the last call. The thread
    // ids stay, so AllOnOtherThreads looks at the whole test.
    Events TakeEvents() {
        std::lock_guard lock(_mutex);
        return std::exchange(_events, {});
    }

    bool AllOnOtherThreads() {
        std::lock_guard lock(_mutex);
        for (auto id : _threads) {
            if (id == std::this_thread::get_id()) return false;
        }
        // No events at all counts as a failure, so the check cannot pass on an empty record.
        return !_threads.empty();
    }

    // Runs on the worker while the test may be reading, hence the lock.
    void Record(const std::string& event) {
        std::lock_guard lock(_mutex);
        _events.push_back(event);
        _threads.push_back(std::this_thread::get_id());
    }

    engine::ManualClock _clock;
    std::mutex _mutex;
    Events _events;
    std::vector<std::thread::id> _threads;
    std::unique_ptr<LocalMobileAds> _ads;  // last: its worker stops before the recorder goes
};

TEST_P(LocalMobileAdsTest, FullShowingRaisesEveryEventInOrderOnTheWorker) {
    Start(AdsMode::Normal);
    auto ad = LoadAd();
    // A load takes one second: not ready at 0.9 s, ready at 1.0 s.
    Advance(0.9);
    EXPECT_FALSE(ad->IsLoaded());
    Advance(0.1);
    EXPECT_EQ(TakeEvents(), Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());

    ad->Show();
    // Show uses up the ad at once on the caller, before the worker has delivered any event.
    EXPECT_FALSE(ad->IsLoaded());
    Advance(0);
    EXPECT_EQ(TakeEvents(), Events{"opening"});
    auto screen = _ads->Screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(*screen, (StandInScreen{"ad", "Sponsored", {"Reward in 5 s"}, {{"close", "Close"}}, {"reward-in"}, 5}));

    // The seconds left are rounded up: 5 - 2.5 = 2.5 reads as 3, and 5 - 4.9 = 0.1 reads as 1.
    Advance(2.5);
    EXPECT_EQ(ScreenLine(), "Reward in 3 s");
    Advance(2.4);
    EXPECT_EQ(ScreenLine(), "Reward in 1 s");
    EXPECT_TRUE(TakeEvents().empty());
    Advance(0.1);
    EXPECT_EQ(TakeEvents(), Events{"reward"});
    EXPECT_EQ(ScreenLine(), "Reward earned");

    // The game swaps in a fresh ad at the reward; the old one must still report its close.
    ad.reset();
    auto next = LoadAd();
    // Ten seconds bring only the new ad's load: an open ad does not close by itself.
    Advance(10.0);
    EXPECT_EQ(TakeEvents(), Events{"loaded"});
    _ads->Press("close");
    // The screen is gone when Press returns, but the closed event comes from the worker and needs
    // the Advance(0) below.
    EXPECT_FALSE(_ads->Screen());
    Advance(0);
    EXPECT_EQ(TakeEvents(), Events{"closed"});
    EXPECT_TRUE(AllOnOtherThreads());
    EXPECT_TRUE(next->IsLoaded());
}

TEST_P(LocalMobileAdsTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
    for (AdsMode mode : {AdsMode::Normal, AdsMode::LateReward}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start(mode);
        auto ad = OpenAd();
        // One tenth short of the five-second countdown.
        Advance(4.9);
        _ads->Press("not-a-button");
        EXPECT_TRUE(_ads->Screen());
        _ads->Press("close");
        // Runs well past the countdown's old end, so a reward left scheduled after the close would
        // show up here.
        Advance(10.0);
        EXPECT_EQ(TakeEvents(), (Events{"loaded", "opening", "closed"}));
        EXPECT_FALSE(_ads->Screen());
    }
}

TEST_P(LocalMobileAdsTest, ClosingAtTheVeryInstantTheCountdownEndsEarnsTheReward) {
    for (AdsMode mode : {AdsMode::Normal, AdsMode::LateReward}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start(mode);
        auto ad = OpenAd();
        TakeEvents();
        _clock.Advance(5.0);  // the countdown's last instant, and the close tap in it
        _ads->Press("close");
        Advance(0);
        // Both events must come, in either order: in real time the worker may deliver the reward
        // before the tap, while LateReward holds it until after the close.
        EXPECT_THAT(TakeEvents(), testing::UnorderedElementsAre("closed", "reward"));
    }
}

TEST_P(LocalMobileAdsTest, LateRewardArrivesOnlyAfterClosed) {
    Start(AdsMode::LateReward);
    auto ad = OpenAd();
    // Far past the countdown: the screen already says the reward is earned, but its event waits
    // for the close.
    Advance(30.0);
    EXPECT_EQ(ScreenLine(), "Reward earned");
    EXPECT_EQ(TakeEvents(), (Events{"loaded", "opening"}));
    _ads->Press("close");
    Advance(0);
    EXPECT_EQ(TakeEvents(), (Events{"closed", "reward"}));
}

TEST_P(LocalMobileAdsTest, NoFillFailsEveryLoad) {
    Start(AdsMode::NoFill);
    auto ad = LoadAd();
    Advance(1.0);
    EXPECT_EQ(TakeEvents(), Events{"failed-to-load: No fill"});
    EXPECT_FALSE(ad->IsLoaded());
    // After a failed load there is nothing to show, so Show is refused with an event and not in
    // silence.
    ad->Show();
    Advance(0);
    EXPECT_EQ(TakeEvents(), Events{"failed-to-show"});
    EXPECT_FALSE(_ads->Screen());
}

TEST_P(LocalMobileAdsTest, FailShowReportsTheFailureWithoutOpeningOrScreen) {
    Start(AdsMode::FailShow);
    auto ad = LoadAd();
    Advance(1.0);
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    Advance(0);
    EXPECT_FALSE(_ads->Screen());
    // Longer than a whole countdown, so an opening or reward wrongly scheduled by the failed
    // showing would be recorded.
    Advance(6.0);
    EXPECT_EQ(TakeEvents(), (Events{"loaded", "failed-to-show"}));
    EXPECT_FALSE(_ads->Busy());
}

TEST_P(LocalMobileAdsTest, AnAdIsShownOnlyOnceAndOnlyWhenLoaded) {
    Start(AdsMode::Normal);
    auto early = LoadAd();
    early->Show();  // still loading: refused, and the load goes on
    Advance(1.0);
    EXPECT_EQ(TakeEvents(), (Events{"failed-to-show", "loaded"}));
    EXPECT_TRUE(early->IsLoaded());

    auto second = LoadAd();
    Advance(1.0);
    // No Settle between the two calls: the first must claim the screen at once for the second to
    // be refused.
    early->Show();
    second->Show();  // another ad is on screen
    Advance(0);
    EXPECT_EQ(TakeEvents(), (Events{"loaded", "opening", "failed-to-show"}));
    // The refused showing has still used up the second ad.
    EXPECT_FALSE(second->IsLoaded());

    _ads->Press("close");
    Advance(0);
    early->Show();
    // Loading a used ad again does nothing, not even a failure event, so every showing needs a new
    // ad.
    early->LoadAd(AdRequest{});
    Advance(1.0);
    EXPECT_EQ(TakeEvents(), (Events{"closed", "failed-to-show"}));
    EXPECT_FALSE(early->IsLoaded());
    EXPECT_FALSE(_ads->Screen());
}

TEST_P(LocalMobileAdsTest, AnEmptyAdUnitFailsToLoad) {
    Start(AdsMode::Normal);
    // The mode is Normal, so the failure comes from the empty id alone and has its own message.
    auto ad = LoadAd("");
    Advance(1.0);
    EXPECT_EQ(TakeEvents(), Events{"failed-to-load: Invalid ad unit id"});
}

TEST_P(LocalMobileAdsTest, InitializeCompletesLaterOnTheWorker) {
    Start(AdsMode::Normal);
    std::mutex mutex;
    std::thread::id completedOn;
    int completions = 0;
    _ads->Initialize([&](const InitializationStatus& status) {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(status.ready);
        completedOn = std::this_thread::get_id();
        ++completions;
    });
    Advance(0);
    // Nothing has completed at the current time, but the job is pending.
    EXPECT_TRUE(_ads->Busy());
    Advance(1.0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(Pacings, LocalMobileAdsTest, testing::Values(Pacing::RealTime, Pacing::Stepped),
                         [](const testing::TestParamInfo<Pacing>& pacing) {
                             // Names the runs by pacing, so a failure shows which one broke
                             // instead of an index.
                             return pacing.param == Pacing::RealTime ? "RealTime" : "Stepped";
                         });

TEST(ParseAdsMode, KnowsEveryCommandLineValueAndNothingElse) {
    EXPECT_EQ(ParseAdsMode("normal"), AdsMode::Normal);
    EXPECT_EQ(ParseAdsMode("no-fill"), AdsMode::NoFill);
    EXPECT_EQ(ParseAdsMode("fail-show"), AdsMode::FailShow);
    EXPECT_EQ(ParseAdsMode("late-reward"), AdsMode::LateReward);
    // Near misses in case, hyphen and trailing space: the match is exact.
    for (const char* bad : {"", "Normal", "nofill", "late_reward", "normal "}) {
        EXPECT_EQ(ParseAdsMode(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace sdk::ads
