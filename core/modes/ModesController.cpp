// The mode screens' buttons: the menu's mode choice, the setup, the start and the end of a mode's game.
#include "core/modes/ModesController.h"

#include <utility>

#include "core/BestStars.h"
#include "core/Spoken.h"
#include "core/ports/GameTexts.h"
#include "engine/Engine.h"

namespace {

records::RecordedMode Recorded(GameMode mode) {
    switch (mode) {
        case GameMode::FreePlay: return records::RecordedMode::FreePlay;
        case GameMode::TwoPlayers: return records::RecordedMode::TwoPlayers;
        case GameMode::Computer: return records::RecordedMode::Computer;
        case GameMode::Daily: return records::RecordedMode::Daily;
        case GameMode::Levels: break;
    }
    return records::RecordedMode::Levels;
}

// "★★☆": the stars won of three.
std::string StarsRow(int stars) {
    std::string row;
    for (int s = 0; s < best_stars::kMaxStars; ++s) row += s < stars ? "\u2605" : "\u2606";
    return row;
}

}  // namespace

void ModesController::Awake() {
    _sets = LoadCardSets(GetEngine().Assets());
    _mode = mode_settings::Mode(GetEngine().GetSettings());
    daily::Read(GetEngine().GetSettings(), true);  // says once which stored values of the day are left out
    if (_restart && _restart->Parent())
        for (engine::GameObject* button : _restart->Parent()->Children())
            if (button != _restart.Get() &&
                button->Transform().anchoredPosition.y == _restart->Transform().anchoredPosition.y)
                _besideRestart.emplace_back(button, button->Transform().anchoredPosition.x);
}

void ModesController::OnEnable() {
    GetEngine().AwayChanged.Add<&ModesController::OnAppAway>(this);
    if (_board) _board->Finished.Add<&ModesController::OnFinished>(this);
    ShowLabels();
}

void ModesController::OnDisable() {
    GetEngine().AwayChanged.Remove<&ModesController::OnAppAway>(this);
    if (_board) _board->Finished.Remove<&ModesController::OnFinished>(this);
}

// The window or page went away: a mode game pauses as the levels game does, so the time away is not counted.
void ModesController::OnAppAway(bool away) {
    if (away) Pause();
}

std::string ModesController::Text(ChaveTextos chave) const { return GameTexts::Text(GetEngine(), chave); }

void ModesController::Show(engine::GameObject* screen) {
    for (engine::GameObject* s : {_menu.Get(), _setup.Get(), _play.Get(), _end.Get()})
        if (s) s->SetActive(s == screen || (s == _play.Get() && screen == _end.Get()));
    // The day has one deal: its end panel shares it instead of playing again, and its pause has no Restart.
    if (_again) _again->SetActive(!_daily);
    if (_share) _share->SetActive(_daily && _dailyResult);
    if (_restart) _restart->SetActive(!_daily);
    // The buttons beside Restart close up around the place it leaves, two thirds as far out.
    for (const auto& [button, x] : _besideRestart)
        if (button) button->Transform().anchoredPosition.x = _daily ? x * 2 / 3 : x;
    ShowLabels();
}

void ModesController::NextMode() {
    // Cycles through the four GameMode values, 3 going back to 0; a new mode must raise the 4.
    _mode = static_cast<GameMode>((static_cast<int>(_mode) + 1) % 4);
    mode_settings::SetMode(GetEngine().GetSettings(), _mode);
    ShowLabels();
}

void ModesController::Play() {
    // Without a readable card set the other modes have nothing to deal, so Play starts the levels
    // game for them too.
    if (_mode == GameMode::Levels || _sets.empty()) {
        if (_game) _game->IniciarJogo();
        return;
    }
    // Loaded at each Play because every mode has its own size and set; this also holds _choice.set
    // within _sets, which StartMode relies on when indexing.
    _choice = mode_settings::Load(GetEngine().GetSettings(), _mode, static_cast<int>(_sets.size()));
    Show(_setup);
}

void ModesController::SaveChoice() {
    mode_settings::Save(GetEngine().GetSettings(), _mode, _choice);
    ShowLabels();
}

void ModesController::LessCards() {
    // HeldCards stops the steps at the ends: 6 - 2 = 4 comes back as 6, and in MoreCards 36 + 2 =
    // 38 comes back as 36.
    _choice.cards = mode_settings::HeldCards(_choice.cards - 2);
    SaveChoice();
}

void ModesController::MoreCards() {
    _choice.cards = mode_settings::HeldCards(_choice.cards + 2);
    SaveChoice();
}

void ModesController::NextSet() {
    if (_sets.empty()) return;
    _choice.set = (_choice.set + 1) % static_cast<int>(_sets.size());
    SaveChoice();
}

void ModesController::NextStrength() {
    _choice.strength = (_choice.strength + 1) % 3;
    SaveChoice();
}

void ModesController::StartMode() {
    if (_sets.empty() || !_board) return;
    if (_daily) return;  // the day's deal is dealt once (Restart and Play Again are not offered)
    SaveChoice();
    _result.clear();
    if (_pendingEnd) CancelInvoke(_pendingEnd);
    _pendingEnd = {};
    ClosePause();
    Show(_play);
    LeaveGame();
    _board->Begin(_mode, _choice, _sets[static_cast<std::size_t>(_choice.set)]);
    _record.Begin(Recorded(_mode));
}

void ModesController::LeaveGame() {
    const Match* match = _board ? _board->GetMatch() : nullptr;
    _record.Left(GetEngine().GetSettings(), match ? match->Moves() : 0);
}

void ModesController::PlayAgain() { StartMode(); }

void ModesController::BackToMenu() {
    _result.clear();
    _daily = false;
    _dailyResult.reset();
    Show(_menu);
}

void ModesController::Daily() {
    const engine::Calendar* calendar = GetEngine().GetCalendar();
    if (!calendar || _sets.empty() || !_board) return;
    engine::Settings& settings = GetEngine().GetSettings();
    if (_pendingEnd) CancelInvoke(_pendingEnd);
    _pendingEnd = {};
    ClosePause();
    _daily = true;
    _today = calendar->Today();
    _shared.clear();
    _dailyResult = daily::Read(settings, false).ResultOf(_today);
    if (_dailyResult) {
        // Played already: its result, and tomorrow a new deal.
        ShowDailyEnd();
        if (_play) _play->SetActive(false);
        return;
    }
    const daily::Deal deal = daily::DealOf(_today, static_cast<int>(_sets.size()));
    daily::Begin(settings, _today);
    _result.clear();
    Show(_play);
    ModeChoice choice;
    choice.cards = deal.cards;
    choice.set = deal.set;
    LeaveGame();
    _board->Begin(GameMode::Daily, choice, _sets[static_cast<std::size_t>(deal.set)],
                  {daily::ShuffleOf(deal), deal.budget, Text(ChaveTextos::DIARIO) + " " + daily::DateText(_today)});
    _record.Begin(records::RecordedMode::Daily);
}

std::string ModesController::DailyShareText() const {
    if (!_daily || !_dailyResult) return {};
    const std::string outcome = _dailyResult->Won()
                                    ? GameTexts::Text(GetEngine(), ChaveTextos::DIARIO_CONCLUIDO, _dailyResult->moves)
                                    : Text(ChaveTextos::DIARIO_SEM_JOGADAS);
    return Text(ChaveTextos::DIARIO_PARTILHA) + " " + daily::DateText(_today) + ": " + outcome + " " +
           StarsRow(_dailyResult->stars);
}

void ModesController::Share() {
    if (!_daily || !_dailyResult) return;
    engine::ShareDevice* device = GetEngine().GetShareDevice();
    const engine::SharedBy by = device ? device->Share(DailyShareText()) : engine::SharedBy::Nothing;
    _shared = Text(by == engine::SharedBy::ShareSheet  ? ChaveTextos::COMPARTILHADO
                   : by == engine::SharedBy::Clipboard ? ChaveTextos::COPIADO
                                                       : ChaveTextos::NAO_COMPARTILHADO);
    Announce(GetEngine(), _shared);
    ShowDailyEnd();
}

void ModesController::ShowDailyEnd() {
    const daily::Record record = daily::Read(GetEngine().GetSettings(), false);
    const daily::Result result = _dailyResult.value_or(daily::Result{});
    const int budget = daily::DealOf(_today, static_cast<int>(_sets.size())).budget;
    _result =
        Text(ChaveTextos::DIARIO) + " " + daily::DateText(_today) + "\n" +
        (result.Won() ? Text(ChaveTextos::JOGADAS) + " " + std::to_string(result.moves) + " / " + std::to_string(budget)
                      : Say(GetEngine(), Fala::Derrota)) +
        "\n" + StarsRow(result.stars) + "\n" +
        GameTexts::Text(GetEngine(), ChaveTextos::DIARIO_SEQUENCIA, record.streak) + " \u00b7 " +
        GameTexts::Text(GetEngine(), ChaveTextos::DIARIO_MELHOR, record.bestStreak) + "\n" +
        (_shared.empty() ? Text(ChaveTextos::DIARIO_AMANHA) : _shared);
    Show(_end);
}

// From the deal until the comparison of the last pair: a pause opened then would lie under the end panel.
bool ModesController::GameRunning() const {
    const Match* match = _board ? _board->GetMatch() : nullptr;
    if (!_play || !_play->ActiveSelf() || !match || match->Over() || _pendingEnd) return false;
    // The last pair, or with a budget the move that leaves none.
    const BoardRules& rules = match->Rules();
    return !rules.ComparisonCanEnd(match->Budget() > 0 ? std::optional<int>(match->MovesLeft()) : std::nullopt);
}

void ModesController::Pause() {
    if (_paused || !GameRunning()) return;
    _paused = true;
    _focusBeforePause = GetEngine().GetFocus().Focused();
    if (_board) _board->SetPaused(true);
    if (_leaveQuestion) _leaveQuestion->SetActive(false);
    if (_pausePanel) {
        _pausePanel->gameObject()->SetActive(true);
        _pausePanel->AbrirPanel();
    }
}

void ModesController::ClosePause() {
    if (_leaveQuestion) _leaveQuestion->SetActive(false);
    if (_paused && _pausePanel) _pausePanel->FecharPanel();
    _paused = false;
    if (_board) _board->SetPaused(false);
}

void ModesController::Continue() {
    if (!_paused) return;
    ClosePause();
    GetEngine().GetFocus().ReturnTo(_focusBeforePause.Get());
}

void ModesController::Restart() {
    if (_paused) StartMode();
}

void ModesController::AskToLeave() {
    if (!_paused || !_leaveQuestion) return;
    _leaveQuestion->SetActive(true);
    // Leaving the day's game gives it up: the question says so.
    if (_leaveTitle)
        _leaveTitle->SetText(Text(_daily ? ChaveTextos::DIARIO_SAIR_PERGUNTA : ChaveTextos::SAIR_PERGUNTA));
}

void ModesController::Stay() {
    if (_leaveQuestion) _leaveQuestion->SetActive(false);
}

void ModesController::Leave() {
    if (!_paused) return;
    ClosePause();
    LeaveGame();
    BackToMenu();
}

// The end panel and its sound come a second after the last pair, as the levels game's do.
void ModesController::OnFinished() {
    // Free play is won by clearing the board; against someone, by the first player (you, or player 1) winning.
    // The day's game is won by clearing the board before the moves run out.
    if (const Match* match = _board ? _board->GetMatch() : nullptr)
        _record.Ended(GetEngine().GetSettings(),
                      _daily ? !match->Lost() : _mode == GameMode::FreePlay || match->Winner() == 0);
    if (_pendingEnd) CancelInvoke(_pendingEnd);
    _pendingEnd = Invoke(1.0, [this] { ShowEnd(); });
}

void ModesController::ShowEnd() {
    _pendingEnd = {};
    const Match* match = _board ? _board->GetMatch() : nullptr;
    if (!match) return;
    ClosePause();
    if (_daily) {
        _dailyResult =
            daily::Result{match->Moves(), match->Lost() ? 0 : daily::StarsFor(match->Moves(), match->Budget())};
        daily::Finish(GetEngine().GetSettings(), _today, *_dailyResult);
        if (SoundEffects* audio = SoundEffects::GetInstance()) {
            if (match->Lost())
                audio->PlayLoseClip();
            else
                audio->PlayWinAudioClip();
        }
        // The end said as the levels game says it: the stars won, or out of moves.
        Announce(GetEngine(), match->Lost() ? Say(GetEngine(), Fala::Derrota)
                                            : Say(GetEngine(), Fala::Vitoria, _dailyResult->stars));
        ShowDailyEnd();
        return;
    }
    // Against the computer a loss sounds as one; every other end is a win for someone at the screen.
    if (SoundEffects* audio = SoundEffects::GetInstance()) {
        if (_mode == GameMode::Computer && match->Winner() == 1)
            audio->PlayLoseClip();
        else
            audio->PlayWinAudioClip();
    }
    const auto text = [this](ChaveTextos chave) { return Text(chave); };
    if (_mode == GameMode::FreePlay) {
        const std::string set = mode_settings::SetKey(_sets[static_cast<std::size_t>(_choice.set)].file);
        const int cards = match->Rules().CardsOnBoard();
        const bool best =
            mode_settings::RecordFreePlay(GetEngine().GetSettings(), set, cards, match->Moves(), _board->Seconds());
        const mode_settings::Best record = mode_settings::FreePlayBest(GetEngine().GetSettings(), set, cards);
        _result = text(ChaveTextos::JOGADAS) + " " + std::to_string(match->Moves()) + "\n" + text(ChaveTextos::TEMPO) +
                  " " + std::to_string(_board->Seconds()) + " s\n" +
                  (best ? text(ChaveTextos::NOVO_RECORDE)
                        : text(ChaveTextos::RECORDE) + " " + std::to_string(record.moves) + " / " +
                              std::to_string(record.seconds) + " s");
    } else {
        const auto score = [&](int player) {
            const int pairs = match->Score(player);
            return _board->PlayerName(player) + ": " + std::to_string(pairs) + " " +
                   text(pairs == 1 ? ChaveTextos::PAR : ChaveTextos::PARES) + "\n";
        };
        _result =
            score(0) + score(1) +
            (match->Winner() == Match::kNoWinner ? text(ChaveTextos::EMPATE) : _board->WinnerLine(match->Winner()));
    }
    Show(_end);
    // A screen reader hears the end panel's lines as the panel shows.
    std::string said;
    for (const char c : _result) said += c == '\n' ? std::string(". ") : std::string(1, c);
    Announce(GetEngine(), std::move(said));
}

void ModesController::ShowLabels() {
    const Idiomas language = IdiomaGuardado(GetEngine().GetSettings());
    const auto modeName = [&](GameMode mode) {
        return Text(static_cast<ChaveTextos>(static_cast<int>(ChaveTextos::NIVEIS) + static_cast<int>(mode)));
    };
    if (_modeLabel) _modeLabel->SetText(Text(ChaveTextos::MODO) + ": " + modeName(_mode));
    // What Play starts, in a first-time player's words, under the mode's name.
    if (_modeHint)
        _modeHint->SetText(
            Text(static_cast<ChaveTextos>(static_cast<int>(ChaveTextos::DICA_NIVEIS) + static_cast<int>(_mode))));
    if (_setupTitle) _setupTitle->SetText(modeName(_mode));
    if (_cardsLabel) _cardsLabel->SetText(std::to_string(_choice.cards) + " " + Text(ChaveTextos::CARTAS));
    if (!_sets.empty()) {
        const CardSet& set =
            _sets[static_cast<std::size_t>(std::min<int>(_choice.set, static_cast<int>(_sets.size()) - 1))];
        if (_setLabel) _setLabel->SetText(set.Name(language));
        if (_setIcon) _setIcon->SetSprite(set.icon);
    }
    if (_strength) _strength->SetActive(_mode == GameMode::Computer && _setup && _setup->ActiveSelf());
    if (_strengthLabel)
        _strengthLabel->SetText(
            Text(static_cast<ChaveTextos>(static_cast<int>(ChaveTextos::FACIL) + _choice.strength)));
    if (_endLabel) _endLabel->SetText(_result);
    if (_dailyLabel) {
        const engine::Calendar* calendar = GetEngine().GetCalendar();
        const bool played = calendar && daily::Read(GetEngine().GetSettings(), false).ResultOf(calendar->Today());
        _dailyLabel->SetText(Text(ChaveTextos::DIARIO) + (played ? " \u2713" : ""));
    }
    // The fixed labels of the mode screens' buttons.
    const std::pair<const char*, ChaveTextos> fixed[] = {
        {"Canvas/Modes/Setup/Start/Label", ChaveTextos::COMECAR},
        {"Canvas/Modes/Setup/Back/Label", ChaveTextos::VOLTAR},
        {"Canvas/Modes/End/Content/Again/Label", ChaveTextos::JOGAR_NOVAMENTE},
        {"Canvas/Modes/End/Content/Menu/Label", ChaveTextos::MENU},
    };
    for (const auto& [path, key] : fixed)
        if (engine::GameObject* object = GetEngine().Find(path))
            if (auto* label = object->GetComponent<engine::Text>()) label->SetText(Text(key));
}
