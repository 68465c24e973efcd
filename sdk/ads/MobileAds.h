// The mobile ads service as the game sees it: initialization and rewarded ads with their six events.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sdk::ads {

class IRewardedAd;

struct InitializationStatus {
    bool ready = true;  // false when the service could not start; ads then fail to load
};

// A default request: no targeting, no extras.
struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return {}; }
    };
};

struct AdError {
    int code = 0;
    std::string message;  // e.g. "No fill"
};

// Arguments of the loaded, opening and closed events.
struct AdEventArgs {};

// Arguments of the failed-to-load and failed-to-show events.
struct AdErrorEventArgs {
    AdError error;
};

// The reward item of the user-earned-reward event.
struct Reward {
    std::string type;
    double amount = 0;
};

// One event of an ad. Handlers are added from the main thread before LoadAd; the service raises the
// event on its worker thread, calling every handler in the order added with the ad as sender.
// Any thread may add, remove or raise; a handler may add or remove handlers while it runs.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(IRewardedAd& sender, const Args& args)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        std::lock_guard lock(_mutex);
        _handlers.emplace_back(++_lastToken, std::move(handler));
        return _lastToken;
    }

    void Remove(Token token) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [&](const auto& entry) { return entry.first == token; });
    }

    // Handlers run outside the event's lock, on the calling thread.
    void Raise(IRewardedAd& sender, const Args& args) const {
        std::vector<std::pair<Token, Handler>> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _handlers;
        }
        for (auto& entry : handlers) entry.second(sender, args);
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Token, Handler>> _handlers;
    Token _lastToken = 0;
};

// A rewarded ad for one ad unit: load it, wait for loaded, show it once.
// The service keeps an ad alive while it is loading or on screen, so its events still arrive after the
// game has dropped its last reference (the game swaps in a fresh ad at the end of a showing).
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdErrorEventArgs> OnAdFailedToLoad;
    AdEvent<AdEventArgs> OnAdOpening;  // the ad now covers the game
    AdEvent<AdErrorEventArgs> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<AdEventArgs> OnAdClosed;

    // Main thread. Starts loading; the outcome arrives as loaded or failed to load.
    virtual void LoadAd(const AdRequest& request) = 0;

    // True once loaded has been reported, and false again from the moment Show is called. Any thread.
    virtual bool IsLoaded() const = 0;

    // Main thread. Shows the loaded ad (opening, user earned reward, closed) or reports failed to show.
    // An ad is shown at most once; a fresh one comes from IMobileAds::CreateRewardedAd.
    virtual void Show() = 0;
};

class IMobileAds {
public:
    virtual ~IMobileAds() = default;

    // Main thread. `onComplete` is called once, on a worker thread, when the service has started.
    // Ads may be created and loaded before that.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;

    // Main thread. A new, unloaded ad for the ad unit.
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace sdk::ads
