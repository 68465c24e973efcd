// The layout pass (rectangles of every object, grids placing their children), the draw list and the hit test
// that walks it; the input calls that use the hit test are in Input.cpp.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/ui/Draw.h"
#include "engine/video/Video.h"

namespace engine {

namespace {

// Rectangles in canvas units with the origin at the bottom left (y up), as anchors are written.
struct UpRect {
    float x, y, w, h;
};

UpRect Up(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

class LayoutWalker {
public:
    explicit LayoutWalker(float canvasHeight) : _canvasHeight(canvasHeight) {}

    void Place(GameObject& object, UpRect self) {
        object.SetLayoutRects({self.x, self.y, self.w, self.h},
                              {self.x, _canvasHeight - (self.y + self.h), self.w, self.h});
        const int count = object.ChildCount();
        if (count == 0) return;  // most objects: no children, so no grid to look for
        auto* grid = object.GetComponent<GridLayout>();
        int columns = 0, rows = 0;
        if (grid) {
            int cells = 0;
            for (int i = 0; i < count; ++i)
                if (const GameObject* child = object.Child(i); child->ActiveSelf() && child->IsAlive()) ++cells;
            grid->Shape(cells, self.w, columns, rows);
        }
        int cellIndex = 0;
        for (int i = 0; i < count; ++i) {
            GameObject* child = object.Child(i);
            if (grid && columns > 0 && child->ActiveSelf()) {
                Vec2 cell = grid->CellSize(), gap = grid->Spacing();
                const auto columnCount = static_cast<float>(columns), rowCount = static_cast<float>(rows);
                float blockW = columnCount * cell.x + (columnCount - 1) * gap.x;
                float blockH = rowCount * cell.y + (rowCount - 1) * gap.y;
                const int colIndex = cellIndex % columns, rowIndex = cellIndex / columns;
                const auto col = static_cast<float>(colIndex), row = static_cast<float>(rowIndex);
                ++cellIndex;
                float left = self.x + (self.w - blockW) / 2 + col * (cell.x + gap.x);
                float top = self.y + self.h - (self.h - blockH) / 2 - row * (cell.y + gap.y);
                Vec3 offset = child->LocalPosition();
                Place(*child, {left + offset.x, top - cell.y + offset.y, cell.x, cell.y});
            } else {
                Place(*child, Child(*child, self));
            }
        }
    }

    // A root fills the screen when it is a canvas, else sits in it by its rectangle.
    static UpRect Root(const GameObject& root, UpRect screen) {
        return root.GetComponent<Canvas>() ? screen : Child(root, screen);
    }

    // The object placed again in its parent's rectangle from the last layout; a cell of a grid with the
    // whole grid, since where each cell goes depends on its siblings.
    void PlaceAgain(GameObject& object, UpRect screen) {
        GameObject* parent = object.Parent();
        if (!parent)
            Place(object, Root(object, screen));
        else if (parent->GetComponent<GridLayout>())
            Place(*parent, Up(parent->LayoutRect()));
        else
            Place(object, Child(object, Up(parent->LayoutRect())));
    }

    static UpRect Child(const GameObject& child, UpRect parent) {
        const RectTransform& r = child.Transform();
        float minX = parent.x + r.anchorMin.x * parent.w, minY = parent.y + r.anchorMin.y * parent.h;
        float maxX = parent.x + r.anchorMax.x * parent.w, maxY = parent.y + r.anchorMax.y * parent.h;
        float w = (maxX - minX) + r.sizeDelta.x, h = (maxY - minY) + r.sizeDelta.y;
        Vec3 offset = child.LocalPosition();
        float pivotX = minX + (maxX - minX) * r.pivot.x + r.anchoredPosition.x + offset.x;
        float pivotY = minY + (maxY - minY) * r.pivot.y + r.anchoredPosition.y + offset.y;
        return {pivotX - w * r.pivot.x, pivotY - h * r.pivot.y, w, h};
    }

private:
    float _canvasHeight;
};

// Roots in drawing order: canvases by sorting order, then scene order.
std::vector<GameObject*> DrawOrder(const Engine& engine) {
    std::vector<GameObject*> roots = engine.Roots();
    std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
        auto* ca = a->GetComponent<Canvas>();
        auto* cb = b->GetComponent<Canvas>();
        return (ca ? ca->SortingOrder() : 0) < (cb ? cb->SortingOrder() : 0);
    });
    return roots;
}

// The turn about the vertical axis: how much of the width is seen (x axis after rotation, projected).
float WidthScale(const GameObject& object) {
    Quat q = object.WorldRotation();
    return 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
}

// A component that draws something: alive and enabled.
bool Draws(const Component& c) { return c.IsAlive() && c.Enabled(); }

// The object's own items, or false when it is hidden (and its children with it).
bool Collect(const GameObject& object, std::vector<DrawItem>& items) {
    if (!object.ActiveInHierarchy()) return false;
    float opacity = 1;
    for (const GameObject* o = &object; o; o = o->Parent()) opacity *= o->Opacity();
    for (auto& c : object.Components()) {
        if (!Draws(*c)) continue;
        DrawItem item;
        item.object = &object;
        item.rect = object.WorldRect();
        item.widthScale = WidthScale(object);
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            item.kind = DrawItem::Kind::Image;
            item.color = image->GetColor();
            item.color.a *= opacity;
            item.sprite = image->ShownSprite();
            item.preserveAspect = image->PreserveAspect();
        } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
            item.kind = DrawItem::Kind::Text;
            item.color = label->GetColor();
            item.color.a *= opacity;
            item.text = label->ShownText();
            item.fontSize = label->FontSize() * object.GetEngine().TextScale();
            item.align = label->Alignment();
            item.bold = label->Bold();
            item.fit = label->Fit();
        } else if (auto* video = dynamic_cast<const VideoPlayer*>(c.get())) {
            item.kind = DrawItem::Kind::Video;
            item.video = video;
        } else {
            continue;
        }
        items.push_back(std::move(item));
    }
    return true;
}

}  // namespace

// A grid not yet on an object has no layout to redo.
void GridLayout::Changed() {
    if (gameObject()) GetEngine().MarkLayoutDirty(*gameObject());
}

void GridLayout::SetCellSize(Vec2 size) {
    _cellSize = size;
    Changed();
}

void GridLayout::SetSpacing(Vec2 spacing) {
    _spacing = spacing;
    Changed();
}

void GridLayout::SetConstraint(Constraint constraint, int count) {
    _constraint = constraint;
    _constraintCount = count;
    Changed();
}

namespace {

// The scene canvas's reference resolution (1080 x 1920 when there is none or it names none usable).
Vec2 ReferenceResolution(const Engine& engine) {
    for (GameObject* root : engine.Roots()) {
        if (auto* canvas = root->GetComponent<Canvas>()) {
            const Vec2 reference = canvas->ReferenceResolution();
            if (reference.x >= 1 && reference.y >= 1 && reference.x < 1e5f && reference.y < 1e5f) return reference;
            break;
        }
    }
    return {1080, 1920};
}

// `size` grown along the one side the screen's shape (width over height) asks, never past 16 times that side.
Vec2 Grown(Vec2 size, float shape) {
    if (const float height = size.x / shape; height > size.y) {
        if (height < size.y * 16) size.y = height;
    } else if (const float width = size.y * shape; width > size.x && width < size.x * 16) {
        size.x = width;
    }
    return size;
}

}  // namespace

bool Engine::CanvasIsWide() const { return _screenShape.x > _screenShape.y && _screenShape.y > 0; }

Vec2 Engine::CanvasSize() const {
    const Vec2 reference = ReferenceResolution(*this);
    if (!(_screenShape.x > 0 && _screenShape.y > 0)) return reference;
    const float shape = _screenShape.x / _screenShape.y;
    if (CanvasIsWide()) {
        const float longSide = std::max(reference.x, reference.y), shortSide = std::min(reference.x, reference.y);
        return Grown({longSide, shortSide}, shape);
    }
    // Tall: only ever taller; a shape between the reference's and a square keeps the reference, centred.
    const Vec2 grown = Grown(reference, shape);
    return {reference.x, grown.y};
}

void Engine::UpdateLayout() {
    if (!_layoutDirty && _layoutDirtyObjects.empty()) return;
    const bool whole = std::exchange(_layoutDirty, false);
    std::vector<GameObject*> changed = std::exchange(_layoutDirtyObjects, {});
    Vec2 size = CanvasSize();
    LayoutWalker walker(size.y);
    const UpRect screen{0, 0, size.x, size.y};
    if (whole) {
        // A new object, a new scene or a new screen shape makes the whole layout dirty: every object's
        // rectangle for the canvas's shape is chosen here, before any is placed.
        const bool wide = CanvasIsWide();
        ForEachObject([wide](GameObject& object) { object.FitShape(wide); });
        for (GameObject* root : Roots()) walker.Place(*root, LayoutWalker::Root(*root, screen));
        if (size != _laidOutCanvas) {
            _laidOutCanvas = size;
            CanvasResized.Raise();
            UpdateLayout();  // what the handlers changed
        }
        return;
    }
    // Every object was placed by an earlier pass (creating one makes the whole layout dirty), so each changed
    // one is placed from its parent's last rectangle; the order does not matter, since an object placed
    // before an ancestor that also changed is placed again with it.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (GameObject* object : changed) walker.PlaceAgain(*object, screen);
}

std::vector<DrawItem> Engine::DrawList() const {
    std::vector<DrawItem> items;
    for (GameObject* root : DrawOrder(*this))
        ForEachInTree(*root, [&](const GameObject& object) { return Collect(object, items); });
    _focus.AppendRing(items);
    return items;
}

// The images of the draw list, walked in its order without making it: the last one under the point whose
// object's image takes taps is the topmost (the focus ring, drawn over them, takes none); an object that
// takes no taps is passed over with its children.
GameObject* Engine::HitTest(Vec2 point) const {
    const GameObject* hit = nullptr;
    for (GameObject* root : DrawOrder(*this))
        ForEachInTree(*root, [&](const GameObject& object) {
            if (!object.ActiveInHierarchy() || !object.TakesTaps()) return false;
            if (!object.WorldRect().Contains(point)) return true;
            const bool drawsImage = std::any_of(object.Components().begin(), object.Components().end(), [](auto& c) {
                return Draws(*c) && dynamic_cast<const Image*>(c.get());
            });
            auto* image = drawsImage ? object.GetComponent<Image>() : nullptr;
            if (image && image->RaycastTarget()) hit = &object;
            return true;
        });
    return const_cast<GameObject*>(hit);
}

}  // namespace engine
