// The analytics events of the game flow: a level won or lost, extra moves earned; the analytics glue logs them.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

// The flow controller takes GetInstance() before its first frame and reports each event as it happens; which
// wins are worth an event is the flow's rule, how an event is named and sent is the glue's.
class GameAnalytics : public engine::Component {
public:
    // The most recently woken analytics component; none before the first one or once it is destroyed.
    static GameAnalytics* GetInstance() { return instance.Get(); }

    virtual void LevelCompleted(int level) = 0;
    virtual void LevelLost(int level) = 0;
    virtual void ExtraMovesEarned() = 0;

protected:
    void Awake() override { instance = this; }

private:
    static inline engine::Ref<GameAnalytics> instance;
};
