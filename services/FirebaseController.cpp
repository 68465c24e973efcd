// Logging an analytics event: the log line first, then the SDK.
#include "services/FirebaseController.h"

#include "engine/Log.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

// Turns game outcomes into analytics events: each override picks a name and value from the
// component's fields and passes them to LogFirebaseEvent. The log line is written even when the
// run has no analytics service; only the SDK call is skipped.
void FirebaseController::LogFirebaseEvent(const std::string& chave, const std::string& parametro) {
    engine::Log::Info("Log Firebase Event: " + chave + "  - parametro: " + parametro);
    if (sdk::analytics::IAnalytics* analytics = sdk::CurrentServices().analytics)
        analytics->LogEvent(chave, {{"type", parametro}});
}

// With the default fields, level 12 sends "fase_concluida" with "type" = "fase_12"; a loss carries
// the same value, so only the event name tells them apart.
void FirebaseController::LevelCompleted(int level) {
    LogFirebaseEvent(eventoCompletouFase, paramFase + std::to_string(level));
}

void FirebaseController::LevelLost(int level) { LogFirebaseEvent(eventoGameOver, paramFase + std::to_string(level)); }

void FirebaseController::ExtraMovesEarned() { LogFirebaseEvent(eventoAssistiuReward, paramMaisJogadas); }
