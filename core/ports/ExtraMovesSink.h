// Where a watched rewarded ad sends its extra moves: the flow controller, as the ads glue sees it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

// The ads glue offers an ad only while TakesExtraMoves(), and calls GanharMaisJogadas once per moves reward
// earned, on the component the scene wires; the "+3 Moves" button looks again at each of the events below.
class ExtraMovesSink : public engine::Component {
public:
    // A game runs and no comparison that can end it waits: moves an ad pays now reach a game still going on.
    virtual bool TakesExtraMoves() const = 0;
    virtual void GanharMaisJogadas() = 0;

    engine::Event<> Started;  // at the end of every game start
    engine::Event<> Ended;    // when a game ends, after the flow's own Finish
    // A comparison that can end the game begins, or its delay ends and it is resolved.
    engine::Event<> DecidingComparisonChanged;
};
