// The stand-ins' screens over the game as the windowed loop draws them: a frame only while the engine animates
// or the services report themselves busy, with the clock moving on between frames as real time does.
#include <gtest/gtest.h>

#include <fstream>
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

struct AdCase {
    sdk::ads::AdsMode mode;
    const char* settings;  // settings.json before the start
    std::vector<std::string> lines;
    const char* name;
};
void PrintTo(const AdCase& c, std::ostream* out) { *out << c.name; }

// A screen shown in Portuguese is no longer the stand-in's English one: it stays still once its last line is up.
class LocalServicesAd : public ::testing::TestWithParam<AdCase> {};

TEST_P(LocalServicesAd, TheCountdownIsRedrawnToItsLastLine) {
    TempDir data;
    std::ofstream(data.Path() / "settings.json") << GetParam().settings;
    TestEngine engine(kFixtures, {"scenes/panel.json"}, 60, data.Path());
    engine->LoadSceneNow(0);
    engine::ManualClock clock;
    app::Options options;
    options.headless = true;
    options.ads = GetParam().mode;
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
    EXPECT_EQ(drawn, GetParam().lines);
    EXPECT_FALSE(services.Busy()) << "once the last line is up the screen is still";
}

const std::vector<std::string> kEnglish = {"Reward in 5 s", "Reward in 4 s", "Reward in 3 s",
                                           "Reward in 2 s", "Reward in 1 s", "Reward earned"};
INSTANTIATE_TEST_SUITE_P(Modes, LocalServicesAd,
                         ::testing::Values(AdCase{sdk::ads::AdsMode::Normal, "{}", kEnglish, "Normal"},
                                           AdCase{sdk::ads::AdsMode::LateReward, "{}", kEnglish, "LateReward"},
                                           AdCase{sdk::ads::AdsMode::Normal,
                                                  R"({"Idioma": 2})",
                                                  {"Recompensa em 5 s", "Recompensa em 4 s", "Recompensa em 3 s",
                                                   "Recompensa em 2 s", "Recompensa em 1 s", "Recompensa ganha"},
                                                  "Portuguese"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
