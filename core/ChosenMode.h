// What the start menu knows of the ways to play: whether Play starts the levels game. The modes' controller
// answers it; the levels game never sees the modes themselves.
#pragma once

#include "engine/Component.h"

// The menu reads it whenever it writes its labels: "LEVEL 7" and the stars belong to the levels game only.
class ChosenMode : public engine::Component {
public:
    virtual bool PlaysLevels() const = 0;
};
