// The dependency check and its continuation, which runs on the SDK's worker thread.
#include "services/FirebaseInitialize.h"

#include <string>

#include "engine/Log.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

void FirebaseInitialize::Start() {
    sdk::analytics::IAnalytics* analytics = sdk::CurrentServices().analytics;
    if (!analytics) return;
    // The continuation touches only the log and the SDK, which outlives the game: no state of the game.
    analytics->CheckAndFixDependenciesAsync([analytics](sdk::analytics::DependencyStatus status) {
        if (status == sdk::analytics::DependencyStatus::Available) {
            analytics->TouchDefaultApp();
            engine::Log::Info("Firebase inicializado");
        } else {
            engine::Log::Error("Could not resolve all Firebase dependencies: " +
                               std::string(sdk::analytics::DependencyStatusName(status)));
        }
    });
}
