// Dealing and layout of the board: the faces, the grid, the cards with their backs, the deal and its display.
#include "core/MemoryGameBoard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/BoardLayout.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// Deals a level by keeping two sides in step: _rules plays the game in numbers, and _cards holds
// the objects on screen under the same indices. SetupGame clears the old board, chooses faces,
// sizes the grid, creates the cards and then has the rules deal, which ShowDeal turns into
// sprites, turns and fades. The order counts, because the column count found by SetupGrid decides
// the backs and the place of the last row. ShowRules copies the rules' state into the board's own
// lists after a change.
void Info(const std::string& message) { engine::Log::Info("[MemoryGameBoard] - " + message); }

}  // namespace

void MemoryGameBoard::Awake() { GetEngine().CanvasResized.Add<&MemoryGameBoard::FitToBoard>(this); }

void MemoryGameBoard::FitToBoard() {
    if (_fit.cards <= 0 || !_grid) return;
    const engine::Rect& rect = _grid->gameObject()->WorldRect();
    // The same size would give the same cells, so the search is spared.
    if (engine::Vec2{rect.width, rect.height} == _fit.size) return;
    SetupGrid(_fit.cards, _fit.maxRow, _fit.maxCol);
    if (_fit.alignLastRow) PlaceLastRow();
}

void MemoryGameBoard::OnEnable() {
    // Covers the cards already on the grid; those created later are attached in CreateBoardCards.
    for (auto& card : _cards.Cards())
        if (card) AttachHandlers(*card);
}

void MemoryGameBoard::OnDisable() {
    for (auto& card : _cards.Cards())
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

    _audio = SoundEffects::GetInstance();
    if (!_audio) Info("no sound controller in the scene; the board plays no sound");
    // CreateCards passes the algorithm and the percentage to the new rules, so both must be set
    // before it runs.
    _shuffleAlgorithm = settings->ShuffleAlgorithm();
    _activateAtMatchesFoundPercentage = settings->RefillAtFoundPercentage();
    if (_levelSettings)
        _cardAnimationSpeed = _levelSettings->GetCardFlipSpeed();
    else
        Info("no level settings; moves are not counted");
    ClearCards();
    // Set ahead of Capped and SetupGrid, which name the definition in their log lines.
    _definition = settings->Path().empty() ? "a level definition" : settings->Path();
    // Two separate counts: this one decides how many faces are in the game, the one on the board
    // how many card objects exist. Only this one logs when it is cut to kMaxCards.
    CreateCards(Capped(settings->AmountOfCardsInGame()), settings->CardSprites());
    SetupGrid(std::min(settings->AmountOfCardsOnBoard(), kMaxCards), settings->MaxRow(), settings->MaxCol());
    CreateBoardCards(std::min(settings->AmountOfCardsOnBoard(), kMaxCards), settings->CardBacks());
    // Has to follow SetupGrid, which starts _fit afresh with this flag off.
    _fit.alignLastRow = settings->AlignLastRow();
    if (_fit.alignLastRow) AlignLastRowCards(settings->CardBacks());
    ActivateCards();
}

int MemoryGameBoard::Capped(int amountOfCards) const {
    if (amountOfCards <= kMaxCards) return amountOfCards;
    Info(_definition + " deals " + std::to_string(amountOfCards) + " cards; the board deals the first " +
         std::to_string(kMaxCards));
    return kMaxCards;
}

void MemoryGameBoard::ClearCards() {
    _cards.Clear(GetEngine(), [this](MemoryGameCard& card) { DetachHandlers(card); });
    // New rules drop the old game's cards and selection, while the move count is carried over.
    UseRules(BoardRules());
    ShowRules();
}

void MemoryGameBoard::UseRules(BoardRules rules) {
    // Read before the old rules are overwritten: a count of 12 thus survives the swaps in both
    // ClearCards and CreateCards.
    const int moves = _rules.Moves();
    _rules = std::move(rules);
    if (_levelSettings)
        _rules.SetMoves(moves);
    else
        _rules.CountMoves(false);
}

// The faces become numbers for the rules; two entries of one sprite are one face, as the cards compare them.
void MemoryGameBoard::CreateCards(int amountOfCards, const std::vector<engine::Sprite*>& cardSprites) {
    // FaceSprite uses a face number as an index into this list, so its order must match the one
    // given to Kinds.
    _faces = cardSprites;
    const std::vector<BoardRules::Face> kinds = BoardRules::Kinds(cardSprites);
    // Halving gives the pairs: 7 cards make 3, and a single card makes none, so missing sprites
    // are no news then.
    if (amountOfCards / 2 > 0 && kinds.empty())
        Info("no face sprites for " + std::to_string(amountOfCards) + " cards; no card gets a face");
    const bool freePairs = _levelSettings && _levelSettings->JogadaValidaNaoConta();
    UseRules(BoardRules(BoardRules::FacesInGame(amountOfCards, kinds), _activateAtMatchesFoundPercentage, freePairs,
                        _shuffleAlgorithm.get()));
    ShowRules();
}

void MemoryGameBoard::SetupGrid(int numberOfCards, float maxRow, float maxCol) {
    // Reset before the early returns, so that no column count of an earlier deal reaches the last
    // row's placement.
    _maxCardsInRow = 0;
    _fit = {};
    if (!_grid) {
        Info("no grid; the cards cannot be laid out");
        return;
    }
    if (numberOfCards <= 0) return;
    const engine::Rect rect = CardGrid::Area(GetEngine(), *_grid);
    _fit = {numberOfCards, maxRow, maxCol, false, {rect.width, rect.height}};
    // Search gets the definition's factors only when both are positive; the flag also picks the
    // wording of the message below.
    const bool factors = maxRow > 0 && maxCol > 0;
    BoardLayout layout;
    if (factors) layout = BoardLayout::Search(numberOfCards, maxRow, maxCol, rect.width, rect.height, _cardSpacing);
    // Factors that give no rows or columns, or no room for a card, fall back to a square-ish grid that fits.
    if (!(layout.cellSize > 0)) {
        // The negated test also lets a NaN cell size in here, which `cellSize <= 0` would miss.
        Info(_definition + ": a grid of " + std::to_string(numberOfCards) + " cards with MaxRow " +
             std::to_string(maxRow) + " and MaxCol " + std::to_string(maxCol) +
             (factors ? " has no room for a card" : " has no rows or columns") +
             "; laid out with MaxRow 1 and MaxCol 1");
        layout = BoardLayout::Search(numberOfCards, 1, 1, rect.width, rect.height, _cardSpacing);
    }
    _maxCardsInRow = layout.maxCardsInRow;
    CardGrid::Lay(*_grid, layout);
}

void MemoryGameBoard::CreateBoardCards(int amountOfCardsOnBoard, const std::vector<engine::Sprite*>& backSprites) {
    _cards.Clear(GetEngine(), [this](MemoryGameCard& card) { DetachHandlers(card); });
    if (amountOfCardsOnBoard > 0 && (!_cardTemplate || !_grid)) {
        Info(std::string("no ") + (_cardTemplate ? "grid" : "card template") + "; no cards are created");
        // The rules get this zero too, so they hold no card number without an object behind it.
        amountOfCardsOnBoard = 0;
    }
    _rules.CreateBoardCards(amountOfCardsOnBoard);
    if (amountOfCardsOnBoard > 0) {
        const int K = static_cast<int>(backSprites.size());
        if (K == 0) Info("no back sprites; the cards keep the template's back");
        // At least 1, because the back's formula divides by it.
        const int R = std::max(_maxCardsInRow, 1);
        for (int i = 0; i < amountOfCardsOnBoard; ++i) {
            MemoryGameCard* card = _cards.Add(GetEngine(), *_cardTemplate, *_grid);
            // Each row starts one back further on. With R = 4 and K = 2 the first row reads 0 1 0
            // 1 and the second 1 0 1 0, a chequerboard.
            if (K > 0) card->Init(backSprites[((i % R) + ((i / R) % K)) % K]);
            AttachHandlers(*card);
        }
    }
    ShowRules();
}

void MemoryGameBoard::AlignLastRowCards(const std::vector<engine::Sprite*>& backSprites) {
    // Runs ahead of the check for back sprites, since the placing does not depend on them.
    PlaceLastRow();
    const int n = _cards.Count();
    const int R = _maxCardsInRow;
    if (R <= 0 || !_grid) return;
    const int q = n / R;
    const int K = static_cast<int>(backSprites.size());
    if (K == 0) return;
    // Shifts the short row's backs by one: 10 cards in rows of 4 give q = 2 and leave cards 8 and
    // 9, which with K = 2 get backs 1 and 0 instead of 0 and 1. A full last row leaves nothing to
    // loop over.
    for (int j = 0; j < n - q * R; ++j)
        if (MemoryGameCard* card = _cards.At(q * R + j)) card->Init(backSprites[(q + j + 1) % K]);
}

// A last row shorter than the others is moved to the middle; every other card sits in its cell.
void MemoryGameBoard::PlaceLastRow() {
    const int n = _cards.Count();
    const int R = _maxCardsInRow;
    if (R <= 0 || !_grid) return;
    const int q = n / R;
    const int L = n - q * R;
    const float cw = _grid->CellSize().x, sx = _grid->Spacing().x;
    // Half the missing cells with their gaps: with R = 4, L = 2, cells of 100 and spacing 10, x is
    // 100 + 10 = 110.
    const float x = static_cast<float>(R - L) * 0.5f * cw + static_cast<float>(R - L) * 0.5f * sx;
    // Cards outside a short last row are written too, with 0, which undoes an earlier shift.
    for (int i = 0; i < n; ++i)
        if (MemoryGameCard* card = _cards.At(i)) card->MoveToPosition({L > 0 && i >= q * R ? x : 0, 0, 0});
}

void MemoryGameBoard::ActivateCards() { ShowDeal(_rules.ActivateCards()); }

// The cards that were dealt a face turn face down and fade in; the ones left without a face are out of play:
// found ones are already hidden and locked, and at a first deal short of faces they keep their backs and must
// not start turns of faceless cards.
void MemoryGameBoard::ShowDeal(const BoardRules::Deal& deal) {
    ShowRules();
    for (BoardRules::Card index : deal.dealt) {
        MemoryGameCard* card = CardAt(index);
        if (!card) continue;
        card->SetFrontSprite(FaceSprite(_rules.FaceOf(index)));
        // FlipCard turns a card either way, as TurnUp and ShowMismatch both rely on, so calling it
        // on a face-down card would reveal the new face.
        if (card->IsShowing()) card->FlipCard(_cardAnimationSpeed);
        card->EnableCard(_cardAnimationSpeed);
    }
    for (BoardRules::Card index : deal.leftOut)
        if (MemoryGameCard* card = CardAt(index)) card->canClick = false;
}

engine::Sprite* MemoryGameBoard::FaceSprite(BoardRules::Face face) const {
    // Numbers outside the list, negative ones included, give no sprite.
    return face >= 0 && face < static_cast<int>(_faces.size()) ? _faces[static_cast<std::size_t>(face)] : nullptr;
}

void MemoryGameBoard::ShowRules() {
    // Data flows one way, from the rules to these lists; they are rebuilt whole, so a change made
    // to them directly is lost at the next call.
    _cardsInGame.clear();
    for (BoardRules::Face face : _rules.CardsInGame()) _cardsInGame.push_back(FaceSprite(face));
    const auto cards = [this](const std::vector<BoardRules::Card>& from, std::vector<engine::Ref<MemoryGameCard>>& to) {
        to.clear();
        for (BoardRules::Card card : from) to.push_back(CardAt(card));
    };
    cards(_rules.ActiveCards(), _activeCards);
    cards(_rules.InactiveCards(), _inactiveCards);
    _firstSelectedCard = CardAt(_rules.FirstSelected());
}
