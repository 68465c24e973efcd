// Showing and hiding the "How to play" screen, with the focus handed back.
#include "presentation/HowToPlay.h"

#include "engine/Engine.h"

void HowToPlay::Open() {
    _openedFrom = GetEngine().GetFocus().Focused();
    gameObject()->SetActive(true);
}

void HowToPlay::Close() {
    gameObject()->SetActive(false);
    if (_openedFrom) GetEngine().GetFocus().ReturnTo(_openedFrom.Get());
    _openedFrom = nullptr;
}
