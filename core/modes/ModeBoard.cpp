// A mode's game on the scene: the deal, the player's taps, the comparison, the computer's turns and the labels.
#include "core/modes/ModeBoard.h"

#include <algorithm>

#include "core/BoardLayout.h"
#include "core/ports/GameTexts.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

constexpr engine::Color kPlayerColour[] = {{1.0f, 0.62f, 0.2f, 1}, {0.35f, 0.7f, 1.0f, 1}};
constexpr engine::Color kInk{0.15f, 0.15f, 0.23f, 1};
constexpr float kSpacing = 0.1f;
constexpr float kFlipSeconds = 0.4f;  // a card turning or fading

}  // namespace

void ModeBoard::OnDisable() {
    StopRoutine(_routine);
    _busy = false;
}

void ModeBoard::Clear() {
    StopRoutine(_routine);
    for (auto& card : _cards)
        if (MemoryGameCard* c = card.Get()) {
            c->Clicked.Remove<&ModeBoard::OnCardClicked>(this);
            GetEngine().Destroy(c->gameObject());
        }
    _cards.clear();
    _words.clear();
    _busy = false;
}

void ModeBoard::Layout(int cards) {
    if (!_grid || cards <= 0) return;
    GetEngine().UpdateLayout();
    const engine::Rect& rect = _grid->gameObject()->WorldRect();
    const BoardLayout layout = BoardLayout::Search(cards, 1, 1, rect.width, rect.height, kSpacing);
    _grid->SetCellSize({layout.cellSize, layout.cellSize});
    _grid->SetSpacing({layout.spacing, layout.spacing});
    _grid->SetConstraint(layout.fixedColumns ? engine::GridLayout::Constraint::FixedColumnCount
                                             : engine::GridLayout::Constraint::FixedRowCount,
                         layout.count);
}

void ModeBoard::Begin(GameMode mode, const ModeChoice& choice, const CardSet& set) {
    Clear();
    _mode = mode;
    const Idiomas language = IdiomaGuardado(GetEngine().GetSettings());
    _faces.clear();
    for (const CardPair& pair : set.pairs) {
        _faces.push_back(pair.first);
        _faces.push_back(pair.second);
    }
    const int players = mode == GameMode::FreePlay ? 1 : 2;
    _shuffle = std::make_unique<FisherYatesShuffleAlgorithm>(engine::Random::NextSeed());
    _match = std::make_unique<Match>(mode_settings::HeldCards(choice.cards), static_cast<int>(set.pairs.size()),
                                     players, _shuffle.get());
    _computer.reset();
    if (mode == GameMode::Computer)
        _computer =
            std::make_unique<MemoryPlayer>(MemoryPlayer::ComputerStrength(choice.strength), engine::Random::NextSeed());
    const int n = _match->Rules().CardsOnBoard();
    Layout(n);
    engine::Sprite* blank = nullptr;
    try {
        blank = GetEngine().Assets().Load<engine::Sprite>("sprites/ui/white.png");
    } catch (const std::exception&) {}
    for (int i = 0; i < n && _cardTemplate && _grid; ++i) {
        engine::GameObject* copy = GetEngine().Instantiate(*_cardTemplate->gameObject(), _grid->gameObject());
        MemoryGameCard* card = copy->GetComponent<MemoryGameCard>();
        const CardFace& face = _faces[static_cast<std::size_t>(_match->Rules().FaceOf(i))];
        card->SetFrontSprite(face.picture ? face.picture : blank);
        card->Clicked.Add<&ModeBoard::OnCardClicked>(this);
        // The face's text, over the lower part of a picture or in the middle of a blank card.
        engine::GameObject* word = GetEngine().CreateObject("Word", card->ButtonObject());
        engine::RectTransform& r = word->Transform();
        r.anchorMin = {0.05f, face.picture ? 0.0f : 0.1f};
        r.anchorMax = {0.95f, face.picture ? 0.35f : 0.9f};
        r.sizeDelta = {0, 0};
        engine::Text* text = word->AddComponent<engine::Text>();
        text->SetText(face.Text(language));
        text->SetColor(kInk);
        text->SetBold(true);
        text->SetFontSize(face.picture ? 30.0f : 48.0f);
        word->SetActive(false);
        _cards.push_back(card);
        _words.push_back(text);
    }
    _startTime = GetEngine().Time();
    _endTime = -1;
    ShowLabels();
    if (ComputerTurn()) _routine = StartRoutine(ComputerPlays());
}

MemoryGameCard* ModeBoard::CardAt(int index) const {
    return index >= 0 && index < CardCount() ? _cards[static_cast<std::size_t>(index)].Get() : nullptr;
}

int ModeBoard::Seconds() const {
    const double end = _endTime >= 0 ? _endTime : GetEngine().Time();
    return static_cast<int>(end - _startTime);
}

std::string ModeBoard::PlayerName(int player) const {
    if (_mode == GameMode::Computer)
        return GameTexts::Text(GetEngine(), player == 1 ? ChaveTextos::COMPUTADOR : ChaveTextos::VOCE);
    return GameTexts::Text(GetEngine(), player == 1 ? ChaveTextos::JOGADOR_2 : ChaveTextos::JOGADOR_1);
}

void ModeBoard::ShowFace(int index, bool up) {
    MemoryGameCard* card = CardAt(index);
    if (!card) return;
    card->FlipCard(kFlipSeconds);
    if (engine::Text* word = _words[static_cast<std::size_t>(index)].Get()) word->gameObject()->SetActive(up);
}

void ModeBoard::OnCardClicked(MemoryGameCard* card) {
    if (_busy || !_match || ComputerTurn()) return;
    const auto it = std::find_if(_cards.begin(), _cards.end(), [&](const auto& c) { return c.Get() == card; });
    if (it == _cards.end()) return;
    TurnUp(static_cast<int>(it - _cards.begin()));
}

void ModeBoard::TurnUp(int index) {
    const BoardRules::Click click = _match->Click(index);
    if (click == BoardRules::Click::Refused) return;
    ShowFace(index, true);
    if (_computer) _computer->Saw(index, _match->PairAt(index));
    if (click == BoardRules::Click::Second) {
        _busy = true;
        _routine = StartRoutine(Compare());
    }
}

engine::Routine ModeBoard::Compare() {
    co_await engine::WaitForSeconds(kCompareDelay);
    const int first = _match->Rules().FirstSelected(), second = _match->Rules().SecondSelected();
    const Match::Resolved resolved = _match->Resolve();
    for (int index : {first, second}) {
        if (resolved.match) {
            if (MemoryGameCard* card = CardAt(index)) card->DisableCard(kFlipSeconds);
            if (engine::Text* word = _words[static_cast<std::size_t>(index)].Get())
                word->gameObject()->SetActive(false);
        } else {
            ShowFace(index, false);
        }
    }
    if (resolved.match && _computer) _computer->Found(first, second);
    _busy = false;
    ShowLabels();
    if (resolved.over) {
        _endTime = GetEngine().Time();
        Finished.Raise();
    } else if (ComputerTurn()) {
        _routine = StartRoutine(ComputerPlays());
    }
}

// The computer's turn: a pause, its first card, a longer pause so the player sees it, its second card.
engine::Routine ModeBoard::ComputerPlays() {
    _busy = true;
    co_await engine::WaitForSeconds(kComputerThinks);
    _computer->BeginTurn();
    const int first = _computer->PickFirst(*_match);
    _busy = false;
    TurnUp(first);
    _busy = true;
    co_await engine::WaitForSeconds(kComputerBetweenCards);
    _busy = false;
    TurnUp(_computer->PickSecond(*_match, first));
}

void ModeBoard::ShowLabels() {
    if (!_match) return;
    const int current = _match->CurrentPlayer();
    if (_turnLabel) {
        if (_mode == GameMode::FreePlay) {
            _turnLabel->SetText(GameTexts::Text(GetEngine(), ChaveTextos::JOGO_LIVRE));
            _turnLabel->SetColor({1, 1, 1, 1});
        } else {
            _turnLabel->SetText(PlayerName(current) + ": " + GameTexts::Text(GetEngine(), ChaveTextos::VEZ));
            _turnLabel->SetColor(kPlayerColour[current]);
        }
    }
    if (_scoreLabel) {
        if (_mode == GameMode::FreePlay)
            _scoreLabel->SetText(GameTexts::Text(GetEngine(), ChaveTextos::JOGADAS) + " " +
                                 std::to_string(_match->Moves()));
        else
            // Each name beside its own score, as the end panel writes them ("Player 1: 1   Player 2: 0").
            _scoreLabel->SetText(PlayerName(0) + ": " + std::to_string(_match->Score(0)) + "   " + PlayerName(1) +
                                 ": " + std::to_string(_match->Score(1)));
    }
}

engine::Json ModeBoard::Dump() const {
    if (!_match) return nullptr;
    engine::Json scores = engine::Json::array();
    for (int p = 0; p < _match->Players(); ++p) scores.push_back(_match->Score(p));
    const int winner = _match->Winner();
    engine::Json pairs = engine::Json::array();
    for (int card = 0; card < _match->Rules().CardsOnBoard(); ++card) pairs.push_back(_match->PairAt(card));
    return {{"inPlay", _match->Rules().ActiveCards()},
            {"pairs", pairs},
            {"mode", static_cast<int>(_mode)},
            {"cards", _match->Rules().CardsOnBoard()},
            {"player", _match->CurrentPlayer()},
            {"scores", scores},
            {"moves", _match->Moves()},
            {"turns", _match->Turns()},
            {"over", _match->Over()},
            {"winner", winner == Match::kNoWinner ? engine::Json(nullptr) : engine::Json(winner)},
            {"computerTurn", ComputerTurn()},
            {"busy", _busy},
            {"seconds", Seconds()}};
}
