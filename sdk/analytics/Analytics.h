// The hosted analytics service as the game sees it: a dependency check, the default app, logged events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::analytics {

// Outcome of the dependency check; only Available means the service can be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The service's own name of a status, e.g. "UnavailableOther"; "Unknown" for a value outside the enum.
std::string_view DependencyStatusName(DependencyStatus status);

struct Parameter {
    std::string name;
    std::string value;  // UTF-8
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Main thread; returns at once. `continuation` is called once, on a worker thread, with the status.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;

    // Reads the default app object, which creates it; called after a check reported Available. Any thread.
    virtual void TouchDefaultApp() = 0;

    // Main thread; returns at once, with no result. Events logged before the check completes count too.
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& params) = 0;
};

}  // namespace sdk::analytics
