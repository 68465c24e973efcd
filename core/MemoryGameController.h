// The game flow: from the start menu to a game on the current level, pause and resume, the end of a game with
// its panel one second later, the next level or a replay, the language switch and the extra moves of an ad.
#pragma once

#include <vector>

#include "core/LevelSettings.h"
#include "core/MemoryGameBoard.h"
#include "core/MemoryGameResults.h"
#include "core/MemoryGameSettings.h"
#include "core/PainelResultados.h"
#include "core/Records.h"
#include "core/Timer.h"
#include "core/ports/ExtraMovesSink.h"
#include "core/ports/GameAnalytics.h"
#include "core/ports/GameTexts.h"
#include "core/ports/MoveSigns.h"
#include "core/ports/Panel.h"
#include "core/ports/SoundEffects.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"

// Buttons of the game scene call IniciarJogo, Pause, Continue, PerguntarReiniciar, Restart, NaoReiniciar,
// VoltarAoMenu, Stop, TrocarIdioma, JogarNovamente and ProximoNivel; the board's events call IncreaseTurnAmount and
// ForceFinish; the rewarded ads call GanharMaisJogadas.
class MemoryGameController : public ExtraMovesSink {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_board", &MemoryGameController::_board)
            .Field("_timer", &MemoryGameController::_timer)
            .Field("_panelMenuInicial", &MemoryGameController::_panelMenuInicial)
            .Field("_panelGameplay", &MemoryGameController::_panelGameplay)
            .Field("_panelPause", &MemoryGameController::_panelPause)
            .Field("_perguntaReiniciar", &MemoryGameController::_perguntaReiniciar)
            .Field("_panelVitoria", &MemoryGameController::_panelVitoria)
            .Field("_panelDerrota", &MemoryGameController::_panelDerrota)
            .Field("_imgLogo", &MemoryGameController::_imgLogo)
            .Field("_spritesLogo", &MemoryGameController::_spritesLogo)
            .Field("_tmpLevel", &MemoryGameController::_tmpLevel)
            .Field("_levelSettings", &MemoryGameController::_levelSettings)
            .Field("_pulsoJogadas", &MemoryGameController::_pulsoJogadas)
            .Field("_resultados", &MemoryGameController::_resultados);
        t.State("_isPaused", &MemoryGameController::_isPaused)
            .State("_isGameActive", &MemoryGameController::_isGameActive)
            .State("idioma", [](const MemoryGameController& c) { return engine::Json(static_cast<int>(c.idioma)); })
            .State("_settings", &MemoryGameController::_settings)
            .State("_amountOfTurns", &MemoryGameController::_amountOfTurns)
            .State("time", [](const MemoryGameController& c) { return engine::Json(c.Time().count()); })
            .State("endPanelPending", [](const MemoryGameController& c) { return engine::Json(bool(c._pendingPanel)); })
            .State("endPanelOpen", [](const MemoryGameController& c) {
                constexpr const char* names[] = {"none", "victory", "defeat"};
                return engine::Json(names[static_cast<int>(c._endPanelOpen)]);
            });
        t.Operation("IniciarJogo", &MemoryGameController::IniciarJogo)
            .Operation("Pause", &MemoryGameController::Pause)
            .Operation("Continue", &MemoryGameController::Continue)
            .Operation("Restart", &MemoryGameController::Restart)
            .Operation("PerguntarReiniciar", &MemoryGameController::PerguntarReiniciar)
            .Operation("NaoReiniciar", &MemoryGameController::NaoReiniciar)
            .Operation("VoltarAoMenu", &MemoryGameController::VoltarAoMenu)
            .Operation("Stop", &MemoryGameController::Stop)
            .Operation("TrocarIdioma", &MemoryGameController::TrocarIdioma)
            .Operation("JogarNovamente", &MemoryGameController::JogarNovamente)
            .Operation("ProximoNivel", &MemoryGameController::ProximoNivel)
            .Operation("GanharMaisJogadas", &MemoryGameController::GanharMaisJogadas);
    }

    engine::Event<bool> Paused;               // true by Pause, false by Continue
    engine::Event<MemoryGameResults> Finish;  // when a game ends

    void IniciarJogo();
    void StartGame(MemoryGameSettings* settings);
    void Pause();
    void Continue();
    void Restart();
    // The pause panel's Restart: asks "Restart this level?" first; its Yes calls Restart, its No NaoReiniciar.
    void PerguntarReiniciar();
    void NaoReiniciar();
    // The pause panel's Menu: the game stops where it stands, its time discarded and nothing stored but the game
    // played (after a move), every panel closes (a pending end panel too) and the start menu shows.
    void VoltarAoMenu();
    void Stop();
    void ForceFinish();  // despite its name, the end of every game, won or lost: the board's two end events
    void TrocarIdioma();
    void JogarNovamente();
    void ProximoNivel();
    void GanharMaisJogadas() override;

    bool IsPaused() const { return _isPaused; }
    bool IsGameActive() const { return _isGameActive; }
    bool TakesExtraMoves() const override { return _isGameActive && !DecidingComparison(); }
    TimeSpan Time() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MostrarPainelFinal();
    // The player left the app (away) or came back: a running game pauses as if Pause had been tapped, and
    // stays paused on return.
    void OnAppAway(bool away);
    void IncreaseTurnAmount();
    // The board compares the last pair or spends the last move: the game may be over in a moment.
    bool DecidingComparison() const { return _board && _board->DecidingComparison(); }
    void RelayDecidingComparison();
    void SetLogo();
    void CloseOldPanels();
    void ShowRestartQuestion(bool shown);
    enum class EndPanelKind { None, Victory, Defeat };
    Panel* EndPanel(EndPanelKind kind) const;

    engine::Ref<MemoryGameBoard> _board;
    engine::Ref<Timer> _timer;  // added to this object when the scene wires none
    engine::Ref<engine::GameObject> _panelMenuInicial;
    engine::Ref<engine::GameObject> _panelGameplay;
    engine::Ref<Panel> _panelPause;
    engine::Ref<engine::GameObject> _perguntaReiniciar;  // the restart question over the pause panel's buttons
    engine::Ref<Panel> _panelVitoria;
    engine::Ref<Panel> _panelDerrota;
    engine::Ref<engine::Image> _imgLogo;
    std::vector<engine::Sprite*> _spritesLogo;  // one per language value: 0 none yet, 1 English, 2 Portuguese
    engine::Ref<engine::RichText> _tmpLevel;    // "LEVEL N"
    bool _isPaused = false;
    bool _isGameActive = false;
    engine::Ref<LevelSettings> _levelSettings;
    engine::Ref<PainelResultados> _resultados;  // the victory panel's results, shown as it opens
    engine::Ref<MoveSigns> _pulsoJogadas;       // shows "+3" rising when an ad pays; none: no sign
    Idiomas idioma = Idiomas::_chaveInicial;
    MemoryGameSettings* _settings = nullptr;  // the definition of the game in progress
    engine::Ref<GameAnalytics> _firebase;
    engine::Ref<SoundEffects> _audio;
    int _amountOfTurns = 0;
    records::Game _record;                            // the game in progress, for the games played and won
    engine::DelayedCallId _pendingPanel;              // the end panel due one second after the end of a game
    EndPanelKind _endPanelOpen = EndPanelKind::None;  // opened by the last end, its button not used yet
};
