/*
 * Sizes and places children in a grid of equal cells. The measure passes turn the child count and
 * the constraint into columns and rows, and those into the sizes reported to the layout system.
 * PlaceHorizontal only sets anchors and cell size; PlaceVertical then positions the children on
 * both axes, because a flexible grid needs the width and the height to know its shape.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/FloatMath.h"

namespace Platform {

namespace {

// Rounds up: 7 children in lines of 3 need (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// How many cells of that size fit in the span.
int Fitting(float span, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    // n cells have n - 1 gaps, so one spacing is added to the span before dividing. A span of 320
    // with cells of 100 and spacing 10 gives 330.001 / 110, so 3; the 0.001 keeps rounding errors
    // from losing a cell that fits exactly. A span too small for one cell still counts as 1.
    return std::max(1, SaturatingCast<int>(std::floor((span + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::MeasureHorizontal() {
    LayoutGroup::MeasureHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount();
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount());
    } else {
        // Prefers a roughly square grid: 10 children give a root of 3.16, so 4 columns, while the
        // minimum stays at 1.
        preferredColumns = SaturatingCast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    const float padding = static_cast<float>(this->padding().horizontal());
    // The last column has no gap after it, hence the spacing taken off. With padding 20, cells of
    // 100, spacing 10 and 4 columns the preferred width is 20 + 440 - 10 = 450.
    SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f,
                          0);
}

void GridLayoutGroup::MeasureVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int rows;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(count, constraintCount());
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = constraintCount();
    } else {
        // The row count of a flexible grid depends on the rectangle's width at this moment, so the
        // width must be settled before this runs.
        const float width = rectTransform().rect().width - static_cast<float>(padding().horizontal());
        rows = CeilDiv(count, Fitting(width, cellSize_.x, spacing_.x));
    }
    const float space =
        static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::PlaceHorizontal() {
    for (RectTransform* child : LiveChildren()) {
        child->SetAnchorMin(Vector2(0.0f, 1.0f));
        child->SetAnchorMax(Vector2(0.0f, 1.0f));
        child->SetSizeDelta(cellSize_);
    }
}

void GridLayoutGroup::PlaceVertical() { PlaceCells(); }

void GridLayoutGroup::PlaceCells() {
    const std::vector<RectTransform*> children = LiveChildren();
    const int count = static_cast<int>(children.size());
    // Beyond this point count is at least 1, which the clamps below need for their upper bounds.
    if (count == 0) return;
    const Rect area = rectTransform().rect();
    const RectOffset p = padding();
    int columns, rows;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        columns = constraintCount();
        rows = CeilDiv(count, columns);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = constraintCount();
        columns = CeilDiv(count, rows);
    } else {
        columns = Fitting(area.width - static_cast<float>(p.horizontal()), cellSize_.x, spacing_.x);
        rows = Fitting(area.height - static_cast<float>(p.vertical()), cellSize_.y, spacing_.y);
    }
    const bool byRows = startAxis_ == GridAxis::Horizontal;
    // Children per line along the start axis; at least 1, as it divides the index below.
    const int perLine = std::max(1, byRows ? columns : rows);
    const int lines = CeilDiv(count, perLine);
    const int usedColumns = byRows ? std::clamp(columns, 1, count) : std::clamp(columns, 1, std::max(1, lines));
    const int usedRows = byRows ? std::clamp(rows, 1, std::max(1, lines)) : std::clamp(rows, 1, count);
    // The cells and the gaps between them, without padding: 3 columns of 100 with spacing 10 need
    // 320.
    const Vector2 required(static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x,
                           static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    const int corner = static_cast<int>(startCorner_);
    for (int i = 0; i < count; ++i) {
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        // In the corner's value the low bit means right and the next bit means lower; each mirrors
        // its axis. Take 5 children in 3 fixed columns, filled by rows: child 4 is at x 1, y 1.
        // From LowerRight (3) it moves to x 3 - 1 - 1 = 1, y 2 - 1 - 1 = 0, and child 0 to x 2, y
        // 1.
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

}  // namespace Platform
