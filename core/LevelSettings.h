// Level progression and the game in progress: the reached level and its definition (fixed up to level 18,
// drawn from a pool from 19 on, both kept in stored settings), the move budget with its label, the completion
// flag and two tuning values of the board.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/MemoryGameSettings.h"
#include "core/ports/MoveSigns.h"
#include "core/ports/ScreenFade.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"

// A list of level definitions in the game scene that needs at least `Minimum` entries. A scene file that
// gives fewer is refused when it loads, with an error naming the scene, the object and the list. An entry
// whose file is missing or not JSON stays in its place with no definition, with one error line naming the
// file: only the level that uses it cannot be played.
template <std::size_t Minimum>
class LevelDefinitionList : public std::vector<MemoryGameSettings*> {
public:
    using std::vector<MemoryGameSettings*>::vector;
    static constexpr std::size_t kMinimum = Minimum;
};

namespace engine {
template <std::size_t Minimum>
struct FieldCodec<LevelDefinitionList<Minimum>> {
    using Base = FieldCodec<std::vector<MemoryGameSettings*>>;
    static void Load(const Json& j, LevelDefinitionList<Minimum>& list, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list");
        list.assign(j.size(), nullptr);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (j[i].is_null()) continue;
            if (!j[i].is_string()) throw FieldError("entry " + std::to_string(i) + ": expected an asset path or null");
            try {
                list[i] = ctx.assets.Load<MemoryGameSettings>(j[i].get<std::string>());
            } catch (const AssetError& e) {
                if (ctx.report)
                    ctx.report("entry " + std::to_string(i) + ": " + e.what());
                else
                    Log::Error(std::string("[LevelSettings] ") + e.what() +
                               "; the level that uses it cannot be played");
            }
        }
        if (list.size() < Minimum)
            throw FieldError("needs at least " + std::to_string(Minimum) + " level definition" +
                             (Minimum == 1 ? "" : "s") + ", has " + std::to_string(list.size()));
    }
    static Json Dump(const LevelDefinitionList<Minimum>& list) { return Base::Dump(list); }
    static void Copy(const LevelDefinitionList<Minimum>& from, LevelDefinitionList<Minimum>& to,
                     const CopyContext& ctx) {
        Base::Copy(from, to, ctx);
    }
};
}  // namespace engine

// One in the game scene. The flow controller asks for the current definition at every game start and calls
// SetNewLevel from the victory panel; the board reads the tuning values, shows its move count on the label and
// sets the completion flag.
class LevelSettings : public engine::Component {
public:
    static constexpr int kLastFixedLevel = 18;  // levels 1 .. 18 use _levelList[level]

    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_tmpVersao", &LevelSettings::_tmpVersao)
            .Field("_transicao", &LevelSettings::_transicao)
            .State("_currentLevel", &LevelSettings::_currentLevel)
            .State("_currentSettings", &LevelSettings::_currentSettings)
            .Field("_levelList", &LevelSettings::_levelList)
            .Field("_levelRandom", &LevelSettings::_levelRandom)
            .Field("_jogadaValidaNaoConta", &LevelSettings::_jogadaValidaNaoConta)
            .Field("_cardFlipSpeed", &LevelSettings::_cardFlipSpeed)
            .State("_concluido", &LevelSettings::_concluido)
            .Field("_tmpQtdJogadas", &LevelSettings::_tmpQtdJogadas)
            .Field("_pulsoJogadas", &LevelSettings::_pulsoJogadas)
            .State("_numberOfMoves", &LevelSettings::_numberOfMoves)
            .State("_sorteioNovoLevel", &LevelSettings::_sorteioNovoLevel);
    }

    int GetCurrentLevel() const { return _currentLevel; }
    // The definition the current level is played with; none only when the scene's lists lack it.
    MemoryGameSettings* GetCurrentLevelSettings() const { return _currentSettings; }
    // Goes on to the next level (a new draw from the pool from level 19 on) and stores "CurrentLevel" and
    // "SettingsLevel".
    void SetNewLevel();
    // The definition of _currentLevel: _levelList[level] up to level 18, else a new draw from _levelRandom.
    MemoryGameSettings* SettingsCurrentLevel();

    float GetCardFlipSpeed() const { return _cardFlipSpeed; }
    bool JogadaValidaNaoConta() const { return _jogadaValidaNaoConta; }
    bool GetConcluido() const { return _concluido; }
    void SetConcluido(bool c) { _concluido = c; }

    // The move count on show. The board's rules keep and spend it (MemoryGameBoard::Moves); the board shows
    // every change here, which refreshes the label and pulses it when its number changes.
    int GetNumberOfMoves() const { return _numberOfMoves; }
    void SetNumberOfMoves(int v);

protected:
    // Before the first frame: uncovers the screen, restores the reached level and its definition, and shows
    // the version.
    void Start() override;

private:
    MemoryGameSettings* SettingsCurrentLevelFromInt(int l) const;
    // One error line when the chosen level has no definition (its file could not be read).
    void ReportMissingDefinition() const;
    MemoryGameSettings* FixedLevel(int level) const;
    void AttTextQtdJogadas();

    engine::Ref<engine::RichText> _tmpVersao;             // shows "v " and the app's version
    engine::Ref<ScreenFade> _transicao;                   // the game scene's full-screen fade
    int _currentLevel = 0;                                // the level being played, from 1; set at start
    MemoryGameSettings* _currentSettings = nullptr;       // the definition of _currentLevel; set at start
    LevelDefinitionList<kLastFixedLevel + 1> _levelList;  // entry k is level k (entry 0 is never played)
    LevelDefinitionList<1> _levelRandom;                  // the pool for levels 19 and above
    bool _jogadaValidaNaoConta = false;                   // a found pair gives its move back; false in the game scene
    float _cardFlipSpeed = 0.4f;  // despite "speed", seconds per card turn and fade, and the comparison delay
    bool _concluido = false;      // the current game was completed
    engine::Ref<engine::RichText> _tmpQtdJogadas;  // shows the remaining moves
    engine::Ref<MoveSigns> _pulsoJogadas;          // the count's pulse when it changes; none: no pulse
    int _numberOfMoves = 0;                        // the remaining moves on show, as the board counts them
    int _sorteioNovoLevel = 0;                     // index in _levelRandom of the latest draw
};
