// The stand-ins' screens over the game as the windowed loop draws them: a frame only while the engine animates
// or the services report themselves busy, with the clock moving on between frames as real time does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LocalServices.h"
#include "engine/ui/Ui.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalMobileAds.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

const char* const kFixtures = MEMORY_GAME_TEST_FIXTURES "/../presentation/fixtures";

class LocalServicesAd : public ::testing::TestWithParam<sdk::ads::AdsMode> {};

TEST_P(LocalServicesAd, TheCountdownIsRedrawnToItsLastLine) {
    TempDir data;
    TestEngine engine(kFixtures, {"scenes/panel.json"}, 60, data.Path());
    engine->LoadSceneNow(0);
    engine::ManualClock clock;
    app::Options options;
    options.headless = true;
    options.ads = GetParam();
    app::LocalServices services(options, data.Path(), &clock);

    auto ad = sdk::CurrentServices().ads->CreateRewardedAd("unit");
    ad->LoadAd(sdk::ads::AdRequest::Builder().Build());
    bool shown = false;
    std::vector<std::string> drawn;  // each line the ad screen showed, once
    for (int i = 0; i < 12 * 60; ++i) {
        clock.Advance(engine.FrameTime());
        if (!services.Busy() && engine->IsIdle()) continue;  // a still screen: nothing is drawn
        services.BeforeFrame(*engine, engine.FrameTime());
        engine.Frame();
        if (!shown && ad->IsLoaded()) {
            ad->Show();
            shown = true;
        }
        if (engine::GameObject* line = engine->Find("StandIns/ad/Panel/Line0")) {
            const std::string& text = line->GetComponent<engine::Text>()->GetText();
            if (drawn.empty() || drawn.back() != text) drawn.push_back(text);
        }
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"Reward in 5 s", "Reward in 4 s", "Reward in 3 s", "Reward in 2 s",
                                               "Reward in 1 s", "Reward earned"}));
    EXPECT_FALSE(services.Busy()) << "once the last line is up the screen is still";
}

INSTANTIATE_TEST_SUITE_P(Modes, LocalServicesAd,
                         ::testing::Values(sdk::ads::AdsMode::Normal, sdk::ads::AdsMode::LateReward),
                         [](const auto& test) {
                             return test.param == sdk::ads::AdsMode::Normal ? "Normal" : "LateReward";
                         });

}  // namespace
