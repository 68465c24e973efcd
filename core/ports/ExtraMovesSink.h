// Where a watched rewarded ad sends its extra moves: the flow controller, as the ads glue sees it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

// The ads glue offers an ad only while IsGameActive(), and calls GanharMaisJogadas once per moves reward
// earned, on the component the scene wires; the "+3 Moves" button looks again at every start and end.
class ExtraMovesSink : public engine::Component {
public:
    virtual bool IsGameActive() const = 0;
    virtual void GanharMaisJogadas() = 0;

    engine::Event<> Started;  // at the end of every game start
    engine::Event<> Ended;    // when a game ends, after the flow's own Finish
};
