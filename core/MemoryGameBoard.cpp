// Dealing and layout of the board, and the turns that the cards' clicks and comparisons drive.
#include "core/MemoryGameBoard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// ⌈x⌉ for the layout search, kept within whole numbers a grid can have (0 for a count that is not a number).
int CeilCount(float x) {
    if (!(x > 0)) return 0;
    if (x > 1e6f) return 1000000;
    return static_cast<int>(std::ceil(x));
}

// A duration in seconds given in single precision, as the decimal it was written as (0.4f waits 0.4 s, not
// 0.4000000059604645 s, which would round up to one frame more).
double DecimalSeconds(float seconds) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, seconds);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

void Info(const std::string& message) { engine::Log::Info("[MemoryGameBoard] - " + message); }

}  // namespace

MemoryGameCard* MemoryGameBoard::CardAt(int index) const {
    if (index < 0 || index >= CardCount()) return nullptr;
    return _cardsOnBoard[index].Get();
}

void MemoryGameBoard::OnEnable() {
    for (auto& card : _cardsOnBoard)
        if (card) AttachHandlers(*card);
}

void MemoryGameBoard::OnDisable() {
    for (auto& card : _cardsOnBoard)
        if (card) DetachHandlers(*card);
}

void MemoryGameBoard::AttachHandlers(MemoryGameCard& card) {
    card.Clicked.Add<&MemoryGameBoard::OnCardClicked>(this);
    card.GoodMatch.Add<&MemoryGameBoard::RemoveMatchedCards>(this);
    card.BadMatch.Add<&MemoryGameBoard::FlipMatchedCards>(this);
}

void MemoryGameBoard::DetachHandlers(MemoryGameCard& card) {
    card.Clicked.Remove<&MemoryGameBoard::OnCardClicked>(this);
    card.GoodMatch.Remove<&MemoryGameBoard::RemoveMatchedCards>(this);
    card.BadMatch.Remove<&MemoryGameBoard::FlipMatchedCards>(this);
}

// ---------------------------------------------------------------- dealing

void MemoryGameBoard::SetupGame(MemoryGameSettings* settings) {
    if (!settings) {
        Info("no level definition to deal; the board is left as it is");
        return;
    }
    // A comparison of the old board still waiting is dropped: it must not count a turn in the new game.
    if (_comparing) StopRoutine(_compareRoutine);
    _comparing = false;

    _audio = AudioController::GetInstance();
    if (!_audio) Info("no sound controller in the scene; the board plays no sound");
    _shuffleAlgorithm = settings->ShuffleAlgorithm();
    _activateAtMatchesFoundPercentage = settings->RefillAtFoundPercentage();
    if (_levelSettings)
        _cardAnimationSpeed = _levelSettings->GetCardFlipSpeed();
    else
        Info("no level settings; moves are not counted");
    ClearCards();
    CreateCards(settings->AmountOfCardsInGame(), settings->CardSprites());
    SetupGrid(settings->AmountOfCardsOnBoard(), settings->MaxRow(), settings->MaxCol());
    CreateBoardCards(settings->AmountOfCardsOnBoard(), settings->CardBacks());
    if (settings->AlignLastRow()) AlignLastRowCards(settings->CardBacks());
    ActivateCards();
}

void MemoryGameBoard::ClearCards() {
    for (auto& card : _cardsOnBoard) {
        MemoryGameCard* c = card.Get();
        if (!c) continue;
        DetachHandlers(*c);
        GetEngine().Destroy(c->gameObject());
    }
    _cardsInGame.clear();
    _cardsOnBoard.clear();
    _activeCards.clear();
}

void MemoryGameBoard::CreateCards(int amountOfCards, const std::vector<engine::Sprite*>& cardSprites) {
    const int pairs = amountOfCards / 2;
    const int m = static_cast<int>(cardSprites.size());
    if (pairs > 0 && m == 0) {
        Info("no face sprites for " + std::to_string(amountOfCards) + " cards; no card gets a face");
        return;
    }
    for (int i = 0; i < pairs; ++i) {
        engine::Sprite* face = cardSprites[i % m];
        _cardsInGame.push_back(face);
        _cardsInGame.push_back(face);
    }
}

// Single precision in the order written, so that a layout comes out the same on every device.
void MemoryGameBoard::SetupGrid(int numberOfCards, float maxRow, float maxCol) {
    _maxCardsInRow = 0;
    if (!_grid) {
        Info("no grid; the cards cannot be laid out");
        return;
    }
    const float N = static_cast<float>(numberOfCards);
    if (numberOfCards <= 0) return;
    if (CeilCount(N * maxRow) <= 0 || CeilCount(N * maxCol) <= 0) {
        Info("a grid of " + std::to_string(numberOfCards) + " cards with MaxRow " + std::to_string(maxRow) +
             " and MaxCol " + std::to_string(maxCol) + " has no rows or columns; the grid is left as it is");
        return;
    }
    GetEngine().UpdateLayout();
    const engine::Rect& rect = _grid->gameObject()->WorldRect();
    const float W = rect.width, H = rect.height, s = _cardSpacing;

    const float A = W - W * s;
    const float B = H - H * s;
    float S = 0;
    int k = 1;
    int c = 0, r = 0;
    float w = 0, h = 0;
    for (;;) {
        c = CeilCount(N * maxRow / static_cast<float>(k));
        _maxCardsInRow = c;
        w = A / static_cast<float>(c) - (A / static_cast<float>(c)) * s;
        r = CeilCount(N * maxCol / static_cast<float>(c));
        h = B / static_cast<float>(r) - (B / static_cast<float>(r)) * s;
        const float m = std::min(w, h);
        if (m > S) {
            S = m;
            ++k;
            continue;
        }
        break;
    }
    _grid->SetCellSize({S, S});
    _grid->SetSpacing({S * s, S * s});
    if (w <= h)
        _grid->SetConstraint(engine::GridLayout::Constraint::FixedColumnCount, c);
    else
        _grid->SetConstraint(engine::GridLayout::Constraint::FixedRowCount, r);
}

void MemoryGameBoard::CreateBoardCards(int amountOfCardsOnBoard, const std::vector<engine::Sprite*>& backSprites) {
    _cardsOnBoard.clear();
    _inactiveCards.clear();
    if (amountOfCardsOnBoard <= 0) return;
    if (!_cardTemplate || !_grid) {
        Info(std::string("no ") + (_cardTemplate ? "grid" : "card template") + "; no cards are created");
        return;
    }
    const int K = static_cast<int>(backSprites.size());
    if (K == 0) Info("no back sprites; the cards keep the template's back");
    const int R = std::max(_maxCardsInRow, 1);
    engine::GameObject* templateObject = _cardTemplate->gameObject();
    for (int i = 0; i < amountOfCardsOnBoard; ++i) {
        engine::GameObject* copy = GetEngine().Instantiate(*templateObject, _grid->gameObject());
        MemoryGameCard* card = copy->GetComponent<MemoryGameCard>();
        if (K > 0) card->Init(backSprites[((i % R) + ((i / R) % K)) % K]);
        _cardsOnBoard.push_back(card);
        _inactiveCards.push_back(card);
        AttachHandlers(*card);
    }
}

void MemoryGameBoard::AlignLastRowCards(const std::vector<engine::Sprite*>& backSprites) {
    const int n = static_cast<int>(_cardsOnBoard.size());
    const int R = _maxCardsInRow;
    if (R <= 0 || !_grid) return;
    const int q = n / R;
    const int L = n - q * R;
    if (L == 0) return;
    const int K = static_cast<int>(backSprites.size());
    const float cw = _grid->CellSize().x, sx = _grid->Spacing().x;
    const float x = static_cast<float>(R - L) * 0.5f * cw + static_cast<float>(R - L) * 0.5f * sx;
    for (int j = 0; j < L; ++j) {
        MemoryGameCard* card = _cardsOnBoard[q * R + j].Get();
        if (!card) continue;
        card->MoveToPosition({x, 0, 0});
        if (K > 0) card->Init(backSprites[(q + j + 1) % K]);
    }
}

void MemoryGameBoard::ActivateCards() {
    const std::size_t k = _inactiveCards.size();
    std::vector<engine::Sprite*> firstFaces;
    const bool partial = k < _cardsInGame.size();
    if (partial) firstFaces.assign(_cardsInGame.begin(), _cardsInGame.begin() + static_cast<std::ptrdiff_t>(k));
    std::vector<engine::Sprite*>& source = partial ? firstFaces : _cardsInGame;
    if (_shuffleAlgorithm) _shuffleAlgorithm->Shuffle(source);
    const std::vector<engine::Sprite*>& dealt = source;
    for (std::size_t i = 0; i < dealt.size() && i < k; ++i) {
        MemoryGameCard* card = _inactiveCards[i].Get();
        if (!card) continue;
        card->SetFrontSprite(dealt[i]);
        _activeCards.push_back(card);
        if (card->IsShowing()) card->FlipCard(_cardAnimationSpeed);
        card->EnableCard(_cardAnimationSpeed);
    }
    // Cards left without a face are out of play: found ones are already hidden and locked; at a first deal
    // short of faces they keep their backs and must not start turns of faceless cards.
    for (std::size_t i = dealt.size(); i < k; ++i)
        if (MemoryGameCard* card = _inactiveCards[i].Get()) card->canClick = false;
    if (partial)
        _cardsInGame.erase(_cardsInGame.begin(), _cardsInGame.begin() + static_cast<std::ptrdiff_t>(k));
    else
        _cardsInGame.clear();
    _inactiveCards.clear();
}

// ---------------------------------------------------------------- turns

void MemoryGameBoard::OnCardClicked(MemoryGameCard* clickedCard) {
    clickedCard->FlipCard(_cardAnimationSpeed);
    if (_audio) _audio->PlayFlipCardAudioClip();
    if (!_firstSelectedCard) {
        _firstSelectedCard = clickedCard;
        clickedCard->canClick = false;
        return;
    }
    LockCards(true);
    _comparing = true;
    _compareRoutine = StartRoutine(CompareDelay(clickedCard));
}

engine::Routine MemoryGameBoard::CompareDelay(MemoryGameCard* clickedCard) {
    engine::Ref<MemoryGameCard> second = clickedCard;
    co_await engine::WaitForSeconds(_cardAnimationSpeed == 0 ? 0.5 : DecimalSeconds(_cardAnimationSpeed));
    _comparing = false;
    CardsTurned.Raise();
    if (MemoryGameCard* first = _firstSelectedCard.Get(); first && second) first->CompairToCard(second);
    _firstSelectedCard = nullptr;
}

void MemoryGameBoard::MoveToWaiting(MemoryGameCard* card) {
    auto it = std::find(_activeCards.begin(), _activeCards.end(), card);
    if (it != _activeCards.end()) _activeCards.erase(it);
    _inactiveCards.push_back(card);
}

void MemoryGameBoard::RemoveMatchedCards(MemoryGameCard* card1, MemoryGameCard* card2) {
    if (_audio) _audio->PlayGoodMatchAudioClip();
    MoveToWaiting(card1);
    if (_levelSettings) _levelSettings->ChangeTurnAmount();
    card1->DisableCard(_cardAnimationSpeed);
    MoveToWaiting(card2);
    card2->DisableCard(_cardAnimationSpeed);
    if (_levelSettings && _levelSettings->JogadaValidaNaoConta()) _levelSettings->AddNumberOfMoves(1);
    if (_cardsInGame.empty() && _activeCards.empty()) {
        if (_levelSettings) _levelSettings->SetConcluido(true);
        AllCardsMatched.Raise();
        return;
    }
    const int threshold = _activateAtMatchesFoundPercentage * static_cast<int>(_cardsOnBoard.size()) / 100;
    if (static_cast<int>(_inactiveCards.size()) >= threshold) ActivateCards();
    if (!CheckIfHasMoves()) LockCards(false);
}

void MemoryGameBoard::FlipMatchedCards(MemoryGameCard* card1, MemoryGameCard* card2) {
    if (_audio) _audio->PlayBadMatchAudioClip();
    if (_levelSettings) _levelSettings->ChangeTurnAmount();
    card1->FlipCard(_cardAnimationSpeed);
    card2->FlipCard(_cardAnimationSpeed);
    if (!CheckIfHasMoves()) LockCards(false);
}

bool MemoryGameBoard::CheckIfHasMoves() {
    if (!_levelSettings || _levelSettings->GetNumberOfMoves() > 0) return false;
    if (!CheckBoard()) return false;
    LockCards(true);
    _levelSettings->SetConcluido(false);
    AllMovesUsed.Raise();
    return true;
}

bool MemoryGameBoard::CheckBoard() {
    engine::Log::Info("Active cards " + std::to_string(_activeCards.size()) + "\nCards in game " +
                      std::to_string(_cardsInGame.size()) + "\nCards on board " +
                      std::to_string(_cardsOnBoard.size()) + "\nInactive cards " +
                      std::to_string(_inactiveCards.size()));
    return !_activeCards.empty();
}

void MemoryGameBoard::LockCards(bool lockCards) {
    for (auto& card : _activeCards)
        if (card) card->canClick = !lockCards;
}
