// The cards of a board on its grid, for the levels board and the modes' alike: the layout, the copies of the
// card template, a card's index, the comparison delay and what a turn shows and sounds.
#pragma once

#include <functional>
#include <vector>

#include "core/BoardLayout.h"
#include "core/MemoryGameCard.h"
#include "core/ports/SoundEffects.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

// Held by a board; the cards are numbered in creation order, the grid's order, from 0.
class CardGrid {
public:
    // The grid's rectangle, laid out first so that it is the board's current area.
    static engine::Rect Area(engine::Engine& engine, engine::GridLayout& grid);
    // Gives the grid `layout`'s square cells, spacing and fixed column or row count.
    static void Lay(engine::GridLayout& grid, const BoardLayout& layout);

    // A copy of `cardTemplate` as the grid's last child, kept as the next card.
    MemoryGameCard* Add(engine::Engine& engine, const MemoryGameCard& cardTemplate, engine::GridLayout& grid);
    // Destroys every card, after `detach` has let go of each one's events.
    void Clear(engine::Engine& engine, const std::function<void(MemoryGameCard&)>& detach);

    int Count() const { return static_cast<int>(_cards.size()); }
    MemoryGameCard* At(int index) const;
    // The card's number, -1 for a card not on this grid.
    int IndexOf(const MemoryGameCard* card) const;
    const std::vector<engine::Ref<MemoryGameCard>>& Cards() const { return _cards; }

    // The comparison of a turn's two cards: `compare` runs once `seconds` of frame time have passed.
    static engine::Routine CompareAfter(double seconds, std::function<void()> compare);

    // What the player sees and hears, the same on every board. A card turned by a tap turns with the flip
    // sound, or with its face's own sound when it has one (a set played by ear); a found pair plays the match sound
    // (which also buzzes) and fades out with a pop; a mismatch plays the miss sound (a buzz too) and turns back with a
    // shake. No sound controller plays nothing; reduced motion drops the pop and the shake.
    static void TurnUp(MemoryGameCard& card, float seconds, SoundEffects* audio,
                       engine::AudioClip* faceSound = nullptr);
    static void ShowMatch(MemoryGameCard& first, MemoryGameCard& second, float seconds, SoundEffects* audio);
    static void ShowMismatch(MemoryGameCard& first, MemoryGameCard& second, float seconds, SoundEffects* audio);

private:
    std::vector<engine::Ref<MemoryGameCard>> _cards;
};
