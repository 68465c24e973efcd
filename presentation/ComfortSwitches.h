// The start menu's comfort switches: reduced motion, stored as "ReducedMotion", and the text size, "TextSize".
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"

// On the menu's object. The motion switch's label reads "Motion: Full" or "Motion: Reduced" in the current
// language: the system's preference until the player taps it, then the player's choice, stored at once. The
// text switch's, "Text: Normal" or "Text: Large": large draws every label a quarter bigger (each still shrinks
// to fit its box), from the menu's first showing on.
class ComfortSwitches : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_motionLabel", &ComfortSwitches::_motionLabel).Field("_textLabel", &ComfortSwitches::_textLabel);
        t.Operation("TrocarMovimento", &ComfortSwitches::TrocarMovimento)
            .Operation("TrocarTamanhoTexto", &ComfortSwitches::TrocarTamanhoTexto)
            .Operation("MostrarTextos", &ComfortSwitches::MostrarTextos);
    }

    // Turns reduced motion on if it is off, else off, and stores the choice.
    void TrocarMovimento();
    // Switches the text between normal and large, and stores the choice.
    void TrocarTamanhoTexto();
    void MostrarTextos();

protected:
    void OnEnable() override { MostrarTextos(); }

private:
    engine::Ref<engine::Text> _motionLabel, _textLabel;
};
