/*
 * Stores the points of a polyline and works out its world box. SetPositionCount sizes the list,
 * the setters then write only into slots that exist, and bounds reads whatever is there, in world
 * or node space.
 */
#include "platform/engine/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/engine/Transform.h"

namespace Platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw ArgumentOutOfRangeException("LineRenderer.positionCount: " + std::to_string(count) + " is negative");
    positions_.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // Surplus input is dropped and surplus slots keep their old points: 5 points into 3 slots copy
    // 3, while 2 points copy 2.
    const std::size_t n = std::min(positions.size(), positions_.size());
    std::copy_n(positions.begin(), n, positions_.begin());
}

void LineRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= positionCount())
        throw IndexOutOfRangeException("LineRenderer: position " + std::to_string(index) + " outside 0.." +
                                       std::to_string(positionCount() - 1));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index);
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return positions_[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return EmptyBounds();
    const Transform& t = transform();
    auto world = [&](Vector3 p) { return useWorldSpace_ ? p : t.TransformPoint(p); };
    // Starting from the first point, not from zero, keeps the origin out of the box.
    Vector3 lo = world(positions_[0]), hi = lo;
    for (const Vector3& p : positions_) {
        const Vector3 w = world(p);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    // Absolute values let a negative width or multiplier widen the box too: widths 1 and -3 with
    // multiplier 2 expand it by 6.
    b.Expand(FloatMath::Max(FloatMath::Abs(startWidth_), FloatMath::Abs(endWidth_)) * FloatMath::Abs(widthMultiplier_));
    return b;
}

}  // namespace Platform
