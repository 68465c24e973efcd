// The panel's opening and closing sequences and its two constant-speed approaches, one step a frame.
#include "presentation/MoverPanel.h"

#include <memory>

#include "core/ports/Motion.h"
#include "engine/Animation.h"
#include "engine/Engine.h"

namespace {

constexpr float kAlphaAberto = 0.9f;  // backdrop opacity while open
constexpr float kAlphaFechado = 0.0f;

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
    if (_panelRect) {
        _panelRect->SetOpacity(1);
        _panelRect->SetTakesTaps(true);
    }
    StartRoutine(AtivarAnim(abriu));
}

engine::Routine MoverPanel::AtivarAnim(bool abriu) {
    if (abriu) {
        co_await MudarAlpha(_panelFundo, kAlphaAberto);
        StartRoutine(MoverPainel(_panelRect, _posOn));  // the opening ends without waiting for the slide
    } else {
        co_await MoverPainel(_panelRect, _posOff);
        co_await MudarAlpha(_panelFundo, kAlphaFechado);
        if (_panelFundo) _panelFundo->gameObject()->SetActive(false);
    }
}

// Fades a copy of the image's colour, read once, and sets it after every step; the image's active state is
// left alone. `fazendoFade` is set until the fade arrives.
engine::Routine MoverPanel::MudarAlpha(const engine::Ref<engine::Image>& img, float alpha) {
    fazendoFade = true;
    if (!img) return {};
    auto color = std::make_shared<engine::Color>(img->GetColor());
    return engine::Approach<float>([img, color] { return img ? &color->a : nullptr; }, alpha, _velFade,
                                   [img, color] { img->SetColor(*color); }, [this] { fazendoFade = false; });
}

// Slides to (the content's x as it stands now, `y`). `movendoPanel` is set until the slide arrives.
// With reduced motion the content fades instead, in at its open place or out from where it stands, over the
// frames the slide would take: the same approach runs on a stand-in position, and the content jumps to where
// the slide ends as it arrives. A sliding panel's buttons are where they will be only once it has arrived;
// a fading one's stand there throughout, so they take no tap until the fade ends, as if they came in too.
engine::Routine MoverPanel::MoverPainel(const engine::Ref<engine::GameObject>& rect, float y) {
    movendoPanel = true;
    if (!rect) return {};
    const engine::Vec2 pos{rect->Transform().anchoredPosition.x, y};
    if (!motion::Reduced(GetEngine().GetSettings()))
        return engine::Approach<engine::Vec2>([rect] { return rect ? &rect->Transform().anchoredPosition : nullptr; },
                                              pos, _velObj, {}, [this] { movendoPanel = false; });
    const bool in = y == _posOn;
    auto slide = std::make_shared<engine::Vec2>(rect->Transform().anchoredPosition);
    const float length = engine::ApproachDistance(*slide, pos);
    if (in) rect->Transform().anchoredPosition = pos;
    rect->SetOpacity(in ? 0 : 1);
    rect->SetTakesTaps(false);
    const auto shown = [rect, slide, pos, length, in] {
        const float left = length > 0 ? engine::ApproachDistance(*slide, pos) / length : 0;
        if (rect) rect->SetOpacity(in ? 1 - left : left);
    };
    return engine::Approach<engine::Vec2>([rect, slide] { return rect ? slide.get() : nullptr; }, pos, _velObj, shown,
                                          [this, rect, slide] {
                                              rect->Transform().anchoredPosition = *slide;
                                              rect->SetOpacity(1);
                                              rect->SetTakesTaps(true);
                                              movendoPanel = false;
                                          });
}
