// Where a watched rewarded ad sends its extra moves: the flow controller, as the ads glue sees it.
#pragma once

#include "engine/Component.h"

// The ads glue offers an ad only while IsGameActive(), and calls GanharMaisJogadas once per moves reward
// earned, on the component the scene wires.
class ExtraMovesSink : public engine::Component {
public:
    virtual bool IsGameActive() const = 0;
    virtual void GanharMaisJogadas() = 0;
};
