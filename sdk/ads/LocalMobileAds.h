// The local stand-in for the mobile ads service: timed loads, a countdown ad screen, failures by mode.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/ads/MobileAds.h"
#include "sdk/common/Clock.h"
#include "sdk/common/StandInScreen.h"

namespace sdk::ads {

// How the stand-in behaves; chosen on the command line with --ads=MODE.
enum class AdsMode {
    Normal,      // "normal": loads fill, the countdown earns the reward
    NoFill,      // "no-fill": every load fails with "No fill"
    FailShow,    // "fail-show": every show fails; no opening, no screen
    LateReward,  // "late-reward": the reward is reported only after closed, if the countdown was completed
};

// The command-line value of --ads; none for a value that names no mode.
std::optional<AdsMode> ParseAdsMode(std::string_view value);
inline constexpr std::string_view kAdsModeValues = "normal, no-fill, fail-show, late-reward";

struct LocalAdsOptions {
    AdsMode mode = AdsMode::Normal;
    double initializeSeconds = 0.2;    // from Initialize to its completion
    double loadSeconds = 1.0;          // from LoadAd to loaded (or failed to load)
    double rewardSeconds = 5.0;        // countdown on the ad screen before the reward is earned
    Reward reward{"reward", 1};        // the item reported with the earned reward
    Pacing pacing = Pacing::RealTime;  // Inline in the game's runs of fixed frames
};

// The ad screen has the id "ad", the title "Sponsored", one line "Reward in N s" (then "Reward earned")
// and the button "close". Events are raised on the stand-in's worker thread; an ad with an empty ad
// unit id fails to load. Only one ad is on screen at a time: a second Show meanwhile fails to show.
class LocalMobileAds : public IMobileAds, public StandIn {
public:
    explicit LocalMobileAds(const engine::Clock& clock, LocalAdsOptions options = {});
    ~LocalMobileAds() override;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    void Settle() override;
    std::optional<StandInScreen> Screen() const override;
    void Press(const std::string& buttonId) override;
    bool Busy() const override;

    struct Core;

private:
    std::shared_ptr<Core> _core;  // ads hold it weakly, so they may outlive the stand-in harmlessly
};

}  // namespace sdk::ads
