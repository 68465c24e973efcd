// A mode's game on the scene: the deal, the player's taps, the comparison, the computer's turns and the labels.
#include "core/modes/ModeBoard.h"

#include <algorithm>
#include <utility>

#include "core/BoardLayout.h"
#include "core/Spoken.h"
#include "core/modes/PictureNames.h"
#include "core/ports/GameTexts.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

constexpr engine::Color kPlayerColour[] = {{1.0f, 0.62f, 0.2f, 1}, {0.35f, 0.7f, 1.0f, 1}};
constexpr engine::Color kInk{0.15f, 0.15f, 0.23f, 1};

}  // namespace

void ModeBoard::OnDisable() {
    StopRoutine(_routine);
    _busy = false;
    _heldCard = kNoCardHeld;
}

void ModeBoard::Clear() {
    StopRoutine(_routine);
    _heldCard = kNoCardHeld;
    _cards.Clear(GetEngine(), [this](MemoryGameCard& card) { card.Clicked.Remove<&ModeBoard::OnCardClicked>(this); });
    _words.clear();
    _busy = false;
}

void ModeBoard::Awake() { GetEngine().CanvasResized.Add<&ModeBoard::FitToBoard>(this); }

void ModeBoard::FitToBoard() {
    if (!_grid || _cards.Count() == 0) return;
    const engine::Rect& rect = _grid->gameObject()->WorldRect();
    if (engine::Vec2{rect.width, rect.height} == _laidOutSize) return;
    const float side = Layout(_cards.Count());
    for (int i = 0; i < _cards.Count() && i < static_cast<int>(_words.size()); ++i)
        if (engine::Text* word = _words[static_cast<std::size_t>(i)].Get()) word->SetFontSize(WordSize(i, side));
}

float ModeBoard::Layout(int cards) {
    if (!_grid || cards <= 0) return 0;
    // The largest cards the board's shape allows: 36 cards on a tall board are 5 by 8, not 6 by 6.
    const engine::Rect area = CardGrid::Area(GetEngine(), *_grid);
    _laidOutSize = {area.width, area.height};
    const BoardLayout layout = BoardLayout::Largest(cards, area.width, area.height, kSpacing);
    CardGrid::Lay(*_grid, layout);
    return layout.cellSize;
}

float ModeBoard::WordSize(int index, float side) const {
    const CardFace& face = _faces[static_cast<std::size_t>(_match->Rules().FaceOf(index))];
    const std::string& text = face.Text(IdiomaGuardado(GetEngine().GetSettings()));
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    const float share = face.picture ? kWordsUnderPicture : characters <= 2 ? kCharactersAlone : kWordsAlone;
    return std::max(side * share, 12.0f);
}

void ModeBoard::Begin(GameMode mode, const ModeChoice& choice, const CardSet& set, DealOptions options) {
    Clear();
    _mode = mode;
    _title = std::move(options.title);
    _paused = false;
    _pausedSeconds = 0;
    _audio = SoundEffects::GetInstance();
    RememberPictureNames(set);
    const Idiomas language = IdiomaGuardado(GetEngine().GetSettings());
    _shuffle = options.shuffle ? std::move(options.shuffle)
                               : std::make_unique<FisherYatesShuffleAlgorithm>(engine::Random::NextSeed());
    // A board with fewer pairs than the set deals a fresh choice of them each game, not always its first ones.
    std::vector<CardPair> pairs = set.pairs;
    if (static_cast<int>(pairs.size()) * 2 > mode_settings::HeldCards(choice.cards)) _shuffle->Shuffle(pairs);
    _faces.clear();
    for (const CardPair& pair : pairs) {
        _faces.push_back(pair.first);
        _faces.push_back(pair.second);
    }
    const int players = mode == GameMode::FreePlay || mode == GameMode::Daily ? 1 : 2;
    _match = std::make_unique<Match>(mode_settings::HeldCards(choice.cards), static_cast<int>(set.pairs.size()),
                                     players, _shuffle.get(), options.budget);
    _computer.reset();
    if (mode == GameMode::Computer)
        _computer =
            std::make_unique<MemoryPlayer>(MemoryPlayer::ComputerStrength(choice.strength), engine::Random::NextSeed());
    const int n = _match->Rules().CardsOnBoard();
    const float side = Layout(n);
    for (int i = 0; i < n && _cardTemplate && _grid; ++i) {
        MemoryGameCard* card = _cards.Add(GetEngine(), *_cardTemplate, *_grid);
        const CardFace& face = _faces[static_cast<std::size_t>(_match->Rules().FaceOf(i))];
        card->SetFrontSprite(face.picture ? face.picture : _textFace);
        card->Clicked.Add<&ModeBoard::OnCardClicked>(this);
        // The face's words, under a picture or in the middle of a framed face, sized to the card.
        engine::GameObject* word = GetEngine().CreateObject("Word", card->ButtonObject());
        engine::RectTransform& r = word->Transform();
        r.anchorMin = {0.06f, face.picture ? 0.04f : 0.1f};
        r.anchorMax = {0.94f, face.picture ? 0.34f : 0.9f};
        r.sizeDelta = {0, 0};
        engine::Text* text = word->AddComponent<engine::Text>();
        text->SetText(face.Text(language));
        text->SetColor(kInk);
        text->SetBold(true);
        text->SetFontSize(WordSize(i, side));
        word->SetActive(false);
        _words.push_back(text);
    }
    _startTime = GetEngine().Time();
    _endTime = -1;
    ShowLabels();
    // With turns, a screen reader hears who plays first as the cards are dealt, as it hears each turn after.
    if (_mode != GameMode::FreePlay && _turnLabel) Announce(GetEngine(), _turnLabel->GetText());
    if (ComputerTurn()) _routine = StartRoutine(ComputerPlays());
}

void ModeBoard::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _pausedSince = GetEngine().Time();
        return;
    }
    _pausedSeconds += GetEngine().Time() - _pausedSince;
    const int held = std::exchange(_heldCard, kNoCardHeld);
    if (held == kFirstCardHeld)
        ComputerFirstCard();
    else if (held >= 0)
        ComputerSecondCard(held);
}

int ModeBoard::Seconds() const {
    const double end = _endTime >= 0 ? _endTime : _paused ? _pausedSince : GetEngine().Time();
    return static_cast<int>(end - _startTime - _pausedSeconds);
}

std::string ModeBoard::WinnerLine(int player) const {
    // "You" takes the verb's own form in English, so the player's win has a line of its own.
    if (_mode == GameMode::Computer && player == 0) return GameTexts::Text(GetEngine(), ChaveTextos::VOCE_VENCE);
    return PlayerName(player) + " " + GameTexts::Text(GetEngine(), ChaveTextos::VENCE);
}

std::string ModeBoard::PlayerName(int player) const {
    if (_mode == GameMode::Computer)
        return GameTexts::Text(GetEngine(), player == 1 ? ChaveTextos::COMPUTADOR : ChaveTextos::VOCE);
    return GameTexts::Text(GetEngine(), player == 1 ? ChaveTextos::JOGADOR_2 : ChaveTextos::JOGADOR_1);
}

void ModeBoard::ShowWord(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(_words.size())) return;
    if (engine::Text* word = _words[static_cast<std::size_t>(index)].Get()) word->gameObject()->SetActive(shown);
}

void ModeBoard::OnCardClicked(MemoryGameCard* card) {
    if (_busy || _paused || !_match || ComputerTurn()) return;
    const int index = _cards.IndexOf(card);
    if (index >= 0) TurnUp(index);
}

void ModeBoard::TurnUp(int index) {
    const BoardRules::Click click = _match->Click(index);
    if (click == BoardRules::Click::Refused) return;
    const CardFace& face = _faces[static_cast<std::size_t>(_match->Rules().FaceOf(index))];
    if (MemoryGameCard* card = CardAt(index)) CardGrid::TurnUp(*card, kFlipSeconds, _audio, face.sound);
    ShowWord(index, true);
    if (MemoryGameCard* card = CardAt(index)) Announce(GetEngine(), CardFaceName(*card));
    if (_computer) _computer->Saw(index, _match->PairAt(index));
    if (click == BoardRules::Click::Second) {
        _busy = true;
        _routine = StartRoutine(CardGrid::CompareAfter(kCompareDelay, [this] { Compare(); }));
    }
}

void ModeBoard::Compare() {
    const int first = _match->Rules().FirstSelected(), second = _match->Rules().SecondSelected();
    const Match::Resolved resolved = _match->Resolve();
    MemoryGameCard* a = CardAt(first);
    MemoryGameCard* b = CardAt(second);
    if (a && b) {
        if (resolved.match)
            CardGrid::ShowMatch(*a, *b, kFlipSeconds, _audio);
        else
            CardGrid::ShowMismatch(*a, *b, kFlipSeconds, _audio);
    }
    // A found pair's words go with its fade; a missed pair's as its cards turn back.
    ShowWord(first, false);
    ShowWord(second, false);
    if (resolved.match && _computer) _computer->Found(first, second);
    _busy = false;
    ShowLabels();
    // The result, then whose turn it is now.
    std::string said = Say(GetEngine(), resolved.match ? Fala::Par : Fala::NaoPar);
    if (_match->Players() > 1 && _turnLabel && !resolved.over) said += ". " + _turnLabel->GetText();
    // With a budget, what is left, as the levels game says it.
    if (_match->Budget() > 0 && !resolved.over)
        said += ". " + Say(GetEngine(), Fala::JogadasRestam, _match->MovesLeft());
    Announce(GetEngine(), std::move(said));
    if (resolved.over) {
        _endTime = GetEngine().Time();
        Finished.Raise();
    } else if (ComputerTurn()) {
        _routine = StartRoutine(ComputerPlays());
    }
}

// The computer's turn: a pause, its first card, a longer pause so the player sees it, its second card; a
// pause of the game holds it before each card (the card is played as the pause ends).
engine::Routine ModeBoard::ComputerPlays() {
    _busy = true;
    co_await engine::WaitForSeconds(kComputerThinks);
    if (_paused)
        _heldCard = kFirstCardHeld;
    else
        ComputerFirstCard();
}

void ModeBoard::ComputerFirstCard() {
    _computer->BeginTurn();
    const int first = _computer->PickFirst(*_match);
    _busy = false;
    TurnUp(first);
    _busy = true;
    _routine = StartRoutine(ComputerPlaysSecond(first));
}

engine::Routine ModeBoard::ComputerPlaysSecond(int first) {
    co_await engine::WaitForSeconds(kComputerBetweenCards);
    if (_paused)
        _heldCard = first;
    else
        ComputerSecondCard(first);
}

void ModeBoard::ComputerSecondCard(int first) {
    _busy = false;
    TurnUp(_computer->PickSecond(*_match, first));
}

void ModeBoard::ShowLabels() {
    if (!_match) return;
    const int current = _match->CurrentPlayer();
    if (_turnLabel) {
        if (_match->Players() == 1) {
            _turnLabel->SetText(_title.empty() ? GameTexts::Text(GetEngine(), ChaveTextos::JOGO_LIVRE) : _title);
            _turnLabel->SetColor({1, 1, 1, 1});
        } else {
            _turnLabel->SetText(PlayerName(current) + ": " + GameTexts::Text(GetEngine(), ChaveTextos::VEZ));
            _turnLabel->SetColor(kPlayerColour[current]);
        }
    }
    if (_scoreLabel) {
        if (_match->Players() == 1)
            // Free play counts the moves up; a budget counts down what is left, as the levels do.
            _scoreLabel->SetText(GameTexts::Text(GetEngine(), ChaveTextos::JOGADAS) + " " +
                                 std::to_string(_match->Budget() > 0 ? _match->MovesLeft() : _match->Moves()));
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
            {"budget", _match->Budget()},
            {"lost", _match->Lost()},
            {"turns", _match->Turns()},
            {"over", _match->Over()},
            {"winner", winner == Match::kNoWinner ? engine::Json(nullptr) : engine::Json(winner)},
            {"computerTurn", ComputerTurn()},
            {"busy", _busy},
            {"paused", _paused},
            {"seconds", Seconds()}};
}
