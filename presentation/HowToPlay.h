// A screen over the game, "How to play" or the records: opened by a button, closed by its Back button.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

// On the screen's own object, which starts hidden and covers whatever opened it ("How to play" from the start
// menu and the pause panels, the records from the menu). The screen only shows: the game under it stays as it
// stands (a paused game stays paused). Back closes it (the cancel key presses Back),
// and the focus goes back to the button that opened it.
class HowToPlay : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Operation("Open", &HowToPlay::Open).Operation("Close", &HowToPlay::Close);
    }

    void Open();
    void Close();

private:
    engine::Ref<engine::GameObject> _openedFrom;  // the focused button when it opened, if any
};
