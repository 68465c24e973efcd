// Moving the focus over the buttons a tap could reach, pressing them by key, and the ring around it.
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

constexpr float kRingWidth = 10;  // canvas units
constexpr float kRingGap = 6;     // between the button's rectangle and the ring
constexpr Color kRingColor{1.0f, 0.82f, 0.1f, 1.0f};

}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    if (name == "Left") return Key::Left;
    if (name == "Right") return Key::Right;
    if (name == "Up") return Key::Up;
    if (name == "Down") return Key::Down;
    if (name == "Return") return Key::Submit;
    if (name == "Escape") return Key::Cancel;
    return std::nullopt;
}

const char* KeyName(Key key) {
    switch (key) {
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Submit: return "Return";
        case Key::Cancel: return "Escape";
    }
    return "";
}

GameObject* Focus::Focused() const { return _focused.Get(); }

bool Focus::IsReachable(const Button& button) const {
    if (!button.IsActiveAndEnabled() || !button.Interactable()) return false;
    return _engine.HitButton(button.gameObject()->WorldRect().Center()) == &button;
}

std::vector<Button*> Focus::Reachable() const {
    std::vector<Button*> found;
    for (Button* button : _engine.FindObjectsOfType<Button>())
        if (IsReachable(*button)) found.push_back(button);
    return found;
}

// A button that merely stopped taking taps (a found card fading out) hands focus to its nearest neighbour;
// anywhere else (a new screen, a panel on top, a new deal) focus goes to the first marked start, else to the
// first button in scene order.
GameObject* Focus::Refocus(const std::vector<Button*>& reachable) const {
    if (reachable.empty()) return nullptr;
    GameObject* old = _focused.Get();
    if (old && old->ActiveInHierarchy()) {
        Button* hit = _engine.HitButton(old->WorldRect().Center());
        if (hit && hit->gameObject() == old) {
            const Vec2 from = old->WorldRect().Center();
            Button* nearest = nullptr;
            float best = std::numeric_limits<float>::infinity();
            for (Button* b : reachable) {
                const Vec2 c = b->gameObject()->WorldRect().Center();
                const float d = std::hypot(c.x - from.x, c.y - from.y);
                if (d < best) best = d, nearest = b;
            }
            return nearest->gameObject();
        }
    }
    for (Button* b : reachable)
        if (b->gameObject()->GetComponent<FocusStart>()) return b->gameObject();
    return reachable.front()->gameObject();
}

// The nearest button within 45 degrees of the key's direction, where a step sideways counts three times a
// step ahead; none there keeps the focus where it is.
GameObject* Focus::Move(const std::vector<Button*>& reachable, Key key) const {
    GameObject* from = _focused.Get();
    const Vec2 origin = from->WorldRect().Center();
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Button* b : reachable) {
        if (b->gameObject() == from) continue;
        const Vec2 c = b->gameObject()->WorldRect().Center();
        const float dx = c.x - origin.x, dy = c.y - origin.y;  // y grows downwards
        float ahead = 0, aside = 0;
        switch (key) {
            case Key::Left: ahead = -dx, aside = dy; break;
            case Key::Right: ahead = dx, aside = dy; break;
            case Key::Up: ahead = -dy, aside = dx; break;
            case Key::Down: ahead = dy, aside = dx; break;
            default: return from;
        }
        if (ahead < 1 || std::fabs(aside) > ahead) continue;
        const float score = ahead + 3 * std::fabs(aside);
        if (score < bestScore) bestScore = score, best = b->gameObject();
    }
    return best ? best : from;
}

void Focus::Press(Key key) {
    _shown = true;
    const std::vector<Button*> reachable = Reachable();
    auto* focusedButton = _focused ? _focused->GetComponent<Button>() : nullptr;
    const bool valid = focusedButton && std::find(reachable.begin(), reachable.end(), focusedButton) != reachable.end();
    if (!valid) _focused = Refocus(reachable);
    switch (key) {
        case Key::Submit:
            if (_focused) _engine.ClickAt(_focused->WorldRect().Center());
            break;
        case Key::Cancel: {
            // The topmost marked button: the last one drawn.
            Button* top = nullptr;
            for (const DrawItem& item : _engine.DrawList()) {
                if (!item.object) continue;
                auto* b = item.object->GetComponent<Button>();
                if (b && item.object->GetComponent<CancelKey>() &&
                    std::find(reachable.begin(), reachable.end(), b) != reachable.end())
                    top = b;
            }
            if (top) _engine.ClickAt(top->gameObject()->WorldRect().Center());
            break;
        }
        default:
            if (_focused && valid) _focused = Move(reachable, key);
            break;
    }
}

void Focus::Settle() {
    if (_returnTo) {
        auto* button = _returnTo->GetComponent<Button>();
        if (button && IsReachable(*button)) {
            _focused = _returnTo.Get();
            _returnTo = nullptr;
        }
    }
    if (!_shown) return;
    auto* focusedButton = _focused ? _focused->GetComponent<Button>() : nullptr;
    if (focusedButton && IsReachable(*focusedButton)) return;
    _focused = Refocus(Reachable());
}

void Focus::AppendRing(std::vector<DrawItem>& items) const {
    GameObject* focused = _focused.Get();
    if (!_shown || !focused || !focused->ActiveInHierarchy()) return;
    const Rect r = focused->WorldRect();
    const float left = r.x - kRingGap - kRingWidth, top = r.y - kRingGap - kRingWidth;
    const float outerW = r.width + 2 * (kRingGap + kRingWidth), outerH = r.height + 2 * (kRingGap + kRingWidth);
    const Rect bars[] = {{left, top, outerW, kRingWidth},
                         {left, top + outerH - kRingWidth, outerW, kRingWidth},
                         {left, top + kRingWidth, kRingWidth, outerH - 2 * kRingWidth},
                         {left + outerW - kRingWidth, top + kRingWidth, kRingWidth, outerH - 2 * kRingWidth}};
    for (const Rect& bar : bars) {
        DrawItem item;  // no object: the ring takes no taps
        item.kind = DrawItem::Kind::Image;
        item.rect = bar;
        item.color = kRingColor;
        items.push_back(item);
    }
}

}  // namespace engine
