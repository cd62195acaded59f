#pragma once
// Children in a grid of equal cells, filled row by row (or column by column)
// from a start corner. The number of columns follows the width unless fixed by
// a column or row count.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class FieldVisitor;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { cellSize_ = s; MarkDirty(); }
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { spacing_ = s; MarkDirty(); }
    GridCorner StartCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner c) { startCorner_ = c; MarkDirty(); }
    GridAxis StartAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis a) { startAxis_ = a; MarkDirty(); }
    GridConstraint Constraint() const { return constraint_; }
    void SetConstraint(GridConstraint c) { constraint_ = c; MarkDirty(); }
    // Columns or rows for a fixed constraint; at least 1.
    int ConstraintCount() const { return constraintCount_ < 1 ? 1 : constraintCount_; }
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; MarkDirty(); }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    void SetLayout() override;

private:
    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{};
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine
