// Signs on the move counter: the budget's owner asks for a pulse when the count it shows changes, the flow
// controller for a rising gain when an ad pays.
#pragma once

#include <string>

#include "engine/Component.h"

// Both only animate; nothing waits for them.
class MoveSigns : public engine::Component {
public:
    virtual void Pulsar() = 0;
    // Shows `text` ("+3") rising over the count.
    virtual void MostrarGanho(const std::string& text) = 0;
};
