// The single point through which the game logs analytics events: the catalogue of event names and values,
// and LogFirebaseEvent, which writes a log line and hands the event to the analytics SDK.
#pragma once

#include <string>

#include "core/ports/GameAnalytics.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

// The flow controller takes GetInstance() before its first frame and logs won and lost levels and earned
// extra moves; the rating prompt reads GetInstance() each time it logs. Callers pass these fields as the
// arguments of LogFirebaseEvent.
class FirebaseController : public GameAnalytics {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("eventoCompletouFase", &FirebaseController::eventoCompletouFase)
            .Field("eventoAssistiuReward", &FirebaseController::eventoAssistiuReward)
            .Field("eventoGameOver", &FirebaseController::eventoGameOver)
            .Field("eventoAvaliacao", &FirebaseController::eventoAvaliacao)
            .Field("paramFase", &FirebaseController::paramFase)
            .Field("paramMaisJogadas", &FirebaseController::paramMaisJogadas)
            .Field("paramAvaliacao", &FirebaseController::paramAvaliacao);
    }

    // The analytics component the flow controller reports to, as this type.
    static FirebaseController* GetInstance() { return dynamic_cast<FirebaseController*>(GameAnalytics::GetInstance()); }

    // Writes "Log Firebase Event: <chave>  - parametro: <parametro>" to the log, then logs the event `chave`
    // with the one parameter "type" = `parametro` on the analytics SDK, if the run has one. Nothing is
    // checked or changed in either text.
    void LogFirebaseEvent(const std::string& chave, const std::string& parametro);

    // The flow's events: `eventoCompletouFase` or `eventoGameOver` with `paramFase` and the level number in
    // digits, `eventoAssistiuReward` with `paramMaisJogadas`.
    void LevelCompleted(int level) override;
    void LevelLost(int level) override;
    void ExtraMovesEarned() override;

    std::string eventoCompletouFase = "fase_concluida";  // a level was completed
    std::string eventoAssistiuReward = "ad_reward";      // extra moves earned by watching a rewarded ad
    std::string eventoGameOver = "game_over";            // a level was lost
    std::string eventoAvaliacao = "avaliar_jogo";        // the store's rating flow was launched
    std::string paramFase = "fase_";                // the level events' value: this, then the level number in digits
    std::string paramMaisJogadas = "mais_jogadas";  // the extra-moves event's value
    std::string paramAvaliacao = "avaliou";         // the rating event's value
};
