// A sliding panel: opening darkens its backdrop and then slides the content in; closing slides the content
// out and then clears and hides the backdrop. With reduced motion the slides are fades of the same length.
#pragma once

#include "core/ports/Panel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Ui.h"

// The flow controller opens and closes the pause, victory and defeat panels, after showing the panel's own
// object; buttons may call AbrirPanel and FecharPanel through the scene. A call while the other sequence runs
// stops it at once: the new sequence goes on from where the backdrop and the content stand. With reduced
// motion the content takes no taps while it fades.
class MoverPanel : public Panel {
public:
    template <class C>
    static void Describe(engine::TypeBuilder<C>& t) {
        t.Field("_panelFundo", &MoverPanel::_panelFundo)
            .Field("_panelRect", &MoverPanel::_panelRect)
            .Field("_posOff", &MoverPanel::_posOff)
            .Field("_posOn", &MoverPanel::_posOn)
            .Field("_velFade", &MoverPanel::_velFade)
            .Field("_velObj", &MoverPanel::_velObj);
        t.State("fazendoFade", &MoverPanel::fazendoFade)
            .State("movendoPanel", &MoverPanel::movendoPanel)
            .State("position",
                   [](const MoverPanel& p) {
                       return p._panelRect
                                  ? engine::FieldCodec<engine::Vec2>::Dump(p._panelRect->Transform().anchoredPosition)
                                  : engine::Json(nullptr);
                   })
            .State("alpha", [](const MoverPanel& p) {
                return p._panelFundo ? engine::Json(p._panelFundo->GetColor().a) : engine::Json(nullptr);
            });
        t.Operation("AbrirPanel", &MoverPanel::AbrirPanel).Operation("FecharPanel", &MoverPanel::FecharPanel);
    }

    // Starts the opening; its first step runs inside the call. The panel's object must be active.
    void AbrirPanel() override;
    // Starts the closing; its first step runs inside the call. The panel's object must be active.
    void FecharPanel() override;

    bool fazendoFade = false;   // a backdrop fade started by this panel has not finished
    bool movendoPanel = false;  // a slide started by this panel has not finished

protected:
    // Puts the panel in its closed state at once: backdrop clear and hidden, content at _posOff.
    void Start() override;

private:
    void Begin(bool abriu);
    engine::Routine AtivarAnim(bool abriu);
    engine::Routine MudarAlpha(const engine::Ref<engine::Image>& img, float alpha);
    engine::Routine MoverPainel(const engine::Ref<engine::GameObject>& rect, float y);

    engine::Ref<engine::Image> _panelFundo;      // full-screen backdrop whose colour alpha fades
    engine::Ref<engine::GameObject> _panelRect;  // the content; slides through its anchored position
    float _posOff = 0;                           // content's anchored y when closed, out of view (canvas units)
    float _posOn = 0;                            // content's anchored y when open (canvas units)
    float _velFade = 1;                          // backdrop fade speed, alpha per second; 1 unless the scene sets it
    float _velObj = 1;                           // slide speed, canvas units per second; 1 unless the scene sets it
};
