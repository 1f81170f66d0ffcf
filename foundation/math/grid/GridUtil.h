#pragma once
// Functions for square tile grids whose tile (x, y) covers (x, y) * tileSize to
// (x + 1, y + 1) * tileSize, y growing upward: tile centres and bounds, the tile under a
// position, neighbour walks that name each neighbour's side, rectangle outlines, and tests
// and choices relative to an area of tiles given by its inclusive corners.
//
// The tile under a fixed-point position is the floor of the position in tile units, so that
// negative positions land in the tile whose bounds GetTileMinMax reports.

#include <concepts>
#include <cstdint>
#include <utility>

#include "foundation/math/grid/Grid.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Scalar2.h"
#include "foundation/math/numbers/Side.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Kestrel::Grid::GridUtil {

// ---- Tile centres and bounds ----

Platform::Vector2 GetTileCenter2(const Integer2& tile) noexcept;
// (x + 0.5, 0, y + 0.5): the tile's y runs along the third axis.
Platform::Vector3 GetTileCenter3(const Integer2& tile) noexcept;
void GetTileCenter(const Integer2& position, Scalar2& center) noexcept;
void GetTileCenter(std::int32_t tileX, std::int32_t tileY, const FInt& tileSize, Scalar2& center) noexcept;
// The offset is added after the scaling.
void GetTileCenter(const Integer2& tilePosition, FInt tileSize, FInt tileOffset, Scalar2& tileCenter) noexcept;

void GetTileMinMax(const Integer2& tile, FInt tileSize, Scalar2& min, Scalar2& max) noexcept;
void GetTileMinMax(const Integer2& tile, FInt tileSize, const Scalar2& shift, Scalar2& min, Scalar2& max) noexcept;
void GetTileMinMax(const Integer2& tile, FInt tileSize, FInt shift, Scalar2& min, Scalar2& max) noexcept;
void GetTileMinMax(const Integer2& position, float tileSize, Platform::Vector2& min, Platform::Vector2& max) noexcept;
// Both corners in the plane z = 0, then transformed as points (with the projective divide).
void GetTileMinMax(const Platform::Matrix4x4& localToWorld, std::int32_t tileX, std::int32_t tileY, float tileSize,
                   Platform::Vector3& min, Platform::Vector3& max) noexcept;

// ---- Tile under a position ----

// Per component, the tile of position / tileSize. A zero tile size is a divide-by-zero error.
void GetTileCoordinates(const Scalar2& position, const FInt& tileSize, Integer2& result);
void GetTileCoordinates(const Scalar2& position, Integer2& result) noexcept;
Integer2 GetTileCoordinates(const Scalar2& position) noexcept;
// (position + tileOffset) / tileSize: the offset is added before the division, so these are
// not the inverse of GetTileCenter for a non-zero offset.
void GetLocalPosition(const Scalar2& position, FInt tileSize, const Scalar2& tileOffset, Scalar2& localPosition);
void GetLocalPosition(const Scalar2& position, FInt tileSize, FInt tileOffset, Scalar2& localPosition);
Integer2 GetTile(const Scalar2& position, FInt tileSize, const Scalar2& tileOffset);
Integer2 GetTile(const Scalar2& position, FInt tileSize, FInt tileOffset);
// The ground-plane position (x, z).
Integer2 GetTileFromWorldPosition(const Platform::Vector3& position, FInt tileSize);

// ---- Neighbours ----

namespace Detail {
struct Neighbour8 {
    std::int32_t dx;
    std::int32_t dy;
    SideFlags8 side;
};
inline constexpr Neighbour8 Neighbours8[8] = {
    {-1, 0, SideFlags8::Left},  {-1, 1, SideFlags8::TopLeft},     {0, 1, SideFlags8::Top},     {1, 1, SideFlags8::TopRight},
    {1, 0, SideFlags8::Right},  {1, -1, SideFlags8::BottomRight}, {0, -1, SideFlags8::Bottom}, {-1, -1, SideFlags8::BottomLeft},
};
struct Neighbour4 {
    std::int32_t dx;
    std::int32_t dy;
    Side side;
};
inline constexpr Neighbour4 Neighbours4[4] = {
    {-1, 0, Side::Left}, {0, 1, Side::Top}, {1, 0, Side::Right}, {0, -1, Side::Bottom}};
}  // namespace Detail

// callback(neighbour, side) for Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom,
// BottomLeft; true at the first call returning true, false when none does.
template <class F>
    requires std::predicate<F&, Integer2, SideFlags8>
bool ForNeighbors(const Integer2& position, F&& callback) {
    for (const auto& n : Detail::Neighbours8)
        if (callback(position.Shift(n.dx, n.dy), n.side)) return true;
    return false;
}
// callback(neighbour, side, context): the context by reference to a callback that takes it so.
template <class C, class F>
    requires std::predicate<F&, Integer2, SideFlags8, C&>
bool ForNeighbors(const Integer2& position, C&& context, F&& callback) {
    for (const auto& n : Detail::Neighbours8)
        if (callback(position.Shift(n.dx, n.dy), n.side, context)) return true;
    return false;
}
// The four orthogonal neighbours, Left, Top, Right, Bottom.
template <class C, class F>
    requires std::predicate<F&, Integer2, Side, C&>
bool ForOrthoNeighbors(const Integer2& position, C&& context, F&& callback) {
    for (const auto& n : Detail::Neighbours4)
        if (callback(position.Shift(n.dx, n.dy), n.side, context)) return true;
    return false;
}

// The tile itself or one of its eight neighbours.
bool IsThisOrNeighbour(const Integer2& thisTile, const Integer2& other) noexcept;

// ---- Rectangle outlines (the order of Grid::ProcessOutline) ----

// callback(position, tile, context1) with the grid's tile by reference; the outline must lie
// inside the grid.
template <class T, class C, class F>
    requires std::invocable<F&, Integer2, T&, C&>
void ProcessOutline(Kestrel::Grid::Grid<T>& grid, const Integer2& min, const Integer2& max, C&& context1, F&& callback) {
    grid.ProcessOutline(min, max, [&](const Integer2& p, T& tile) { callback(p, tile, context1); });
}
template <class C, class F>
    requires std::invocable<F&, Integer2, C&>
void ProcessOutline(const Integer2& min, const Integer2& max, C&& context1, F&& callback) {
    Kestrel::Grid::Detail::ForOutline(min, max, [&](const Integer2& p) { callback(p, context1); });
}
template <class C1, class C2, class F>
    requires std::invocable<F&, Integer2, C1&, C2&>
void ProcessOutline(const Integer2& min, const Integer2& max, C1&& context1, C2&& context2, F&& callback) {
    Kestrel::Grid::Detail::ForOutline(min, max, [&](const Integer2& p) { callback(p, context1, context2); });
}

// ---- Relations to an area ----

// Left or Right, combined with Bottom or Top, for the sides of the area the tile lies beyond;
// None inside.
SideFlags QualifyTileWithArea(const Integer2& areaMin, const Integer2& areaMax, std::int32_t tileX, std::int32_t tileY) noexcept;
// The tile moved onto the area along the sides it lies beyond.
Integer2 ClosestTileInArea(const Integer2& areaMin, const Integer2& areaMax, Integer2 tile) noexcept;
// The same, and sideVector the unit direction from the area toward the tile ((0, 0) inside).
Integer2 ClosestTileInArea(const Integer2& areaMin, const Integer2& areaMax, Integer2 tile, Integer2& sideVector) noexcept;
// A tile of the ring that touches the area from outside (diagonal corners included).
bool IsOuterRectangleTile(const Integer2& tile, const Integer2& areaMin, const Integer2& areaMax) noexcept;
// The border tile in line with the position along the axis on which it lies farther from the
// area's centre (ties go to the vertical axis): a left or right border tile in the position's
// row, else a bottom or top border tile in its column.
Integer2 ClosestRectangleTile(const Integer2& areaMin, const Integer2& areaMax, const Integer2& innerPosition) noexcept;
// ClosestRectangleTile of the area grown by one tile on every side.
Integer2 ClosestOuterRectangleTile(const Integer2& areaMin, const Integer2& areaMax, const Integer2& innerPosition) noexcept;
// A border tile of the area, every one equally likely, from one draw of random. Corners
// reversed in either component raise an argument error.
Integer2 RandomRectangleTile(const Integer2& areaMin, const Integer2& areaMax, FastRandom& random);
// A tile of the ring that touches the area, every one equally likely.
Integer2 RandomOuterRectangleTile(const Integer2& areaMin, const Integer2& areaMax, FastRandom& random);

}  // namespace Kestrel::Grid::GridUtil
