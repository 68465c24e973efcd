// A board's cards on its grid: layout, copies, indices, the comparison delay and a turn's feedback.
#include "core/CardGrid.h"

#include <utility>

#include "core/ports/Motion.h"

// Turns a card template and a computed layout into live cards under a grid object, and plays the
// feedback of a turn. Add appends each copy to _cards, and a card's place in that list is its
// number, which At and IndexOf translate in both directions until Clear empties the list. The
// comparison delay and the feedback calls are static and never touch the list, so they work on the
// cards they are given.
engine::Rect CardGrid::Area(engine::Engine& engine, engine::GridLayout& grid) {
    engine.UpdateLayout();
    return grid.gameObject()->WorldRect();
}

void CardGrid::Lay(engine::GridLayout& grid, const BoardLayout& layout) {
    grid.SetCellSize({layout.cellSize, layout.cellSize});
    grid.SetSpacing({layout.spacing, layout.spacing});
    grid.SetConstraint(layout.fixedColumns ? engine::GridLayout::Constraint::FixedColumnCount
                                           : engine::GridLayout::Constraint::FixedRowCount,
                       layout.count);
}

MemoryGameCard* CardGrid::Add(engine::Engine& engine, const MemoryGameCard& cardTemplate, engine::GridLayout& grid) {
    engine::GameObject* copy = engine.Instantiate(*cardTemplate.gameObject(), grid.gameObject());
    MemoryGameCard* card = copy->GetComponent<MemoryGameCard>();
    _cards.push_back(card);
    return card;
}

void CardGrid::Clear(engine::Engine& engine, const std::function<void(MemoryGameCard&)>& detach) {
    for (auto& card : _cards) {
        MemoryGameCard* c = card.Get();
        // A card can be gone before its entry is, so `detach` gets live cards only.
        if (!c) continue;
        detach(*c);
        engine.Destroy(c->gameObject());
    }
    _cards.clear();
}

MemoryGameCard* CardGrid::At(int index) const {
    // Also catches the -1 of IndexOf, which can thus be passed in and gives nullptr.
    if (index < 0 || index >= Count()) return nullptr;
    return _cards[static_cast<std::size_t>(index)].Get();
}

int CardGrid::IndexOf(const MemoryGameCard* card) const {
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i].Get() == card) return static_cast<int>(i);
    return -1;
}

// Taken by value because the coroutine outlives the call: a reference to the caller's function
// could dangle during the wait.
engine::Routine CardGrid::CompareAfter(double seconds, std::function<void()> compare) {
    co_await engine::WaitForSeconds(seconds);
    compare();
}

void CardGrid::TurnUp(MemoryGameCard& card, float seconds, SoundEffects* audio, engine::AudioClip* faceSound) {
    card.FlipCard(seconds);
    if (!audio) return;
    if (faceSound)
        audio->PlayFaceAudioClip(faceSound);
    else
        audio->PlayFlipCardAudioClip();
}

void CardGrid::ShowMatch(MemoryGameCard& first, MemoryGameCard& second, float seconds, SoundEffects* audio) {
    if (audio) audio->PlayGoodMatchAudioClip();
    first.DisableCard(seconds);
    second.DisableCard(seconds);
    if (motion::Reduced(first.GetEngine().GetSettings())) return;
    first.Pop();
    second.Pop();
}

void CardGrid::ShowMismatch(MemoryGameCard& first, MemoryGameCard& second, float seconds, SoundEffects* audio) {
    if (audio) audio->PlayBadMatchAudioClip();
    first.FlipCard(seconds);
    second.FlipCard(seconds);
    // Tested after the cards have been told to turn back, so reduced motion costs nothing but the
    // shake.
    if (motion::Reduced(first.GetEngine().GetSettings())) return;
    first.Shake();
    second.Shake();
}
