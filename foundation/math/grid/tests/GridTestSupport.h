#pragma once
// Shared by the grid tests: readable grid points in failures and a shape's points as a list.

#include <ostream>
#include <vector>

#include "foundation/math/grid/IGridShape.h"
#include "foundation/math/numbers/Integer2.h"

namespace Kestrel {
inline void PrintTo(const Integer2& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
}  // namespace Kestrel

namespace Kestrel::Grid::Testing {

using Points = std::vector<Integer2>;

inline Points PointsOf(const IGridShape& shape) {
    Points points;
    for (int i = 0; i < shape.PointCount(); ++i) points.push_back(shape.GetPoint(i));
    return points;
}

}  // namespace Kestrel::Grid::Testing
