// Building what a screen reader is told from the buttons and labels on screen.
#include "engine/ui/Accessible.h"

#include <unordered_map>

#include "engine/Engine.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

// The texts of the active labels on the object and below it, in order, joined by ", ".
std::string LabelsText(GameObject& object) {
    std::string text;
    ForEachInTree(object, [&](GameObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        if (auto* label = o.GetComponent<Label>(); label && label->IsActiveAndEnabled()) {
            const std::string shown = label->ShownText();
            if (!shown.empty()) text += (text.empty() ? "" : ", ") + shown;
        }
        return true;
    });
    return text;
}

// The first component on the object or above it that speaks for it.
const Speaks* SpeakerFor(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const auto* speaker = o->GetComponent<Speaks>()) return speaker;
    return nullptr;
}

}  // namespace

std::vector<AccessibleNode> Accessibility::Build() const {
    // A marked label counts as covered when something that takes taps is drawn above it at its centre.
    std::unordered_map<const GameObject*, std::size_t> drawOrder;
    const std::vector<DrawItem> drawn = _engine.DrawList();
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].object) drawOrder[drawn[i].object] = i;
    auto covered = [&](GameObject& object) {
        const GameObject* hit = _engine.HitTest(object.WorldRect().Center());
        if (!hit) return false;
        const auto above = drawOrder.find(hit);
        bool under = false, found = false;  // the object's first drawn part lies below what was hit
        ForEachInTree(object, [&](GameObject& o) {
            if (found) return false;
            if (const auto mine = drawOrder.find(&o); mine != drawOrder.end()) {
                under = above != drawOrder.end() && above->second > mine->second;
                found = true;
                return false;
            }
            return true;
        });
        return under;
    };

    std::vector<AccessibleNode> nodes;
    _engine.ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        if (auto* button = object.GetComponent<Button>(); button && button->IsActiveAndEnabled()) {
            if (_engine.HitButton(object.WorldRect().Center()) != button) return true;
            AccessibleNode node;
            node.name = LabelsText(object);
            node.disabled = !button->Interactable();
            node.rect = object.WorldRect();
            node.object = &object;
            if (const Speaks* speaker = SpeakerFor(object)) speaker->Speak(node);
            if (!node.name.empty()) nodes.push_back(std::move(node));
            return false;  // the labels below it are its name
        }
        if (object.GetComponent<AccessibleText>() && !covered(object)) {
            AccessibleNode node;
            node.role = AccessibleNode::Role::Text;
            node.name = LabelsText(object);
            node.rect = object.WorldRect();
            node.object = &object;
            if (const Speaks* speaker = SpeakerFor(object)) speaker->Speak(node);
            if (!node.name.empty()) nodes.push_back(std::move(node));
        }
        return true;
    });
    return nodes;
}

const std::vector<AccessibleNode>& Accessibility::Nodes() {
    if (_builtFrame == _engine.FrameCount()) return _nodes;
    _builtFrame = _engine.FrameCount();
    std::vector<AccessibleNode> nodes = Build();
    if (nodes != _nodes) {
        _nodes = std::move(nodes);
        ++_version;
    }
    return _nodes;
}

void Accessibility::Announce(std::string text) {
    if (!text.empty()) _announcements.push_back(std::move(text));
}

}  // namespace engine
