// The analytics stand-in: the timed dependency check and the JSON-lines event file.
#include "sdk/analytics/LocalAnalytics.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

namespace sdk::analytics {

// Answers the dependency check and writes the event log through one job queue. LogEvent builds the
// whole JSON line on the calling thread, then posts a job that appends it to the file. The file
// handle and the failed flag are touched only inside those jobs, which run one at a time, so
// neither needs a lock. After the first failure the queued jobs still run but write nothing.
std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

std::optional<AnalyticsMode> ParseAnalyticsMode(std::string_view value) {
    if (value == "normal") return AnalyticsMode::Normal;
    if (value == "unavailable") return AnalyticsMode::Unavailable;
    return std::nullopt;
}

LocalAnalytics::LocalAnalytics(const engine::Clock& clock, const std::filesystem::path& dataDir,
                               LocalAnalyticsOptions options)
    : _options(std::move(options)), _path(dataDir / "analytics.jsonl"), _thread(clock, _options.pacing) {}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // An empty continuation posts no job, so nothing is pending for it. Otherwise, with the
    // default 0.3 s, a check made at clock time 2.0 comes due at 2.3.
    if (!continuation) return;
    const DependencyStatus status =
        _options.mode == AnalyticsMode::Normal ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    _thread.PostAfter(_options.checkSeconds,
                      [continuation = std::move(continuation), status] { continuation(status); });
}

void LocalAnalytics::TouchDefaultApp() { ++_defaultAppReads; }

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    // Read once, and used both as the stamp in the line and as the job's due time. Lines with
    // equal times keep the order in which they were posted.
    const double time = _thread.Now();
    nlohmann::ordered_json line;
    line["time"] = time;
    line["name"] = name;
    // Set before the loop so that an event without parameters still carries "params":{}. If a name
    // occurs twice, the later value replaces the earlier one.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& param : params) line["params"][param.name] = param.value;
    // Text that is not valid UTF-8 is written with replacement characters rather than refused.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    _thread.Post(time, [this, text = std::move(text)] { WriteLine(text); });
}

void LocalAnalytics::WriteLine(const std::string& line) {
    if (_failed) return;
    if (!_file) {
        std::error_code ignored;
        // The error can be ignored here: if the directory is still missing, opening the file fails
        // and that is reported.
        std::filesystem::create_directories(_path.parent_path(), ignored);
        _file.reset(std::fopen(_path.c_str(), "ab"));
        if (!_file) {
            Fail("cannot open for appending: " + std::generic_category().message(errno));
            return;
        }
    }
    // Flushing after each line hands it to the system at once and brings a write error to light at
    // the event that hit it.
    if (std::fputs(line.c_str(), _file.get()) < 0 || std::fflush(_file.get()) != 0) {
        Fail("cannot write: " + std::generic_category().message(errno));
    }
}

void LocalAnalytics::Fail(const std::string& what) {
    _failed = true;
    _file.reset();
    const std::string message = "Analytics events file " + _path.string() + " " + what + "; events are not recorded";
    if (_options.onError) {
        _options.onError(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

}  // namespace sdk::analytics
