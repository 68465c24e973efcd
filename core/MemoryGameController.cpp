// The game flow controller.
#include "core/MemoryGameController.h"

#include "core/Spoken.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
constexpr double kEndPanelDelay = 1.0;  // seconds from the end of a game to its panel and sound
constexpr int kExtraMovesPerAd = 3;
}  // namespace

void MemoryGameController::Awake() {
    if (!_timer) _timer = gameObject()->AddComponent<Timer>();
}

void MemoryGameController::Start() {
    _firebase = GameAnalytics::GetInstance();
    _audio = SoundEffects::GetInstance();
    // Only 1 and 2 are languages; anything else stored reads as no language chosen yet.
    idioma = IdiomaGuardado(GetEngine().GetSettings());
    SetLogo();
}

void MemoryGameController::OnEnable() {
    GetEngine().AwayChanged.Add<&MemoryGameController::OnAppAway>(this);
    if (!_board) return;
    _board->CardsTurned.Add<&MemoryGameController::IncreaseTurnAmount>(this);
    _board->AllCardsMatched.Add<&MemoryGameController::ForceFinish>(this);
    _board->AllMovesUsed.Add<&MemoryGameController::ForceFinish>(this);
    _board->DecidingComparisonChanged.Add<&MemoryGameController::RelayDecidingComparison>(this);
}

void MemoryGameController::OnDisable() {
    GetEngine().AwayChanged.Remove<&MemoryGameController::OnAppAway>(this);
    if (!_board) return;
    _board->CardsTurned.Remove<&MemoryGameController::IncreaseTurnAmount>(this);
    _board->AllCardsMatched.Remove<&MemoryGameController::ForceFinish>(this);
    _board->AllMovesUsed.Remove<&MemoryGameController::ForceFinish>(this);
    _board->DecidingComparisonChanged.Remove<&MemoryGameController::RelayDecidingComparison>(this);
}

TimeSpan MemoryGameController::Time() const { return _timer ? _timer->TimePassed() : TimeSpan{}; }

void MemoryGameController::IniciarJogo() {
    if (_panelMenuInicial) _panelMenuInicial->SetActive(false);
    if (_panelGameplay) _panelGameplay->SetActive(true);
    StartGame(_levelSettings ? _levelSettings->GetCurrentLevelSettings() : nullptr);
}

// A new game or the way back to the menu leaves no panel of the old game: not the end panel due within the
// second after its end, not the pause panel of a game that ended while paused, not the end panel whose button
// started the new game.
void MemoryGameController::CloseOldPanels() {
    if (_pendingPanel) {
        CancelInvoke(_pendingPanel);
        _pendingPanel = {};
    }
    ShowRestartQuestion(false);
    if (_isPaused && _panelPause) _panelPause->FecharPanel();
    if (Panel* panel = EndPanel(_endPanelOpen)) panel->FecharPanel();
    _endPanelOpen = EndPanelKind::None;
}

void MemoryGameController::StartGame(MemoryGameSettings* settings) {
    CloseOldPanels();
    _record.Left(GetEngine().GetSettings(), _amountOfTurns);  // a restart leaves the game before
    _record.Begin(records::RecordedMode::Levels);
    _settings = settings;
    if (_board) {
        _board->_levelSettings = _levelSettings;
        _board->SetMoves(_settings ? _settings->NumberOfMoves() : 0);
    }
    if (_levelSettings && _tmpLevel) _tmpLevel->SetText("LEVEL " + std::to_string(_levelSettings->GetCurrentLevel()));
    _amountOfTurns = 0;
    _isPaused = false;
    _isGameActive = true;
    if (_levelSettings) _levelSettings->SetConcluido(false);
    if (_timer) _timer->Begin();
    if (_board && _settings) _board->SetupGame(_settings);
    if (Started.HasHandlers()) Started.Raise();
}

// Only during a game, and not while the comparison that may end it waits: the pause panel would open under the
// end panel, or in the second before it, and stay open over the next game.
void MemoryGameController::Pause() {
    if (!_isGameActive || DecidingComparison()) return;
    ShowRestartQuestion(false);
    if (_panelPause) {
        _panelPause->gameObject()->SetActive(true);
        _panelPause->AbrirPanel();
    }
    _isPaused = true;
    if (_timer) _timer->Pause();
    if (Paused.HasHandlers()) Paused.Raise(true);
}

// Only a game in play: a game already paused keeps its pause, and one whose end panel is due or open is over.
void MemoryGameController::OnAppAway(bool away) {
    if (away && _isGameActive && !_isPaused && !_pendingPanel && _endPanelOpen == EndPanelKind::None) Pause();
}

void MemoryGameController::Continue() {
    if (_panelPause) _panelPause->FecharPanel();
    _isPaused = false;
    // A game that ended while paused (its last pair compared after the tap on Pause) keeps its clock stopped.
    if (_timer && _isGameActive) _timer->Resume();
    if (Paused.HasHandlers()) Paused.Raise(false);
}

void MemoryGameController::Restart() {
    if (_isPaused) Continue();
    StartGame(_settings);
}

void MemoryGameController::ShowRestartQuestion(bool shown) {
    if (_perguntaReiniciar) _perguntaReiniciar->SetActive(shown);
}

void MemoryGameController::PerguntarReiniciar() {
    if (_isPaused) ShowRestartQuestion(true);
}

void MemoryGameController::NaoReiniciar() { ShowRestartQuestion(false); }

// Only from the pause panel (which stays open over a game that ended while paused, so its pending end panel is
// cancelled here).
void MemoryGameController::VoltarAoMenu() {
    if (!_isPaused) return;
    CloseOldPanels();
    _record.Left(GetEngine().GetSettings(), _amountOfTurns);
    _isPaused = false;
    _isGameActive = false;
    if (_timer) {
        _timer->Begin();
        _timer->Stop();
    }
    if (_panelGameplay) _panelGameplay->SetActive(false);
    if (_panelMenuInicial) _panelMenuInicial->SetActive(true);
    if (Paused.HasHandlers()) Paused.Raise(false);
}

void MemoryGameController::Stop() {
    _isGameActive = false;
    if (_timer) _timer->Stop();
}

void MemoryGameController::ForceFinish() {
    if (_timer) _timer->Stop();
    _isGameActive = false;
    if (_pendingPanel) CancelInvoke(_pendingPanel);
    _pendingPanel = Invoke(kEndPanelDelay, [this] { MostrarPainelFinal(); });

    const int level = _levelSettings ? _levelSettings->GetCurrentLevel() : 0;
    const bool won = _levelSettings && _levelSettings->GetConcluido();
    _record.Ended(GetEngine().GetSettings(), won);
    if (_firebase) {
        if (won && (level <= 5 || level % 10 == 0))
            _firebase->LevelCompleted(level);
        else if (!won)
            _firebase->LevelLost(level);
    }
    if (Finish.HasHandlers()) Finish.Raise(MemoryGameResults(Time(), _amountOfTurns));
    if (Ended.HasHandlers()) Ended.Raise();
}

void MemoryGameController::MostrarPainelFinal() {
    _pendingPanel = {};
    if (_levelSettings && _levelSettings->GetConcluido()) {
        if (_audio) _audio->PlayWinAudioClip();
        _endPanelOpen = EndPanelKind::Victory;
    } else {
        if (_audio) _audio->PlayLoseClip();
        _endPanelOpen = EndPanelKind::Defeat;
        Announce(GetEngine(), Say(GetEngine(), Fala::Derrota));
    }
    if (Panel* panel = EndPanel(_endPanelOpen)) {
        panel->gameObject()->SetActive(true);
        panel->AbrirPanel();
    }
    // A win's results are shown and its stars stored with its panel: a game left for the menu in the second
    // before stores nothing.
    if (_endPanelOpen == EndPanelKind::Victory && _resultados && _levelSettings)
        _resultados->Mostrar(_levelSettings->GetCurrentLevel(), _amountOfTurns, _levelSettings->GetNumberOfMoves(),
                             _settings ? _settings->NumberOfMoves() : 0, Time());
}

Panel* MemoryGameController::EndPanel(EndPanelKind kind) const {
    switch (kind) {
        case EndPanelKind::Victory: return _panelVitoria.Get();
        case EndPanelKind::Defeat: return _panelDerrota.Get();
        case EndPanelKind::None: break;
    }
    return nullptr;
}

// The buttons of an end panel act once per opening: a second tap on Next would skip a level. The game they
// start closes the panel.
void MemoryGameController::JogarNovamente() {
    if (_endPanelOpen != EndPanelKind::Defeat) return;
    IniciarJogo();
}

void MemoryGameController::ProximoNivel() {
    if (_endPanelOpen != EndPanelKind::Victory) return;
    if (_levelSettings) _levelSettings->SetNewLevel();
    IniciarJogo();
}

void MemoryGameController::TrocarIdioma() {
    int next = static_cast<int>(idioma) + 1;
    if (next >= static_cast<int>(Idiomas::_chaveFinal)) next = static_cast<int>(Idiomas::INGLES);
    idioma = static_cast<Idiomas>(next);
    GameTexts::Switch(GetEngine(), idioma);
    SetLogo();
}

void MemoryGameController::GanharMaisJogadas() {
    if (_board) _board->AddMoves(kExtraMovesPerAd);
    if (_pulsoJogadas) _pulsoJogadas->MostrarGanho("+" + std::to_string(kExtraMovesPerAd));
    if (_firebase) _firebase->ExtraMovesEarned();
}

void MemoryGameController::IncreaseTurnAmount() { ++_amountOfTurns; }

void MemoryGameController::RelayDecidingComparison() {
    if (DecidingComparisonChanged.HasHandlers()) DecidingComparisonChanged.Raise();
}

// The logo of the current language; a value with no logo (or no logo image) shows nothing new.
void MemoryGameController::SetLogo() {
    const int index = static_cast<int>(idioma);
    if (!_imgLogo) return;
    if (index < 0 || index >= static_cast<int>(_spritesLogo.size())) {
        engine::Log::Info("No logo for language " + std::to_string(index));
        return;
    }
    _imgLogo->SetOverrideSprite(_spritesLogo[index]);
}
