// Rewarded ads on the ads stand-in (stepped with the frames): showing only a loaded ad during a game, the
// watching panel, three moves once per earned reward, a fresh ad after every showing, late rewards, failures, a
// failed load left alone until the component is made again, and the creation step's identifiers and registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelSettings.h"
#include "core/MemoryGameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Probes.h"
#include "services/AnunciosHelper.h"
#include "services/StandInRun.h"

using testing_support::RecordedAnalytics;
using testing_support::StandInModes;
using testing_support::StandInRun;

namespace {

// The path is joined by string literal concatenation, so MEMORY_GAME_TEST_FIXTURES must expand to
// a literal, not to a variable.
const char* const kFixtures = MEMORY_GAME_TEST_FIXTURES "/../services/fixtures";
// Events are compared whole, so an ad_reward with another parameter does not count as extra moves.
const RecordedAnalytics::Event kExtraMoves{"ad_reward", "mais_jogadas"};
constexpr const char* kLoaded = "HandleRewardedAdLoaded event received";
constexpr const char* kNoFill = "HandleFailedToReceiveAd event received with message: No fill";

// The ads stand-in seen through a counter: Initialize calls and the ad unit of every ad created. The first
// `failures` ads are made with an empty ad unit, which the stand-in fails to load.
class WatchedAds : public sdk::ads::IMobileAds {
public:
    // Keeps a reference to the wrapped service and does not own it, so `inner` must outlive this
    // object.
    WatchedAds(sdk::ads::IMobileAds& inner, int failures) : _inner(inner), _failures(failures) {}
    void Initialize(std::function<void(const sdk::ads::InitializationStatus&)> onComplete) override {
        // Counted before forwarding, so the number is of calls made, whether or not the service
        // ever reports completion.
        ++initializations;
        _inner.Initialize(std::move(onComplete));
    }
    std::shared_ptr<sdk::ads::IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override {
        // The requested ad unit is recorded before the substitution below, so `created` shows what
        // the helper asked for even when the load is made to fail.
        created.push_back(adUnitId);
        // The size already includes this ad. With failures = 1 the first call compares 1 <= 1 and
        // passes an empty unit on; the second compares 2 <= 1 and passes the real one.
        return _inner.CreateRewardedAd(static_cast<int>(created.size()) <= _failures ? "" : adUnitId);
    }
    int initializations = 0;
    std::vector<std::string> created;

private:
    sdk::ads::IMobileAds& _inner;
    int _failures;
};

// One field of a component as the scene dump shows it.
engine::Json Dumped(engine::Engine& engine, const std::string& path, const std::string& type,
                    const std::string& field) {
    const engine::Json dump = engine.Dump();
    for (auto& object : dump["objects"])
        if (object["path"] == path) return object["components"][type][field];
    // A path that is not in the scene gives a null value, which fails the caller's comparison with
    // a string instead of stopping the test.
    return nullptr;
}

class AdsRun {
public:
    AdsRun(const char* scene, sdk::ads::AdsMode mode, int failures = 0)
        : run(kFixtures, {scene}, StandInModes{.ads = mode}), ads(*run.ads, failures) {
        // The counter and the probe type go in before the scene loads: the helpers request their
        // first ad while the scene is being created, and that request would otherwise bypass the
        // counter.
        sdk::CurrentServices().ads = &ads;
        fixture::RegisterProbes(run.engine.Types());
        run.Load();
    }
    engine::Engine& Engine() { return run.engine.Get(); }

    // `run` is declared before `ads` because the counter is constructed from *run.ads and refers
    // to it until it is destroyed.
    StandInRun run;
    WatchedAds ads;
};

class AnunciosHelperTest : public ::testing::Test {
protected:
    explicit AnunciosHelperTest(sdk::ads::AdsMode mode = sdk::ads::AdsMode::Normal, int failures = 0)
        : game("scenes/ads.json", mode, failures), run(game.run) {
        // Fetched after `game` has loaded the scene, which creates the helper. The pointer belongs
        // to that scene, so a test that loads again has to fetch it again.
        helper = AnunciosHelper::GetInstance();
        Controller().StartGame(nullptr);  // ads start only during a game
    }
    // Calls of the listener that the scene wiring binds to AoFecharRewarded.
    int EndSignals() { return run.engine->Find("Canvas/Wiring")->GetComponent<fixture::Probe>()->counter; }

    // Looked up at every call, so it stays right after a scene reload, unlike the stored `helper`.
    MemoryGameController& Controller() {
        return *run.engine->Find("Canvas/Game")->GetComponent<MemoryGameController>();
    }
    int Moves() { return run.engine->Find("Canvas/Game")->GetComponent<LevelSettings>()->GetNumberOfMoves(); }
    bool PanelShown() { return run.engine->Find("Canvas/Watching")->ActiveSelf(); }
    bool AdOnScreen() { return run.ads->Screen().has_value(); }
    int ExtraMovesEvents() {
        return static_cast<int>(std::count(run.analytics.events.begin(), run.analytics.events.end(), kExtraMoves));
    }
    // The handlers' lines and the analytics lines, in order.
    std::vector<std::string> AdLines() {
        std::vector<std::string> lines;
        // Other information lines are dropped, so comparing the result with a full list checks the
        // order of these lines and also that no further handler ran.
        for (auto& line : log.Messages(engine::LogLevel::Info))
            if (line.starts_with("Handle") || line.starts_with("Log Firebase")) lines.push_back(line);
        return lines;
    }
    // The loaded extra-moves ad is shown and its opening has arrived.
    std::shared_ptr<sdk::ads::IRewardedAd> Open() {
        // An ad is still loading 0.5 s after its request and is ready by 1.1 s. The wait is
        // repeated at every call because a later showing uses a newly requested ad.
        run.Advance(1.1);
        // Taken before the tap, since the helper replaces its ad when the showing ends. Holding
        // the shared pointer also keeps the old ad alive, so a fresh one cannot get the same
        // address and look unchanged to the callers.
        auto shown = helper->rewardedAdJogadas;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(shown && shown->IsLoaded());
        run.Tap("Canvas/MoreMoves");
        // The tap starts the showing, and the opening event that brings up the panel is handled by
        // the end of this frame.
        run.Frame();
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(AnunciosHelper::AssistindoAnuncio());
        return shown;
    }
    void Close() {
        run.ads->Press("close");
        run.Frame();
    }

    // Declared before `game`, so it already captures while the scene loads and the first ad is
    // requested.
    engine::LogCapture log;
    AdsRun game;
    StandInRun& run;
    AnunciosHelper* helper = nullptr;
};

TEST_F(AnunciosHelperTest, TheButtonDoesNothingUntilTheAdHasLoadedThenShowsIt) {
    EXPECT_EQ(game.ads.created, std::vector<std::string>{"android-moves"}) << "only the extra-moves ad at start";
    run.Tap("Canvas/MoreMoves");
    run.Tap("Canvas/Help");
    run.Advance(0.5);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(helper->tipoReward, TipoAnuncioRewarded::_indefinido);
    EXPECT_EQ(helper->rewardedAdAjuda, nullptr);
    EXPECT_TRUE(AdLines().empty());

    Open();
    EXPECT_TRUE(AdOnScreen());
    EXPECT_EQ(helper->tipoReward, TipoAnuncioRewarded::JOGADAS);
    EXPECT_EQ(AdLines(), (std::vector<std::string>{kLoaded, "HandleRewardedAdOpening event received"}));
    EXPECT_EQ(game.ads.created.size(), 1u) << "the help ad is never requested before it is shown";
    Close();
}

TEST_F(AnunciosHelperTest, WatchingToTheRewardAddsThreeMovesOnceThoughTheCloseEndsTheShowingAgain) {
    auto shown = Open();
    // The countdown to the reward lasts about 5 s: at 4.9 s nothing is granted yet, and the 0.2 s
    // step below crosses the end.
    run.Advance(4.9);
    EXPECT_EQ(Moves(), 0);
    EXPECT_TRUE(PanelShown());

    run.Advance(0.2);  // the countdown has ended: the reward is granted while the ad is still up
    EXPECT_EQ(Moves(), 3);
    EXPECT_EQ(run.engine->Find("Canvas/Moves")->GetComponent<engine::RichText>()->ShownText(), "3");
    EXPECT_TRUE(AdOnScreen());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AnunciosHelper::AssistindoAnuncio());
    EXPECT_FALSE(helper->temRecompensa);
    EXPECT_EQ(helper->tipoReward, TipoAnuncioRewarded::_indefinido);
    EXPECT_NE(helper->rewardedAdJogadas, shown) << "a fresh ad is loading";
    EXPECT_EQ(EndSignals(), 1);

    Close();
    EXPECT_EQ(Moves(), 3);
    EXPECT_EQ(ExtraMovesEvents(), 1);
    // The reward ended the showing once and the close ends it a second time. The listener is
    // called both times, but the moves and the analytics event stay at one grant.
    EXPECT_EQ(EndSignals(), 2);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(AdLines(), (std::vector<std::string>{kLoaded, "HandleRewardedAdOpening event received",
                                                   "Log Firebase Event: ad_reward  - parametro: mais_jogadas",
                                                   "HandleRewardedAdClosed event received"}));

    Open();  // the fresh ad
    run.Advance(5.1);
    Close();
    // Two showings at three moves each; a repeated grant on either close would give 9 or more.
    EXPECT_EQ(Moves(), 6);
    EXPECT_EQ(ExtraMovesEvents(), 2);
}

TEST_F(AnunciosHelperTest, ClosingEarlyGrantsNothingAndRequestsAFreshAdAtOnce) {
    auto shown = Open();
    // Well short of the 5 s countdown, so the close is the one event that ends this showing and
    // the listener is called once.
    run.Advance(2);
    Close();
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(ExtraMovesEvents(), 0);
    EXPECT_EQ(EndSignals(), 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AnunciosHelper::AssistindoAnuncio());
    EXPECT_EQ(game.ads.created.size(), 2u);
    ASSERT_NE(helper->rewardedAdJogadas, shown);
    // Requested during the close, so it has had no time to load; the 1.1 s below are counted from
    // here.
    EXPECT_FALSE(helper->rewardedAdJogadas->IsLoaded());
    run.Advance(1.1);
    EXPECT_TRUE(helper->rewardedAdJogadas->IsLoaded());
}

TEST_F(AnunciosHelperTest, NoAdStartsWhileNoGameRuns) {
    run.Advance(1.1);
    Controller().ForceFinish();
    run.Tap("Canvas/MoreMoves");
    run.Advance(0.5);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(helper->tipoReward, TipoAnuncioRewarded::_indefinido);
    EXPECT_TRUE(helper->rewardedAdJogadas->IsLoaded()) << "the ad is kept for the next game";

    Controller().StartGame(nullptr);
    run.Tap("Canvas/MoreMoves");
    run.Frame();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(AdOnScreen());
    Close();
}

// The parameter comes from WithParamInterface because the base fixture already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class LateRewardTest : public AnunciosHelperTest, public ::testing::WithParamInterface<bool> {
protected:
    LateRewardTest() : AnunciosHelperTest(sdk::ads::AdsMode::LateReward) {}
};

// The reward of the first showing arrives after its close, finds no listener and waits for the next showing's end,
// whether that showing is watched to the end (param true) or closed early.
TEST_P(LateRewardTest, ARewardAfterTheCloseIsGrantedOnceAtTheEndOfTheNextShowing) {
    Open();
    run.Advance(5.1);
    Close();  // closed, then the reward
    EXPECT_EQ(Moves(), 0);
    EXPECT_TRUE(helper->temRecompensa);
    // The close and the reward after it both signal the end, yet no moves are added: the reward is
    // just remembered in temRecompensa.
    EXPECT_EQ(EndSignals(), 2);

    Open();
    run.Advance(GetParam() ? 5.1 : 1.0);
    Close();
    EXPECT_EQ(Moves(), 3);
    EXPECT_EQ(ExtraMovesEvents(), 1);
    // The first reward is spent at this close. If this showing was watched for 5.1 s, its own
    // reward then sets the flag again; closed after 1 s, it earned none and the flag stays clear.
    EXPECT_EQ(helper->temRecompensa, GetParam()) << "its own reward, when earned, again arrives after the close";
}

INSTANTIATE_TEST_SUITE_P(NextShowing, LateRewardTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& watched) {
                             // GoogleTest builds the test name from this text, so it has to be
                             // unique and free of spaces and punctuation.
                             return watched.param ? "WatchedToTheEnd" : "ClosedEarly";
                         });

class FailShowTest : public AnunciosHelperTest {
protected:
    FailShowTest() : AnunciosHelperTest(sdk::ads::AdsMode::FailShow) {}
};

TEST_F(FailShowTest, AFailedShowEndsTheShowingWithoutAPanelOrAFreshAd) {
    // Open() is not used here because it expects the panel, which a failed show never brings up.
    run.Advance(1.1);
    run.Tap("Canvas/MoreMoves");
    run.Frame();
    EXPECT_EQ(AdLines().back(), "HandleRewardedAdFailedToShow event received with message: The ad failed to show");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AnunciosHelper::AssistindoAnuncio());
    EXPECT_EQ(EndSignals(), 1);
    EXPECT_EQ(helper->tipoReward, TipoAnuncioRewarded::JOGADAS) << "no opening, so no end-of-showing step";
    EXPECT_EQ(game.ads.created.size(), 1u);
    run.Tap("Canvas/MoreMoves");  // the shown ad no longer reports loaded
    // Twice the length of a full countdown, so a showing started by the second tap would have
    // raised the signal count.
    run.Advance(10);
    EXPECT_EQ(EndSignals(), 1);
}

class NoFillTest : public AnunciosHelperTest {
protected:
    NoFillTest() : AnunciosHelperTest(sdk::ads::AdsMode::NoFill) {}
};

// A failed load is not tried again: the kind stays unavailable, and the button does nothing.
TEST_F(NoFillTest, AFailedLoadIsNotTriedAgain) {
    // Five minutes of stepped time, far beyond the roughly one second a load takes, so a delayed
    // retry would show up as a second request.
    run.Advance(300);
    EXPECT_EQ(game.ads.created.size(), 1u);
    EXPECT_EQ(log.Count(kNoFill), 1);
    run.Tap("Canvas/MoreMoves");
    run.Frame();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(EndSignals(), 0);
}

class FailedFirstLoadTest : public AnunciosHelperTest {
protected:
    FailedFirstLoadTest() : AnunciosHelperTest(sdk::ads::AdsMode::Normal, 1) {}
};

// Until the component is created again: the scene loaded anew requests a fresh ad, which can be shown.
TEST_F(FailedFirstLoadTest, TheKindComesBackWithAFreshComponent) {
    run.Advance(60);
    EXPECT_EQ(game.ads.created.size(), 1u);
    // The counter lives outside the scene and keeps its count across the reload, so the fresh
    // helper's request is the second and gets its real ad unit.
    run.Load();
    helper = AnunciosHelper::GetInstance();
    Controller().StartGame(nullptr);
    EXPECT_EQ(game.ads.created.size(), 2u);
    // The new ad was requested moments ago, so this tap has to be ignored; Open() then waits for
    // the load and taps again.
    run.Tap("Canvas/MoreMoves");
    run.Frame();
    EXPECT_FALSE(PanelShown()) << "still loading";
    Open();
    run.Advance(5.1);
    Close();
    EXPECT_EQ(Moves(), 3);
}

// Creation is checked without the fixture, since these scenes have other objects and no game is
// started.
TEST(AnunciosHelperCreation, IdentifiersRegistrationAndInitializationFollowTheSceneFields) {
    AdsRun game("scenes/ads_creation.json", sdk::ads::AdsMode::Normal);
    engine::Engine& engine = game.Engine();
    ASSERT_NE(engine.Find("First"), nullptr);
    EXPECT_EQ(AnunciosHelper::GetInstance(), engine.Find("First")->GetComponent<AnunciosHelper>());
    EXPECT_EQ(engine.Find("Second"), nullptr) << "a second helper destroys its own object";
    EXPECT_EQ(game.ads.initializations, 2) << "but still initializes the service; test mode does not";
    struct Case {
        const char* path;
        const char* moves;
        const char* help;
    };
    for (Case c : {Case{"First", "android-moves", "android-help"}, Case{"TestMode", "test-moves", "test-help"}}) {
        // The identifiers are read through the scene dump, under the component's type name and
        // field name, with no accessor on the helper.
        EXPECT_EQ(Dumped(engine, c.path, "AnunciosHelper", "_jogadasRewardAdUnitId"), c.moves);
        EXPECT_EQ(Dumped(engine, c.path, "AnunciosHelper", "_ajudaRewardAdUnitId"), c.help);
    }
    // Three helpers were created but two ads requested: the second one destroys its object without
    // asking for an ad.
    EXPECT_EQ(game.ads.created, (std::vector<std::string>{"android-moves", "test-moves"}))
        << "test mode still requests its extra-moves ad";
}

TEST(AnunciosHelperCreation, TheEditorProxyKeepsTheFirstInstanceAcrossSceneLoadsAndLeavesTheServiceAlone) {
    AdsRun game("scenes/ads_proxy.json", sdk::ads::AdsMode::Normal);
    engine::Engine& engine = game.Engine();
    AnunciosHelper* first = engine.Find("Proxy")->GetComponent<AnunciosHelper>();
    EXPECT_EQ(AnunciosHelper::GetInstance(), first);
    EXPECT_EQ(engine.Find("SecondProxy"), nullptr);
    // The dump lists the fields under the proxy's own type name, although the component is found
    // above as an AnunciosHelper.
    EXPECT_EQ(Dumped(engine, "Proxy", "AnunciosHelperEditorProxy", "_jogadasRewardAdUnitId"), "editor-moves");
    EXPECT_EQ(game.ads.created, std::vector<std::string>{"editor-moves"});

    // Loading the same scene again creates both proxies anew while the first one survives, so the
    // new ones are now the duplicates.
    engine.LoadSceneNow(0);
    auto roots = engine.Roots();
    ASSERT_EQ(roots.size(), 1u) << "the scene's new proxies destroyed their own objects";
    // Compares addresses: the remaining root has to carry the very component from before the load,
    // not an equal new one.
    EXPECT_EQ(roots[0]->GetComponent<AnunciosHelper>(), first);
    EXPECT_EQ(AnunciosHelper::GetInstance(), first);
    EXPECT_EQ(game.ads.initializations, 0);
}

}  // namespace
