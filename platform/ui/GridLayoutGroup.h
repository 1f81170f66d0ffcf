#pragma once
// GridLayoutGroup: lays children out in cells of one size with spacing between them, filling
// rows (or columns, by startAxis) from a start corner. The number of columns or rows may be fixed
// (constraintCount; a count below 1 counts as 1), otherwise it is as many as fit.

#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/LayoutGroup.h"

namespace Platform {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
PLATFORM_ENUM(GridCorner, "Platform", UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridAxis { Horizontal = 0, Vertical = 1 };
PLATFORM_ENUM(GridAxis, "Platform", Horizontal, Vertical)
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
PLATFORM_ENUM(GridConstraint, "Platform", Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
    PLATFORM_CLASS(GridLayoutGroup, "Platform", PLATFORM_BASE(LayoutGroup),
                   PLATFORM_PROPERTY(startCorner, startCorner, SetStartCorner),
                   PLATFORM_PROPERTY(startAxis, startAxis, SetStartAxis), PLATFORM_PROPERTY(cellSize, cellSize, SetCellSize),
                   PLATFORM_PROPERTY(spacing, spacing, SetSpacing), PLATFORM_PROPERTY(constraint, constraint, SetConstraint),
                   PLATFORM_PROPERTY(constraintCount, constraintCount, SetConstraintCount))

public:
    GridCorner startCorner() const noexcept { return startCorner_; }
    void SetStartCorner(GridCorner corner) { SetProperty(startCorner_, corner); }
    GridAxis startAxis() const noexcept { return startAxis_; }
    void SetStartAxis(GridAxis axis) { SetProperty(startAxis_, axis); }
    Vector2 cellSize() const noexcept { return cellSize_; }
    void SetCellSize(Vector2 size) { SetProperty(cellSize_, size); }
    Vector2 spacing() const noexcept { return spacing_; }
    void SetSpacing(Vector2 spacing) { SetProperty(spacing_, spacing); }
    GridConstraint constraint() const noexcept { return constraint_; }
    void SetConstraint(GridConstraint constraint) { SetProperty(constraint_, constraint); }
    int constraintCount() const noexcept { return constraintCount_ < 1 ? 1 : constraintCount_; }
    void SetConstraintCount(int count) { SetProperty(constraintCount_, count < 1 ? 1 : count); }

    void MeasureHorizontal() override;
    void MeasureVertical() override;
    // Horizontally the children get the cell size; vertically every child is placed.
    void PlaceHorizontal() override;
    void PlaceVertical() override;

private:
    void PlaceCells();

    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Platform
