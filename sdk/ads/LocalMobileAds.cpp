// The ads stand-in: each ad's load and show run as timed jobs on one worker; the screen follows the clock.
#include "sdk/ads/LocalMobileAds.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "sdk/common/ServiceThread.h"

namespace sdk::ads {

namespace {

constexpr int kErrorInternal = 0;
constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorNoFill = 3;
constexpr int kErrorAlreadyShown = 4;
constexpr int kErrorNotReady = 5;
constexpr int kErrorAnotherShowing = 6;

class LocalRewardedAd;

// One ad on screen, from Show until the player closes it. Fields under Core::mutex.
struct Showing {
    // Keeps the ad alive while it is on screen, even if the game drops its own pointer.
    std::shared_ptr<LocalRewardedAd> ad;
    double rewardAt = 0;   // clock seconds at which the countdown ends
    bool visible = false;  // opening has been raised; the screen is up
    bool closed = false;
    double closedAt = 0;  // clock seconds of the close tap
    // With rewardAt at 30, a close at 12 gives false and a close at 30 gives true. An ad still
    // open also gives true, so the answer means something only once rewardAt has come or the ad is
    // closed.
    bool CountdownCompleted() const { return !closed || closedAt >= rewardAt; }
};

}  // namespace

struct LocalMobileAds::Core {
    // `options` is declared before `thread` and so is built first; the pacing is read from the
    // member because `chosen` has been moved from by then.
    Core(const engine::Clock& clock, LocalAdsOptions chosen)
        : options(std::move(chosen)), thread(clock, options.pacing) {}

    const LocalAdsOptions options;
    mutable std::mutex mutex;
    std::shared_ptr<Showing> showing;  // the ad on screen, or none
    ServiceThread thread;              // last member: joined before the others go
};

namespace {

// An ad goes from New through Loading to Loaded or FailedToLoad, and from Loaded to Shown, which
// it never leaves. Each change is an atomic exchange, so of two competing calls only one wins.
// Results come back as events raised from jobs on the worker.
class LocalRewardedAd : public IRewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
    using Core = LocalMobileAds::Core;

public:
    // The weak pointer lets an ad outlive the LocalMobileAds that made it; LoadAd and Show then do
    // nothing.
    LocalRewardedAd(std::weak_ptr<LocalMobileAds::Core> core, std::string adUnitId)
        : _core(std::move(core)), _adUnitId(std::move(adUnitId)) {}

    void LoadAd(const AdRequest&) override {
        auto core = _core.lock();
        if (!core) return;
        State expected = State::New;
        if (!_state.compare_exchange_strong(expected, State::Loading)) {
            // The failed exchange has overwritten `expected` with the actual state, so it is set
            // again for the second try: a failed load may be retried.
            expected = State::FailedToLoad;
            if (!_state.compare_exchange_strong(expected, State::Loading)) return;  // loading, loaded or shown
        }
        // The job holds the ad by shared pointer, so it survives until the load ends. Core is
        // passed raw: it owns the thread and joins it before its other members go, while a shared
        // pointer in the job could leave the worker to destroy its own thread.
        core->thread.PostAfter(core->options.loadSeconds,
                               [self = shared_from_this(), core = core.get()] { self->FinishLoad(*core); });
    }

    bool IsLoaded() const override { return _state.load() == State::Loaded; }

    void Show() override {
        auto core = _core.lock();
        if (!core) return;
        auto self = shared_from_this();
        State expected = State::Loaded;
        // The ad is used up from here on, even if the show then fails because of the mode or
        // another ad on screen.
        if (!_state.compare_exchange_strong(expected, State::Shown)) {
            if (expected == State::Shown) {
                FailShowLater(*core, {kErrorAlreadyShown, "The ad has already been shown"});
            } else {
                FailShowLater(*core, {kErrorNotReady, "The ad is not ready to be shown"});
            }
            return;
        }
        if (core->options.mode == AdsMode::FailShow) {
            FailShowLater(*core, {kErrorInternal, "The ad failed to show"});
            return;
        }
        std::shared_ptr<Showing> showing;
        {
            // Checking and taking the screen under one lock keeps two ads from both getting it.
            std::lock_guard lock(core->mutex);
            if (!core->showing) {
                showing = std::make_shared<Showing>();
                showing->ad = self;
                showing->rewardAt = core->thread.Now() + core->options.rewardSeconds;
                core->showing = showing;
            }
        }
        if (!showing) {
            FailShowLater(*core, {kErrorAnotherShowing, "Another ad is already on screen"});
            return;
        }
        Core* c = core.get();
        c->thread.PostAfter(0, [self, showing, c] {
            // Raised before the lock is taken, because Screen, Press and Busy lock the same mutex
            // and a handler may call them. Until `visible` is set Press ignores taps, so a close
            // cannot overtake the opening.
            self->OnAdOpening.Raise(*self, {});
            std::lock_guard lock(c->mutex);
            if (!showing->closed) showing->visible = true;
        });
        // In late-reward mode no job is timed for the reward; FinishClose raises it instead.
        if (c->options.mode != AdsMode::LateReward) {
            c->thread.Post(showing->rewardAt, [self, showing, c] {
                bool earned;
                {
                    std::lock_guard lock(c->mutex);
                    // Shown at 10 with a 5 second countdown, this runs at 15: a close at 12 has
                    // lost the reward, an ad still open earns it.
                    earned = showing->CountdownCompleted();
                }
                if (earned) self->OnUserEarnedReward.Raise(*self, c->options.reward);
            });
        }
    }

    // The worker's half of a close tap: closed, then (late-reward only) the reward that was earned.
    void FinishClose(const Core& core, const Showing& showing) {
        OnAdClosed.Raise(*this, {});
        bool lateReward;
        {
            std::lock_guard lock(core.mutex);
            // The mode is tested so that the other modes, whose timed job has the reward in hand,
            // do not pay twice.
            lateReward = core.options.mode == AdsMode::LateReward && showing.CountdownCompleted();
        }
        if (lateReward) OnUserEarnedReward.Raise(*this, core.options.reward);
    }

private:
    enum class State { New, Loading, Loaded, FailedToLoad, Shown };

    void FinishLoad(const Core& core) {
        AdError error;
        if (_adUnitId.empty()) {
            error = {kErrorInvalidRequest, "Invalid ad unit id"};
        } else if (core.options.mode == AdsMode::NoFill) {
            error = {kErrorNoFill, "No fill"};
        }
        // The message decides the outcome, not the code, since 0 is itself an error code here. An
        // error added above therefore needs a message.
        const State outcome = error.message.empty() ? State::Loaded : State::FailedToLoad;
        State expected = State::Loading;
        // The state changes before the event is raised, so a handler can call Show on a loaded ad,
        // or LoadAd after a failure, straight away.
        if (!_state.compare_exchange_strong(expected, outcome)) return;
        if (outcome == State::Loaded) {
            OnAdLoaded.Raise(*this, {});
        } else {
            OnAdFailedToLoad.Raise(*this, {error});
        }
    }

    // Posts the failure instead of raising it, so handlers do not run inside the caller's Show.
    void FailShowLater(Core& core, AdError error) {
        core.thread.PostAfter(
            0, [self = shared_from_this(), error = std::move(error)] { self->OnAdFailedToShow.Raise(*self, {error}); });
    }

    std::weak_ptr<Core> _core;
    const std::string _adUnitId;
    std::atomic<State> _state{State::New};
};

}  // namespace

// Matches the exact lower-case spelling; for anything else the caller has to choose what to do.
std::optional<AdsMode> ParseAdsMode(std::string_view value) {
    if (value == "normal") return AdsMode::Normal;
    if (value == "no-fill") return AdsMode::NoFill;
    if (value == "fail-show") return AdsMode::FailShow;
    if (value == "late-reward") return AdsMode::LateReward;
    return std::nullopt;
}

LocalMobileAds::LocalMobileAds(const engine::Clock& clock, LocalAdsOptions options)
    : _core(std::make_shared<Core>(clock, std::move(options))) {}

LocalMobileAds::~LocalMobileAds() = default;

void LocalMobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (!onComplete) return;
    _core->thread.PostAfter(_core->options.initializeSeconds,
                            [onComplete = std::move(onComplete)] { onComplete(InitializationStatus{true}); });
}

std::shared_ptr<IRewardedAd> LocalMobileAds::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<LocalRewardedAd>(_core, adUnitId);
}

void LocalMobileAds::Settle() { _core->thread.Settle(); }

std::optional<StandInScreen> LocalMobileAds::Screen() const {
    std::lock_guard lock(_core->mutex);
    const auto& showing = _core->showing;
    if (!showing || !showing->visible) return std::nullopt;
    const double remaining = showing->rewardAt - _core->thread.Now();
    StandInScreen screen{"ad", "Sponsored", {}, {{"close", "Close"}}, {}, 0};
    if (remaining > 0) {
        // Rounds up, so 2.3 seconds left shows 3. The small subtraction keeps a rounding error
        // such as 3.0000001 from showing 4, and the next line keeps the last instant at 1 instead
        // of 0.
        const auto seconds = static_cast<long>(std::ceil(remaining - 1e-6));
        screen.countdown = seconds < 1 ? 1 : seconds;
        screen.lines.push_back("Reward in " + std::to_string(screen.countdown) + " s");
        screen.lineIds.push_back("reward-in");
    } else {
        screen.lines.push_back("Reward earned");
        screen.lineIds.push_back("reward-earned");
    }
    return screen;
}

void LocalMobileAds::Press(const std::string& buttonId) {
    if (buttonId != "close") return;
    std::shared_ptr<Showing> showing;
    {
        std::lock_guard lock(_core->mutex);
        if (!_core->showing || !_core->showing->visible) return;
        // Moving the pointer out frees the screen at once, so a second tap finds nothing and
        // another ad can be shown even before OnAdClosed is raised.
        showing = std::move(_core->showing);
        showing->closed = true;
        // Taken at the tap and not in the job, so a worker running late cannot turn an early close
        // into an earned reward.
        showing->closedAt = _core->thread.Now();
    }
    Core* core = _core.get();
    core->thread.PostAfter(0, [showing, core] { showing->ad->FinishClose(*core, *showing); });
}

bool LocalMobileAds::Busy() const {
    if (_core->thread.HasPendingJobs()) return true;
    std::lock_guard lock(_core->mutex);
    // Covers a countdown that has no job waiting, as in late-reward mode. An ad whose countdown is
    // over and that only waits for its close tap does not count as busy.
    return _core->showing && _core->showing->rewardAt > _core->thread.Now();
}

}  // namespace sdk::ads
