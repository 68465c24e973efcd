// The panel's opening and closing sequences and its two constant-speed approaches, one step a frame.
#include "presentation/MoverPanel.h"

#include <cmath>

#include "engine/Engine.h"

namespace {

constexpr float kAlphaAberto = 0.9f;  // backdrop opacity while open
constexpr float kAlphaFechado = 0.0f;
constexpr float kChegou = 0.001f;  // an approach stops once it is this close to its target

}  // namespace

void MoverPanel::Start() {
    if (_panelFundo) {
        engine::Color color = _panelFundo->GetColor();
        color.a = kAlphaFechado;
        _panelFundo->SetColor(color);
    }
    if (_panelRect) _panelRect->Transform().anchoredPosition.y = _posOff;
    if (_panelFundo) _panelFundo->gameObject()->SetActive(false);
}

void MoverPanel::AbrirPanel() { Begin(true); }

void MoverPanel::FecharPanel() { Begin(false); }

// The sequence under way, with its fade or slide, stops where it stands: two sequences pulling the backdrop and
// the content in opposite directions every frame would lock the panel over the screen.
void MoverPanel::Begin(bool abriu) {
    StopAllRoutines();
    fazendoFade = false;
    movendoPanel = false;
    StartRoutine(AtivarAnim(abriu));
}

engine::Routine MoverPanel::AtivarAnim(bool abriu) {
    if (abriu) {
        fazendoFade = true;
        StartRoutine(MudarAlpha(_panelFundo, kAlphaAberto));
        while (fazendoFade) co_await engine::NextFrame();
        movendoPanel = true;
        const float x = _panelRect ? _panelRect->Transform().anchoredPosition.x : 0;
        StartRoutine(MoverPainel(_panelRect, {x, _posOn}));
    } else {
        movendoPanel = true;
        const float x = _panelRect ? _panelRect->Transform().anchoredPosition.x : 0;
        StartRoutine(MoverPainel(_panelRect, {x, _posOff}));
        while (movendoPanel) co_await engine::NextFrame();
        fazendoFade = true;
        StartRoutine(MudarAlpha(_panelFundo, kAlphaFechado));
        while (fazendoFade) co_await engine::NextFrame();
        if (_panelFundo) _panelFundo->gameObject()->SetActive(false);
    }
}

// Ends on the frame after its last step, within 0.001 of `alpha`, without snapping to it; the image's active
// state is left alone.
engine::Routine MoverPanel::MudarAlpha(engine::Ref<engine::Image> img, float alpha) {
    if (!img) co_return;
    engine::Color color = img->GetColor();
    for (;;) {
        const float d = std::abs(color.a - alpha);
        if (!(d > kChegou)) break;
        const float t = engine::Clamp01(static_cast<float>(GetEngine().DeltaTime()) / (d / _velFade));
        color.a = color.a + (alpha - color.a) * t;
        img->SetColor(color);
        co_await engine::NextFrame();
        if (!img) co_return;  // the backdrop went away mid-fade
    }
    fazendoFade = false;
}

// Only the coordinates of `pos` are approached; the caller passes the content's own x to keep it.
engine::Routine MoverPanel::MoverPainel(engine::Ref<engine::GameObject> rect, engine::Vec2 pos) {
    if (!rect) co_return;
    for (;;) {
        engine::Vec2& current = rect->Transform().anchoredPosition;
        const float d = engine::Distance(current, pos);
        if (!(d > kChegou)) break;
        const float t = engine::Clamp01(static_cast<float>(GetEngine().DeltaTime()) / (d / _velObj));
        current = current + (pos - current) * t;
        co_await engine::NextFrame();
        if (!rect) co_return;  // the content went away mid-slide
    }
    movendoPanel = false;
}
