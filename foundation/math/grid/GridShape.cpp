/*
 * Stores a closed outline of tile positions and answers direction, normal and inside queries from
 * a lazily built cache of one step direction per vertex. AddPoint, Clear and an actual order
 * reversal mark the cache stale, and queries call UpdateDirections before they read it. Outlines
 * without usable directions take a separate path in which the cache stays empty. Normals build on
 * the directions, Shrink on the normals, and the inside test on the sides that GetSide reports.
 */
#include "foundation/math/grid/GridShape.h"

#include <algorithm>

#include "foundation/engine/TypedPoolContainer.h"
#include "foundation/math/numbers/SideUtil.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Grid {

namespace {

// The direction of the step from a to b: a change of x decides first.
Side StepDirection(const Integer2& a, const Integer2& b, Side previous) {
    if (b.X != a.X) return b.X > a.X ? Side::Right : Side::Left;
    if (b.Y != a.Y) return b.Y > a.Y ? Side::Top : Side::Bottom;
    // A repeated vertex wraps around a tip one tile wide: the outline turns counter-clockwise.
    return SideUtil::RotateCounterClockWise(previous);
}

}  // namespace

GridShape::GridShape() = default;

std::shared_ptr<IGridShape> GridShape::GetNew() const {
    return Pooling::TypedPoolContainer<GridShape>::Get([](Pooling::Pool<GridShape>&) { return std::make_shared<GridShape>(); }, 4, 0);
}

void GridShape::CopyTo(IGridShape& target) const {
    auto* shape = dynamic_cast<GridShape*>(&target);
    if (shape == nullptr) throw Platform::InvalidCastException("The copy target is not a grid shape.");
    if (shape == this) return;
    points.CopyTo(shape->points);
    shape->_isClockWise = _isClockWise;
    shape->_isUnitShape = _isUnitShape;
    shape->_directionsUpdated = _directionsUpdated;
    // A stale cache is not worth copying: the stale flag copied above makes the target rebuild it
    // on its first query.
    if (_directionsUpdated) pointNextDirections.CopyTo(shape->pointNextDirections);
}

std::shared_ptr<IGridShape> GridShape::Clone() const {
    // New and CopyTo are both virtual, so cloning a polygon through this method gives a polygon
    // with its holes.
    std::shared_ptr<GridShape> clone = New();
    CopyTo(*clone);
    return clone;
}

std::shared_ptr<GridShape> GridShape::New() const { return std::make_shared<GridShape>(); }

void GridShape::Clear() {
    points.Clear();
    _directionsUpdated = false;
}

void GridShape::AddPoint(const Integer2& point) {
    points.Add(point);
    _directionsUpdated = false;
}

void GridShape::SetIsClockwise(bool value) {
    if (value == _isClockWise) return;
    _isClockWise = value;
    // Flag and order change together. Reversal turns each step around, so cached directions no
    // longer hold.
    points.Reverse();
    _directionsUpdated = false;
}

// ---- Directions ----

void GridShape::UpdateDirections() const {
    if (!_directionsUpdated) _generatePointDirections();
}

void GridShape::_generatePointDirections() const {
    _isUnitShape = false;
    const std::int32_t count = points.Count;
    pointNextDirections.Resize(count);
    std::fill_n(pointNextDirections.Items.begin(), count, Side::None);

    // Skips repeated vertices at the start, because a repeat takes its direction from the step
    // before it and the first step has none.
    std::int32_t first = 0;
    while (first + 1 < count && points[first] == points[first + 1]) ++first;
    // The first test catches no vertices, one vertex or all equal ones: four equal vertices end
    // with first = 3. The second catches a last pair that differs, as with two distinct vertices,
    // where first = 0.
    if (first + 1 >= count || first + 2 == count) {
        // Nothing to walk: stays stale, so each query looks again.
        _isUnitShape = true;
        pointNextDirections.Clear();
        return;
    }

    Side previous = StepDirection(points[first], points[first + 1], Side::None);
    pointNextDirections[first] = previous;
    // Each vertex of the walk gives its predecessor the step that arrives at it.
    std::int32_t from = first + 1;
    // These count - 1 turns wrap past the end and reach every vertex but first, so skipped leading
    // repeats are filled last, when a previous direction is known. For (0,0), (1,0), (1,0), (0,0)
    // the result is Right, Top, Left, Bottom.
    for (std::int32_t step = 0; step < count - 1; ++step) {
        const std::int32_t to = from + 1 == count ? 0 : from + 1;
        previous = StepDirection(points[from], points[to], previous);
        pointNextDirections[from] = previous;
        from = to;
    }
    _directionsUpdated = true;
}

Side GridShape::DirectionAt(std::int32_t index) const { return pointNextDirections[index]; }

bool GridShape::IsUnitShape() const {
    UpdateDirections();
    return _isUnitShape;
}

void GridShape::GetPointDirections(std::int32_t index, Side& toPoint, Side& fromPoint) const {
    UpdateDirections();
    // Must come before DirectionAt, as the direction array is empty for a unit shape.
    if (_isUnitShape) {
        toPoint = Side::None;
        fromPoint = Side::None;
        return;
    }
    toPoint = DirectionAt(index);
    // The step arriving at a vertex is the one leaving its predecessor, and vertex 0 follows the
    // last vertex.
    fromPoint = DirectionAt(index == 0 ? points.Count - 1 : index - 1);
}

Integer2 GridShape::GetLinePointNormal(std::int32_t index) const {
    Side toPoint = Side::None;
    Side fromPoint = Side::None;
    GetPointDirections(index, toPoint, fromPoint);
    // The right-hand normal of the leaving step...
    Integer2 normal;
    // On the counter-clockwise square (0,0), (2,0), (2,2), (0,2), vertex 0 leaves Right, giving
    // (0,-1), and is reached by Bottom, which sets X to -1. The result (-1,-1) points out of the
    // corner.
    switch (toPoint) {
        case Side::Top: normal = {1, 0}; break;
        case Side::Right: normal = {0, -1}; break;
        case Side::Bottom: normal = {-1, 0}; break;
        case Side::Left: normal = {0, 1}; break;
        default: break;
    }
    // ...turned into the corner's diagonal by the arriving one.
    switch (fromPoint) {
        case Side::Top: normal.X = 1; break;
        case Side::Right: normal.Y = -1; break;
        case Side::Bottom: normal.X = -1; break;
        case Side::Left: normal.Y = 1; break;
        default: break;
    }
    return normal;
}

Integer2 GridShape::GetLineNormal(std::int32_t index) const {
    const Integer2 normal = GetLinePointNormal(index);
    // In a clockwise outline the right-hand side of a step faces the region, so the sign is
    // flipped.
    return _isClockWise ? -normal : normal;
}

void GridShape::GetSide(std::int32_t index, Integer2& start, Integer2& end, Side& direction) const {
    UpdateDirections();
    start = points[index];
    end = points[index + 1 == points.Count ? 0 : index + 1];
    direction = _isUnitShape ? Side::None : DirectionAt(index);
}

void GridShape::Shrink() {
    // Fills the cache before any vertex moves. The writes below go straight to points and do not
    // mark it stale, so later normals are not computed from half-moved neighbours. A unit shape
    // has zero normals and stays where it is.
    UpdateDirections();
    // The directions stay those of the outline before the move.
    for (std::int32_t i = 0; i < points.Count; ++i) points[i] = points[i] - GetLineNormal(i);
}

// ---- Inside tests ----

bool GridShape::IsInside(const Integer2& point) const {
    std::int32_t left = 0;
    std::int32_t right = 0;
    Side previous = Side::None;
    std::int32_t previousX = 0;
    Integer2 start;
    Integer2 end;
    Side direction = Side::None;
    for (std::int32_t i = 0; i < points.Count; ++i) {
        GetSide(i, start, end, direction);
        if (!SideUtil::IsVertical(direction)) continue;
        std::int32_t low;
        std::int32_t high;
        if (direction == previous) {
            // Two runs the same way joined by a horizontal run: the joining run is on the
            // outline, and their shared end counts once.
            if (point.Y == start.Y && point.X >= std::min(previousX, start.X) && point.X <= std::max(previousX, start.X))
                return true;
            // The previous run already counted the row where this one starts, so that row is left
            // out here. Upward runs over rows 0 to 2 and 2 to 5 count as 0 to 2 and 3 to 5.
            if (direction == Side::Top) {
                low = start.Y + 1;
                high = end.Y;
            } else {
                low = end.Y;
                high = start.Y - 1;
            }
        } else if (direction == Side::Top) {
            low = start.Y;
            high = end.Y;
        } else {
            low = end.Y;
            high = start.Y;
        }
        if (point.Y >= low && point.Y <= high) {
            if (start.X < point.X) ++left;
            else if (start.X > point.X) ++right;
            else if (direction == Side::Top) ++left;
            else ++right;
        }
        previous = direction;
        previousX = start.X;
    }
    // In the counter-clockwise square (0,0), (2,0), (2,2), (0,2), point (1,1) has one run on each
    // side and is inside. Point (2,1) lies on the upward run, which counts as left, so left is 2
    // and right 0: outside.
    return (left & 1) != 0 && (right & 1) != 0;
}

bool GridShape::IsRectangleInside(const Integer2& min, const Integer2& max) const {
    // The 64-bit counters let the loops end when max holds the largest 32-bit value.
    for (std::int64_t y = min.Y; y <= max.Y; ++y)
        for (std::int64_t x = min.X; x <= max.X; ++x)
            if (!IsInside(Integer2(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)))) return false;
    return true;
}

// ---- Pooling ----

void GridShape::Dispose() {
    if (!_pool) {
        OnDisposed();
        return;
    }
    Pooled::Dispose();
}

void GridShape::OnDisposed() {
    // A virtual call: for a polygon it disposes the holes too, so one Dispose releases everything
    // nested below it.
    Clear();
    Pooled::OnDisposed();
}

}  // namespace Kestrel::Grid
