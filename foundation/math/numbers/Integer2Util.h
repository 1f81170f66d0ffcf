#pragma once
// Side offset tables and rectangle tests over integer coordinates. Rectangles are given by their
// inclusive corner tiles.

#include <array>
#include <cstdint>

#include "foundation/core/util/Tuple.h"
#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Side.h"

namespace Kestrel::Integer2Util {

// Offsets of Top, Right, Bottom, Left: entry side - 1 belongs to a Side.
inline constexpr std::array<Integer2, 4> OrthoSides{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
// TopRight, BottomRight, BottomLeft, TopLeft.
inline constexpr std::array<Integer2, 4> DiagSides{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
// The eight directions clockwise from Top, in the bit order of SideFlags8.
inline constexpr std::array<Integer2, 8> AllSides{{{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
inline constexpr std::array<Pair<Integer2, SideFlags>, 4> SidesAndFlags{{
    {{0, 1}, SideFlags::Top},
    {{1, 0}, SideFlags::Right},
    {{0, -1}, SideFlags::Bottom},
    {{-1, 0}, SideFlags::Left},
}};

// The point lies in the rectangle, edges included.
constexpr bool AABRContains(const Integer2& point, const Integer2& aabbMin, const Integer2& aabbMax) noexcept {
    return aabbMin.X <= point.X && point.X <= aabbMax.X && aabbMin.Y <= point.Y && point.Y <= aabbMax.Y;
}
// Rectangle B lies inside the container, edges included.
constexpr bool AABRContains(const Integer2& containerMin, const Integer2& containerMax, const Integer2& aabbMinB,
                            const Integer2& aabbMaxB) noexcept {
    return aabbMinB.X >= containerMin.X && aabbMinB.Y >= containerMin.Y && containerMax.X >= aabbMaxB.X &&
           containerMax.Y >= aabbMaxB.Y;
}
// The rectangles overlap or touch.
constexpr bool AABRTest(const Integer2& minA, const Integer2& maxA, const Integer2& minB, const Integer2& maxB) noexcept {
    return maxB.X >= minA.X && maxA.X >= minB.X && maxB.Y >= minA.Y && maxA.Y >= minB.Y;
}
// The sides on which the rectangle min..max sticks out of the container.
constexpr SideFlags RectangleIntersection(const Integer2& containerMin, const Integer2& containerMax, const Integer2& min,
                                          const Integer2& max) noexcept {
    SideFlags result = SideFlags::None;
    if (min.X < containerMin.X) result |= SideFlags::Left;
    if (min.Y < containerMin.Y) result |= SideFlags::Bottom;
    if (max.X > containerMax.X) result |= SideFlags::Right;
    if (max.Y > containerMax.Y) result |= SideFlags::Top;
    return result;
}

constexpr Integer2 Min(const Integer2& lhs, const Integer2& rhs) noexcept {
    return {lhs.X < rhs.X ? lhs.X : rhs.X, lhs.Y < rhs.Y ? lhs.Y : rhs.Y};
}
constexpr Integer2 Max(const Integer2& lhs, const Integer2& rhs) noexcept {
    return {lhs.X > rhs.X ? lhs.X : rhs.X, lhs.Y > rhs.Y ? lhs.Y : rhs.Y};
}
constexpr void Min(const Integer2& lhs, const Integer2& rhs, Integer2& result) noexcept { result = Min(lhs, rhs); }
constexpr void Max(const Integer2& lhs, const Integer2& rhs, Integer2& result) noexcept { result = Max(lhs, rhs); }
// Where min exceeds max in a component, min wins.
constexpr Integer2 Clamp(const Integer2& value, const Integer2& min, const Integer2& max) noexcept {
    return Max(Min(value, max), min);
}

// The end tiles of one border of the rectangle; None and other values give (0, 0) twice.
void GetPerimeterSide(Side side, const Integer2& min, const Integer2& max, Integer2& sideMin, Integer2& sideMax) noexcept;

// The border tile at position index of a clockwise walk (y up) that starts at min and runs up
// the left edge, right along the top, down the right edge and left along the bottom, each
// border tile once. The index is taken modulo the border's tile count, so the walk goes round.
// Corners reversed in either component raise an argument error.
Integer2 TileInPerimeterClockwise(std::int32_t index, const Integer2& min, const Integer2& max);
// A border tile drawn uniformly.
Integer2 RandomInPerimeter(FastRandom& random, const Integer2& min, const Integer2& max);

}  // namespace Kestrel::Integer2Util
