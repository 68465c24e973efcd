// Button clicks and their bound calls, grid shapes and rich-text markup.
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !_interactable) return;
    const std::string caller = "Button " + gameObject()->Path();
    // The loop runs over a copy of the list, so its iterators stay valid if a bound call alters
    // _onClick.
    for (const BoundCall& call : std::vector<BoundCall>(_onClick)) call.Call(caller);
    Clicked.Raise();
}

void GridLayout::Shape(int children, float width, int& columns, int& rows) const {
    columns = rows = 0;
    if (children <= 0) return;
    // A stored count of zero or less is treated as one, which also keeps lines() from dividing by
    // zero.
    const int count = _constraintCount > 0 ? _constraintCount : 1;
    // Lines of `per` cells that hold every child (in 64 bits: a count may be near int's end).
    const auto lines = [children](int per) { return static_cast<int>((std::int64_t{children} + per - 1) / per); };
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            columns = count;
            rows = lines(columns);
            break;
        case Constraint::FixedRowCount:
            rows = count;
            columns = lines(rows);
            break;
        default: {
            float step = _cellSize.x + _spacing.x;
            // The last column has no spacing after it, so one spacing is added to the width before
            // dividing: width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns, and 7
            // children then take 3 rows. A step that is not positive puts all children in one row.
            columns = step > 0 ? ClampToInt(std::floor((width + _spacing.x) / step)) : children;
            columns = std::clamp(columns, 1, children);
            rows = lines(columns);
        }
    }
    // Five fixed columns for 3 children shrink to 3. Rows are not trimmed in the same way: 4 fixed
    // rows for 2 children stay 4.
    if (columns > children) columns = children;
}

std::string RichText::ShownText() const {
    const std::string& text = GetText();
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            // A '<' with no '>' after it is kept as plain text. Otherwise everything up to the '>'
            // is dropped, whatever the tag says, so "<b>Hi</b>" shows "Hi".
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        shown += text[i];
    }
    return shown;
}

}  // namespace engine
