// The start menu's comfort switches: reduced motion, stored as "ReducedMotion".
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"

// On the menu's object. The motion switch's label reads "Motion: Full" or "Motion: Reduced" in the current
// language: the system's preference until the player taps it, then the player's choice, stored at once.
class ComfortSwitches : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_motionLabel", &ComfortSwitches::_motionLabel);
        t.Operation("TrocarMovimento", &ComfortSwitches::TrocarMovimento)
            .Operation("MostrarTextos", &ComfortSwitches::MostrarTextos);
    }

    // Turns reduced motion on if it is off, else off, and stores the choice.
    void TrocarMovimento();
    void MostrarTextos();

protected:
    void OnEnable() override { MostrarTextos(); }

private:
    engine::Ref<engine::Text> _motionLabel;
};
