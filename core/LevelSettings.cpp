// Restoring and advancing the reached level, drawing pool definitions, and the move budget with its label.
#include "core/LevelSettings.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// Chooses the definition a level is played with and keeps that choice between sessions. Start
// restores the stored level and pool index; SetNewLevel counts up, chooses again and stores both.
// Levels up to 18 index _levelList directly, while later ones draw an index into _levelRandom,
// remembered in _sorteioNovoLevel for storing. A failed lookup gives nullptr, which is logged and
// left to the users of the definition.
constexpr const char* kCurrentLevelKey = "CurrentLevel";
constexpr const char* kSettingsLevelKey = "SettingsLevel";
}  // namespace

void LevelSettings::Start() {
    if (_transicao) _transicao->Fade(false, 0);

    // A scene file with short lists is refused when it loads; lists left out of the file arrive here empty.
    if (_levelList.size() < _levelList.kMinimum || _levelRandom.size() < _levelRandom.kMinimum)
        engine::Log::Error("[LevelSettings] the game scene lists " + std::to_string(_levelList.size()) +
                           " fixed level definitions (19 needed) and " + std::to_string(_levelRandom.size()) +
                           " in the pool (1 needed); a level without a definition cannot be played");

    engine::Settings& stored = GetEngine().GetSettings();
    _currentLevel = stored.HasKey(kCurrentLevelKey) ? stored.GetInt(kCurrentLevelKey) : 1;
    if (_currentLevel < 1) {
        engine::Log::Info("[LevelSettings] stored CurrentLevel " + std::to_string(_currentLevel) +
                          " is below 1; playing level 1");
        _currentLevel = 1;
    }

    // The stored index counts only above level 18: level 7 is found by its own number, whatever
    // SettingsLevel holds.
    if (stored.HasKey(kSettingsLevelKey) && _currentLevel > kLastFixedLevel) {
        const int index = stored.GetInt(kSettingsLevelKey);
        // The pool may have shrunk since the index was stored: with 5 entries, 0 to 4 are used and
        // 5 leads to a new draw.
        if (index >= 0 && index < static_cast<int>(_levelRandom.size())) {
            _currentSettings = SettingsCurrentLevelFromInt(index);
        } else {
            engine::Log::Info("[LevelSettings] stored SettingsLevel " + std::to_string(index) +
                              " is outside the pool of " + std::to_string(_levelRandom.size()) +
                              " level definitions; drawing a new one");
            _currentSettings = SettingsCurrentLevel();
        }
    } else {
        _currentSettings = SettingsCurrentLevel();
    }

    ReportMissingDefinition();
    if (_tmpVersao) _tmpVersao->SetText("v " + GetEngine().Version());
}

void LevelSettings::ReportMissingDefinition() const {
    // Short lists have been reported at start.
    const bool listsComplete = _levelList.size() >= _levelList.kMinimum && _levelRandom.size() >= _levelRandom.kMinimum;
    if (!_currentSettings && listsComplete)
        engine::Log::Error("[LevelSettings] level " + std::to_string(_currentLevel) +
                           " has no level definition that could be read; it cannot be played");
}

MemoryGameSettings* LevelSettings::SettingsCurrentLevel() {
    if (_currentLevel <= kLastFixedLevel) return FixedLevel(_currentLevel);
    const int a = engine::Random::Range(0, static_cast<int>(_levelRandom.size()));
    _sorteioNovoLevel = a;
    // With an empty pool no index passes the range check there, so the result is nullptr.
    return SettingsCurrentLevelFromInt(a);
}

void LevelSettings::SetNewLevel() {
    // Adding 1 to the largest int would be signed overflow, which is undefined, so the count stops
    // there.
    if (_currentLevel < std::numeric_limits<int>::max())
        _currentLevel = _currentLevel + 1;
    else
        engine::Log::Info("[LevelSettings] level " + std::to_string(_currentLevel) +
                          " is the last level that can be counted; playing it again with a new definition");
    // Must come after the count and before the write, since a draw sets the index that is stored.
    // Going from 17 to 18 draws nothing, and the former index is written again.
    _currentSettings = SettingsCurrentLevel();
    ReportMissingDefinition();
    // One write for both keys: a level never ends up stored with another level's pool entry.
    GetEngine().GetSettings().SetInts({{kCurrentLevelKey, _currentLevel}, {kSettingsLevelKey, _sorteioNovoLevel}});
}

MemoryGameSettings* LevelSettings::SettingsCurrentLevelFromInt(int l) const {
    if (l < 0 || l >= static_cast<int>(_levelRandom.size())) return nullptr;
    return _levelRandom[l];
}

MemoryGameSettings* LevelSettings::FixedLevel(int level) const {
    // Level 18 needs 19 entries; a shorter list gives nullptr here instead of a read past its end.
    if (level < 0 || level >= static_cast<int>(_levelList.size())) return nullptr;
    return _levelList[level];
}

void LevelSettings::SetNumberOfMoves(int v) {
    _numberOfMoves = v;
    AttTextQtdJogadas();
}

void LevelSettings::AttTextQtdJogadas() {
    if (!_tmpQtdJogadas) return;
    const std::string text = std::to_string(_numberOfMoves);
    // Setting 12 while 12 is on show ends here, so the label does not pulse.
    if (text == _tmpQtdJogadas->GetText()) return;
    _tmpQtdJogadas->SetText(text);
    if (_pulsoJogadas) _pulsoJogadas->Pulsar();
}
