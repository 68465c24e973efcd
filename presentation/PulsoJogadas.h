// Signs on the move counter: the count pulses when it changes, and a gain ("+3") rises above it and fades.
#pragma once

#include <string>

#include "core/ports/MoveSigns.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

// On the move counter's object. LevelSettings calls Pulsar when the count it shows changes; the flow controller
// calls MostrarGanho when an ad pays, which may come while the ad's screen still covers the game: the gain then
// rises once the counter can be seen. Both only animate: nothing waits for them.
class PulsoJogadas : public MoveSigns {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_count", &PulsoJogadas::_count)
            .Field("_ganho", &PulsoJogadas::_ganho)
            .Field("_pulseScale", &PulsoJogadas::_pulseScale)
            .Field("_pulseSeconds", &PulsoJogadas::_pulseSeconds)
            .Field("_riseDistance", &PulsoJogadas::_riseDistance)
            .Field("_riseSeconds", &PulsoJogadas::_riseSeconds);
    }

    void Pulsar() override;
    // Shows `text` ("+3") over the count, rising by `_riseDistance` and fading out.
    void MostrarGanho(const std::string& text) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Pulse();
    engine::Routine Rise();
    bool Covered() const;

    engine::Ref<engine::RichText> _count;
    engine::Ref<engine::Text> _ganho;  // inactive but while it rises
    float _pulseScale = 1.3f;          // the count's largest font size, as a share of its own
    float _pulseSeconds = 0.25f;
    float _riseDistance = 90;  // canvas units
    float _riseSeconds = 0.9f;
    float _restFontSize = 0;
    engine::Vec2 _restGanhoPosition{};
    engine::Color _ganhoColor{};
    engine::RoutineId _pulse{}, _rise{};
};
