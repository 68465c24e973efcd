// The local stand-in for the analytics service: events appended as JSON lines to analytics.jsonl.
#pragma once

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/Analytics.h"
#include "sdk/common/Clock.h"
#include "sdk/common/ServiceThread.h"
#include "sdk/common/StandInScreen.h"

namespace sdk::analytics {

// How the dependency check ends; chosen on the command line with --analytics=MODE.
enum class AnalyticsMode {
    Normal,       // "normal": the check reports Available
    Unavailable,  // "unavailable": the check reports UnavailableOther; events are still written
};

std::optional<AnalyticsMode> ParseAnalyticsMode(std::string_view value);
inline constexpr std::string_view kAnalyticsModeValues = "normal, unavailable";

struct LocalAnalyticsOptions {
    AnalyticsMode mode = AnalyticsMode::Normal;
    double checkSeconds = 0.3;  // from CheckAndFixDependenciesAsync to its continuation
    // Told once, on the worker thread, when the events file cannot be written; standard error by default.
    std::function<void(const std::string& message)> onError;
    Pacing pacing = Pacing::RealTime;  // Inline in the game's runs of fixed frames
};

// Each event becomes one line {"time":SECONDS,"name":NAME,"params":{NAME:VALUE,...}} in
// DATA/analytics.jsonl, time being the clock at LogEvent. Lines are written and flushed on the worker.
// If the file cannot be opened or written, the error is told once and later events are dropped.
class LocalAnalytics : public IAnalytics, public StandIn {
public:
    LocalAnalytics(const engine::Clock& clock, const std::filesystem::path& dataDir,
                   LocalAnalyticsOptions options = {});
    // Writes the events logged so far before the worker stops.
    ~LocalAnalytics() override { _thread.Settle(); }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void TouchDefaultApp() override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& params) override;

    void Settle() override { _thread.Settle(); }
    bool Busy() const override { return _thread.HasPendingJobs(); }

    int DefaultAppReads() const { return _defaultAppReads.load(); }

private:
    void WriteLine(const std::string& line);  // worker only
    void Fail(const std::string& what);       // worker only

    const LocalAnalyticsOptions _options;
    const std::filesystem::path _path;
    std::atomic<int> _defaultAppReads{0};
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> _file;  // worker only; opened at the first event
    bool _failed = false;                          // worker only; set once the file has failed
    ServiceThread _thread;                         // last member: joined before the file closes
};

}  // namespace sdk::analytics
