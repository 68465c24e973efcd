// The mode choice on the start menu and the screens of the other modes: the setup (board size, card set,
// strength), the game and its end panel. Levels stays the flow controller's: Play starts it as before.
#pragma once

#include <vector>

#include "core/ChosenMode.h"
#include "core/MemoryGameController.h"
#include "core/modes/CardSet.h"
#include "core/modes/ModeBoard.h"
#include "core/modes/ModeSettings.h"
#include "core/ports/GameTexts.h"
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
            .Field("_setupTitle", &ModesController::_setupTitle)
            .Field("_cardsLabel", &ModesController::_cardsLabel)
            .Field("_setLabel", &ModesController::_setLabel)
            .Field("_setIcon", &ModesController::_setIcon)
            .Field("_strength", &ModesController::_strength)
            .Field("_strengthLabel", &ModesController::_strengthLabel)
            .Field("_endLabel", &ModesController::_endLabel);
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
            .State("result", [](const ModesController& c) { return engine::Json(c._result); });
        t.Operation("NextMode", &ModesController::NextMode)
            .Operation("Play", &ModesController::Play)
            .Operation("LessCards", &ModesController::LessCards)
            .Operation("MoreCards", &ModesController::MoreCards)
            .Operation("NextSet", &ModesController::NextSet)
            .Operation("NextStrength", &ModesController::NextStrength)
            .Operation("StartMode", &ModesController::StartMode)
            .Operation("PlayAgain", &ModesController::PlayAgain)
            .Operation("BackToMenu", &ModesController::BackToMenu)
            .Operation("ShowLabels", &ModesController::ShowLabels);
    }

    void NextMode();   // the menu's mode button: the next mode, stored
    void Play();       // Levels: the flow controller's game; another mode: its setup screen
    void LessCards();  // two cards fewer, at least 6
    void MoreCards();  // two cards more, at most 36
    void NextSet();
    void NextStrength();
    void StartMode();  // deals the mode's game with the choice, stored
    void PlayAgain();  // from the end panel: the same game afresh
    void BackToMenu();
    void ShowLabels();  // every label of the mode screens, in the current language

    GameMode Mode() const { return _mode; }
    bool PlaysLevels() const override { return _mode == GameMode::Levels; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Text(ChaveTextos chave) const;
    void Show(engine::GameObject* screen);
    void SaveChoice();
    void OnFinished();

    engine::Ref<MemoryGameController> _game;
    engine::Ref<ModeBoard> _board;
    engine::Ref<engine::GameObject> _menu, _setup, _play, _end;
    engine::Ref<engine::Text> _modeLabel, _setupTitle, _cardsLabel, _setLabel, _strengthLabel, _endLabel;
    engine::Ref<engine::Image> _setIcon;
    engine::Ref<engine::GameObject> _strength;  // the strength button, shown against the computer only
    std::vector<CardSet> _sets;
    GameMode _mode = GameMode::Levels;
    ModeChoice _choice;
    std::string _result;  // the end panel's text
};
