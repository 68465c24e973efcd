// The mode choice on the start menu and the screens of the other modes: the setup (board size, card set,
// strength), the game with its pause, and its end panel. Levels stays the flow controller's: Play starts it.
#pragma once

#include <vector>

#include "core/ChosenMode.h"
#include "core/MemoryGameController.h"
#include "core/Records.h"
#include "core/modes/CardSet.h"
#include "core/modes/Daily.h"
#include "core/modes/ModeBoard.h"
#include "core/modes/ModeSettings.h"
#include "core/ports/GameTexts.h"
#include "core/ports/Panel.h"
#include "core/ports/SoundEffects.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"

class ModesController : public ChosenMode {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_game", &ModesController::_game)
            .Field("_board", &ModesController::_board)
            .Field("_menu", &ModesController::_menu)
            .Field("_setup", &ModesController::_setup)
            .Field("_play", &ModesController::_play)
            .Field("_end", &ModesController::_end)
            .Field("_modeLabel", &ModesController::_modeLabel)
            .Field("_modeHint", &ModesController::_modeHint)
            .Field("_setupTitle", &ModesController::_setupTitle)
            .Field("_cardsLabel", &ModesController::_cardsLabel)
            .Field("_setLabel", &ModesController::_setLabel)
            .Field("_setIcon", &ModesController::_setIcon)
            .Field("_strength", &ModesController::_strength)
            .Field("_strengthLabel", &ModesController::_strengthLabel)
            .Field("_endLabel", &ModesController::_endLabel)
            .Field("_pausePanel", &ModesController::_pausePanel)
            .Field("_leaveQuestion", &ModesController::_leaveQuestion)
            .Field("_again", &ModesController::_again)
            .Field("_share", &ModesController::_share)
            .Field("_restart", &ModesController::_restart)
            .Field("_leaveTitle", &ModesController::_leaveTitle)
            .Field("_dailyLabel", &ModesController::_dailyLabel);
        t.State("mode", [](const ModesController& c) { return engine::Json(static_cast<int>(c._mode)); })
            .State("choice",
                   [](const ModesController& c) {
                       return engine::Json{
                           {"cards", c._choice.cards}, {"set", c._choice.set}, {"strength", c._choice.strength}};
                   })
            .State("sets",
                   [](const ModesController& c) {
                       engine::Json files = engine::Json::array();
                       for (const CardSet& set : c._sets) files.push_back(set.file);
                       return files;
                   })
            .State("result", [](const ModesController& c) { return engine::Json(c._result); })
            .State("paused", [](const ModesController& c) { return engine::Json(c._paused); })
            .State("daily",
                   [](const ModesController& c) {
                       if (!c._daily) return engine::Json(nullptr);
                       return engine::Json{{"date", daily::DateText(c._today)},
                                           {"shareText", c.DailyShareText()},
                                           {"shared", c._shared}};
                   })
            .State("endPanelPending", [](const ModesController& c) { return engine::Json(bool(c._pendingEnd)); });
        t.Operation("NextMode", &ModesController::NextMode)
            .Operation("Play", &ModesController::Play)
            .Operation("LessCards", &ModesController::LessCards)
            .Operation("MoreCards", &ModesController::MoreCards)
            .Operation("NextSet", &ModesController::NextSet)
            .Operation("NextStrength", &ModesController::NextStrength)
            .Operation("StartMode", &ModesController::StartMode)
            .Operation("PlayAgain", &ModesController::PlayAgain)
            .Operation("BackToMenu", &ModesController::BackToMenu)
            .Operation("Pause", &ModesController::Pause)
            .Operation("Continue", &ModesController::Continue)
            .Operation("Restart", &ModesController::Restart)
            .Operation("AskToLeave", &ModesController::AskToLeave)
            .Operation("Leave", &ModesController::Leave)
            .Operation("Stay", &ModesController::Stay)
            .Operation("ShowLabels", &ModesController::ShowLabels)
            .Operation("Daily", &ModesController::Daily)
            .Operation("Share", &ModesController::Share);
    }

    void NextMode();   // the menu's mode button: the next mode, stored
    void Play();       // Levels: the flow controller's game; another mode: its setup screen
    void LessCards();  // two cards fewer, at least 6
    void MoreCards();  // two cards more, at most 36
    void NextSet();
    void NextStrength();
    void StartMode();   // deals the mode's game with the choice, stored
    void PlayAgain();   // from the end panel: the same game afresh
    void BackToMenu();  // from the end panel: the start menu
    // The game's pause, as the levels game's: one entry point for the Pause button, Escape and the app going
    // away. Only while a mode's game runs (not in the second before its end panel); a second call does nothing.
    void Pause();
    void Continue();    // closes the pause; the focus goes back to the card it was on
    void Restart();     // from the pause: the same game afresh
    void AskToLeave();  // the pause's Menu: "Leave this game?" first
    void Leave();       // its Yes: the game is dropped and the start menu shows
    void Stay();        // its No (or Escape): back to the pause
    bool IsPaused() const { return _paused; }
    void ShowLabels();  // every label of the mode screens, in the current language
    // The menu's Daily button: today's deal, or the result of today's game when it was played.
    void Daily();
    // The end panel's Share of a day's result: the share sheet or the clipboard, and a line saying which.
    void Share();
    // The text a day's result is shared as: the date, the moves and the stars, in the current language.
    std::string DailyShareText() const;

    GameMode Mode() const { return _mode; }
    const std::vector<CardSet>& Sets() const { return _sets; }  // the card sets offered, in their order
    bool PlaysLevels() const override { return _mode == GameMode::Levels; }
    bool PlaysDaily() const { return _daily; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Text(ChaveTextos chave) const;
    void Show(engine::GameObject* screen);
    void SaveChoice();
    void OnFinished();
    void OnAppAway(bool away);
    void ShowEnd();
    void ShowDailyEnd();  // the day's result, the streak and Share
    void ClosePause();
    bool GameRunning() const;
    void LeaveGame();  // counts a game left after a move as played

    engine::Ref<MemoryGameController> _game;
    engine::Ref<ModeBoard> _board;
    engine::Ref<engine::GameObject> _menu, _setup, _play, _end;
    engine::Ref<engine::Text> _modeLabel, _modeHint, _setupTitle, _cardsLabel, _setLabel, _strengthLabel, _endLabel;
    engine::Ref<engine::Image> _setIcon;
    engine::Ref<engine::GameObject> _strength;  // the strength button, shown against the computer only
    std::vector<CardSet> _sets;
    GameMode _mode = GameMode::Levels;
    ModeChoice _choice;
    std::string _result;                             // the end panel's text
    engine::Ref<Panel> _pausePanel;                  // Continue, Restart and Menu over the game
    engine::Ref<engine::GameObject> _leaveQuestion;  // "Leave this game?" over the pause's buttons
    bool _paused = false;
    engine::Ref<engine::GameObject> _focusBeforePause;  // the card (or button) the focus was on
    engine::DelayedCallId _pendingEnd;                  // the end panel, one second after the last pair
    records::Game _record;                              // the game in progress, for the games played and won
    engine::Ref<engine::GameObject> _again, _share;     // the end panel's Play Again, or the day's Share
    engine::Ref<engine::GameObject> _restart;           // the pause's Restart, which the day's one deal has not
    engine::Ref<engine::Text> _leaveTitle;              // the pause's leave question
    // The pause's buttons in Restart's row (Continue, Menu) and where the scene puts them.
    std::vector<std::pair<engine::Ref<engine::GameObject>, float>> _besideRestart;
    engine::Ref<engine::Text> _dailyLabel;      // the menu's Daily, with a tick once today is played
    bool _daily = false;                        // the game or result on screen is the day's
    engine::Date _today;                        // its date
    std::optional<daily::Result> _dailyResult;  // its result once it ended
    std::string _shared;                        // how its last share went
};
