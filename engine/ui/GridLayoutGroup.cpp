/*
 * Places a layout group's children in a grid of equal cells. SetLayout counts the children that
 * take part, settles columns and rows from the constraint or the free space, aligns the whole
 * block and then places the children in order. Both passes must use the same Takes test, or the
 * grid would not match its children.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// The last cell needs no spacing after it, so one spacing is added to the length: 320 with cells
// of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that fits
// exactly.
int CellsThatFit(float length, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}
// Rounds up for positive numbers: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::SetLayout() {
    GameObject& self = GetGameObject();
    const Inner inner = InnerRect();
    int count = 0;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) count += Takes(*self.Child(i)) ? 1 : 0;
    if (count == 0) return;

    int columns = 1;
    int rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        columns = ConstraintCount();
        rows = CeilDiv(count, columns);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = ConstraintCount();
        columns = CeilDiv(count, rows);
    } else if (startAxis_ == GridAxis::Horizontal) {
        columns = std::min(count, CellsThatFit(inner.width, cellSize_.x, spacing_.x));
        rows = CeilDiv(count, columns);
    } else {
        rows = std::min(count, CellsThatFit(inner.height, cellSize_.y, spacing_.y));
        columns = CeilDiv(count, rows);
    }

    const float blockW = cellSize_.x * static_cast<float>(columns) + spacing_.x * static_cast<float>(columns - 1);
    const float blockH = cellSize_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1);
    const float left = inner.x + (inner.width - blockW) * HorizontalShare(ChildAlignment());
    const float top = inner.y + (inner.height - blockH) * VerticalShare(ChildAlignment());
    const bool fromRight = startCorner_ == GridCorner::UpperRight || startCorner_ == GridCorner::LowerRight;
    const bool fromBottom = startCorner_ == GridCorner::LowerLeft || startCorner_ == GridCorner::LowerRight;

    int n = 0;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = *self.Child(i);
        if (!Takes(child)) continue;
        // With a vertical start axis and 2 rows, n = 3 lands in column 1, row 1. The corner then
        // mirrors the index: from the right, column 0 of 3 becomes column 2.
        int col = startAxis_ == GridAxis::Horizontal ? n % columns : n / rows;
        int row = startAxis_ == GridAxis::Horizontal ? n / columns : n % rows;
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        Place(child, left + static_cast<float>(col) * (cellSize_.x + spacing_.x),
              top + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_);
        ++n;
    }
}

void GridLayoutGroup::Describe(FieldVisitor& v) {
    LayoutGroup::Describe(v);
    v.Field("cellSize", cellSize_)
        .Field("spacing", spacing_)
        .Field("startCorner", startCorner_)
        .Field("startAxis", startAxis_)
        .Field("constraint", constraint_)
        .Field("constraintCount", constraintCount_);
}

}  // namespace Engine
