// The start menu's own labels: the play button names the level reached, and the stars won so far.
#pragma once

#include "core/ChosenMode.h"
#include "core/LevelSettings.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/Ui.h"

// On the menu's object. Its labels are written before the first frame, whenever the menu is shown again, and
// by the mode and language buttons (MostrarTextos). Before the first frame it also reports stored best stars
// it cannot use.
class MenuInicial : public engine::Component {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_levelSettings", &MenuInicial::_levelSettings)
            .Field("_modes", &MenuInicial::_modes)
            .Field("_tmpNivel", &MenuInicial::_tmpNivel)
            .Field("_tmpEstrelas", &MenuInicial::_tmpEstrelas);
        t.State("totalStars", &MenuInicial::_totalStars);
        t.Operation("MostrarTextos", &MenuInicial::MostrarTextos);
    }

    // The play label: "LEVEL 7" in its language for the levels, else "PLAY"; the stars: "★ 14", none while no
    // level has any.
    void MostrarTextos();

protected:
    void Start() override;
    void OnEnable() override { MostrarTextos(); }

private:
    void Mostrar(bool reportBadStars);

    engine::Ref<LevelSettings> _levelSettings;
    engine::Ref<ChosenMode> _modes;  // none: the levels are the only mode
    engine::Ref<engine::Text> _tmpNivel;
    engine::Ref<engine::Text> _tmpEstrelas;
    int _totalStars = 0;  // the best stars of every level, added up
};
