// A panel the flow controller opens and closes (pause, victory, defeat); the sliding panel animates it.
#pragma once

#include "engine/Component.h"

// The flow controller shows the panel's object, then calls AbrirPanel; it calls FecharPanel on a panel
// whose object is active. Each call's first step runs inside it.
class Panel : public engine::Component {
public:
    virtual void AbrirPanel() = 0;
    virtual void FecharPanel() = 0;
};
