// The UI model: canvas, image, button, grid layout, and plain and rich text labels.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace engine {

class Sprite;

// A root of the UI: its rectangle is the portrait reference resolution, which the back end scales to the
// window. Canvases with a higher sorting order are drawn above (and take taps before) lower ones.
class Canvas : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>& t) {
        t.Field("referenceResolution", &Canvas::_referenceResolution).Field("sortingOrder", &Canvas::_sortingOrder);
    }
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    Vec2 _referenceResolution{1080, 1920};  // canvas units
    int _sortingOrder = 0;
};

// A picture in the object's rectangle, tinted by a colour whose alpha is its opacity. Without a sprite it is
// a plain rectangle of its colour. The override sprite, when set, is shown instead of the sprite.
class Image : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>& t) {
        t.Field("sprite", &Image::_sprite)
            .Field("overrideSprite", &Image::_overrideSprite)
            .Field("color", &Image::_color)
            .Field("raycastTarget", &Image::_raycastTarget)
            .Field("preserveAspect", &Image::_preserveAspect);
    }
    Sprite* GetSprite() const { return _sprite; }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    Sprite* OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(Sprite* sprite) { _overrideSprite = sprite; }
    // What is drawn: the override sprite if set, else the sprite.
    Sprite* ShownSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool takesTaps) { _raycastTarget = takesTaps; }
    bool PreserveAspect() const { return _preserveAspect; }

private:
    Sprite* _sprite = nullptr;
    Sprite* _overrideSprite = nullptr;
    Color _color{};
    bool _raycastTarget = true;    // takes taps (and blocks them from what lies below)
    bool _preserveAspect = false;  // fit the sprite inside the rectangle instead of stretching it
};

// A tap reaches a button only while its object is active in the hierarchy and the button is interactable.
// A click runs the bound calls, then raises Clicked.
class Button : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>& t) {
        t.Field("interactable", &Button::_interactable).Field("onClick", &Button::_onClick);
        t.State("listeners", [](const Button& b) { return b.Clicked.Count(); });
    }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    const std::vector<BoundCall>& BoundCalls() const { return _onClick; }
    // Called by input dispatch; does nothing on an inactive object, a disabled component or a button that
    // is not interactable.
    void Click();

    Event<> Clicked;

private:
    bool _interactable = true;
    std::vector<BoundCall> _onClick;
};

// Places the object's active children in cells: rows filled from the left, rows from the top, the block of
// cells centred in the object's rectangle.
class GridLayout : public Component {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    template <class C>
    static void Describe(TypeBuilder<C>& t) {
        t.Field("cellSize", &GridLayout::_cellSize)
            .Field("spacing", &GridLayout::_spacing)
            .Field("constraint", &GridLayout::_constraint)
            .Field("constraintCount", &GridLayout::_constraintCount);
    }
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing);
    Constraint GetConstraint() const { return _constraint; }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraint(Constraint constraint, int count);
    // Columns and rows for `children` cells under the current constraint, within `width` for Flexible.
    void Shape(int children, float width, int& columns, int& rows) const;

private:
    void Changed();

    Vec2 _cellSize{100, 100};  // canvas units
    Vec2 _spacing{};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Text in the object's rectangle. "\n" breaks lines; long lines wrap; with fit set, the back end shrinks the
// font until the text fits the rectangle.
class Label : public Component {
public:
    template <class C>
    static void Describe(TypeBuilder<C>& t) {
        t.Field("text", &Label::_text)
            .Field("fontSize", &Label::_fontSize)
            .Field("color", &Label::_color)
            .Field("alignment", &Label::_alignment)
            .Field("bold", &Label::_bold)
            .Field("fit", &Label::_fit);
    }
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    TextAlign Alignment() const { return _alignment; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    bool Fit() const { return _fit; }
    // The text as drawn: markup tags of rich labels removed.
    virtual std::string ShownText() const { return _text; }

private:
    std::string _text;
    float _fontSize = 48;  // canvas units (1080 x 1920 reference)
    Color _color{0, 0, 0, 1};
    TextAlign _alignment = TextAlign::Center;
    bool _bold = false;
    bool _fit = true;
};

// The plain text label.
class Text : public Label {};

// The rich text label: like the plain one, and markup such as <b> or <color=#fff> is allowed in its text.
class RichText : public Label {
public:
    std::string ShownText() const override;
};

}  // namespace engine
