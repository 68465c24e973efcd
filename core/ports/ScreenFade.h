// The full-screen fade as the level settings ask for it; the fade controller draws it.
#pragma once

#include "engine/Component.h"

// The level settings call Fade(false, 0) when the game scene starts, on the component the scene wires.
class ScreenFade : public engine::Component {
public:
    // Fades towards opacity `alpha` (0 transparent .. 1 opaque); at the target the fade image is shown if
    // `ativou`, else hidden. The first step runs inside the call.
    virtual void Fade(bool ativou, float alpha) = 0;
};
