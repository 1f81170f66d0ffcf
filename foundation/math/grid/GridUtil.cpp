/*
 * Converts between tile indices, fixed-point or float positions and tile bounds, and relates tiles
 * to rectangular areas. The functions hold no state; results depend on the arguments alone, apart
 * from the random picks, which advance the caller's generator. Tile lookups with a tile size share
 * one floor division on raw fixed-point values. The area functions build on each other: clamping
 * uses the side classification, and the outer-ring variants call the border variants with the area
 * grown by one tile.
 */
#include "foundation/math/grid/GridUtil.h"

#include "foundation/math/numbers/Integer2Util.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel::Grid::GridUtil {

namespace {

// floor(numerator / denominator) over raw values.
std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator) {
    // Integer division truncates toward zero, so an inexact quotient with operands of opposite
    // sign is one too high. For -7 / 2, q is -3 with a remainder, giving -4; -6 / 2 is exact and
    // stays -3.
    const std::int64_t q = Platform::CheckedDiv(numerator, denominator);
    const bool inexact = Platform::CheckedRem(numerator, denominator) != 0;
    return inexact && ((numerator < 0) != (denominator < 0)) ? q - 1 : q;
}

// The tile holding the fixed-point value: its floor.
std::int32_t TileIndex(FInt value) noexcept { return value.Int(); }

// The tile holding value / tileSize. Floor division of the raw values, so that a quotient just
// below a whole number is not rounded up onto it.
std::int32_t TileIndex(FInt value, FInt tileSize) {
    // The shift gives the quotient the scale that FromRaw expects. Flooring here and again in
    // TileIndex still yields the floor of the true quotient: -0.5 with tile size 2 is -0.25, hence
    // tile -1.
    const std::int64_t raw = FloorDiv(Platform::ShiftLeft(value.RawValue, FInt::SHIFT_AMOUNT), tileSize.RawValue);
    return TileIndex(FInt::FromRaw(raw));
}

// Callers pass differences of 32-bit values held in 64 bits, so the negation cannot overflow.
std::int64_t Abs64(std::int64_t v) noexcept { return v < 0 ? -v : v; }

}  // namespace

// ---- Tile centres and bounds ----

Platform::Vector2 GetTileCenter2(const Integer2& tile) noexcept {
    return {static_cast<float>(tile.X) + 0.5f, static_cast<float>(tile.Y) + 0.5f};
}

Platform::Vector3 GetTileCenter3(const Integer2& tile) noexcept {
    return {static_cast<float>(tile.X) + 0.5f, 0.0f, static_cast<float>(tile.Y) + 0.5f};
}

void GetTileCenter(const Integer2& position, Scalar2& center) noexcept {
    center = Scalar2(FInt(position.X) + FInt::Half, FInt(position.Y) + FInt::Half);
}

void GetTileCenter(std::int32_t tileX, std::int32_t tileY, const FInt& tileSize, Scalar2& center) noexcept {
    center = Scalar2((FInt(tileX) + FInt::Half) * tileSize, (FInt(tileY) + FInt::Half) * tileSize);
}

void GetTileCenter(const Integer2& tilePosition, FInt tileSize, FInt tileOffset, Scalar2& tileCenter) noexcept {
    // Tile 3 with size 2 and offset 1 has its centre at 3.5 * 2 + 1 = 8.
    GetTileCenter(tilePosition.X, tilePosition.Y, tileSize, tileCenter);
    tileCenter = tileCenter + tileOffset;
}

void GetTileMinMax(const Integer2& tile, FInt tileSize, Scalar2& min, Scalar2& max) noexcept {
    min = Scalar2(FInt(tile.X) * tileSize, FInt(tile.Y) * tileSize);
    max = min + tileSize;
}

void GetTileMinMax(const Integer2& tile, FInt tileSize, const Scalar2& shift, Scalar2& min, Scalar2& max) noexcept {
    min = Scalar2(FInt(tile.X) * tileSize, FInt(tile.Y) * tileSize) + shift;
    max = min + tileSize;
}

void GetTileMinMax(const Integer2& tile, FInt tileSize, FInt shift, Scalar2& min, Scalar2& max) noexcept {
    min = Scalar2(FInt(tile.X) * tileSize, FInt(tile.Y) * tileSize) + shift;
    max = min + tileSize;
}

void GetTileMinMax(const Integer2& position, float tileSize, Platform::Vector2& min, Platform::Vector2& max) noexcept {
    min = {static_cast<float>(position.X) * tileSize, static_cast<float>(position.Y) * tileSize};
    max = {min.x + tileSize, min.y + tileSize};
}

void GetTileMinMax(const Platform::Matrix4x4& localToWorld, std::int32_t tileX, std::int32_t tileY, float tileSize,
                   Platform::Vector3& min, Platform::Vector3& max) noexcept {
    const Platform::Vector3 localMin(static_cast<float>(tileX) * tileSize, static_cast<float>(tileY) * tileSize, 0.0f);
    const Platform::Vector3 localMax(localMin.x + tileSize, localMin.y + tileSize, 0.0f);
    // These are the two transformed corners, not bounds along the world axes: under a rotation a
    // component of min can exceed that of max.
    min = localToWorld.MultiplyPoint(localMin);
    max = localToWorld.MultiplyPoint(localMax);
}

// ---- Tile under a position ----

void GetTileCoordinates(const Scalar2& position, const FInt& tileSize, Integer2& result) {
    result = Integer2(TileIndex(position.X, tileSize), TileIndex(position.Y, tileSize));
}

void GetTileCoordinates(const Scalar2& position, Integer2& result) noexcept { result = GetTileCoordinates(position); }

// Tiles have size one here, so flooring is enough and no division can fail.
Integer2 GetTileCoordinates(const Scalar2& position) noexcept { return {TileIndex(position.X), TileIndex(position.Y)}; }

void GetLocalPosition(const Scalar2& position, FInt tileSize, const Scalar2& tileOffset, Scalar2& localPosition) {
    // Position 5 with offset 1 and size 2 gives (5 + 1) / 2 = 3.
    localPosition = (position + tileOffset) / tileSize;
}

void GetLocalPosition(const Scalar2& position, FInt tileSize, FInt tileOffset, Scalar2& localPosition) {
    localPosition = (position + tileOffset) / tileSize;
}

Integer2 GetTile(const Scalar2& position, FInt tileSize, const Scalar2& tileOffset) {
    // The shifted position goes to TileIndex undivided instead of through GetLocalPosition, so
    // that a position just below a tile edge keeps its lower tile.
    const Scalar2 shifted = position + tileOffset;
    return {TileIndex(shifted.X, tileSize), TileIndex(shifted.Y, tileSize)};
}

Integer2 GetTile(const Scalar2& position, FInt tileSize, FInt tileOffset) {
    return GetTile(position, tileSize, Scalar2(tileOffset, tileOffset));
}

Integer2 GetTileFromWorldPosition(const Platform::Vector3& position, FInt tileSize) {
    return {TileIndex(FInt::Create(position.x), tileSize), TileIndex(FInt::Create(position.z), tileSize)};
}

// ---- Neighbours ----

bool IsThisOrNeighbour(const Integer2& thisTile, const Integer2& other) noexcept {
    // Widened before subtracting, as coordinates such as -2000000000 and 2000000000 differ by more
    // than 32 bits can hold. From (0,0), tile (1,1) passes and (2,0) does not.
    return Abs64(static_cast<std::int64_t>(thisTile.X) - other.X) < 2 && Abs64(static_cast<std::int64_t>(thisTile.Y) - other.Y) < 2;
}

// ---- Relations to an area ----

SideFlags QualifyTileWithArea(const Integer2& areaMin, const Integer2& areaMax, std::int32_t tileX, std::int32_t tileY) noexcept {
    SideFlags result = SideFlags::None;
    // The axes are tested separately, so at most one flag per axis is set. For the area (0,0) to
    // (3,3), tile (-2,5) gives Left and Top. The corners must be in order for this to hold.
    if (tileX < areaMin.X) result |= SideFlags::Left;
    else if (tileX > areaMax.X) result |= SideFlags::Right;
    if (tileY < areaMin.Y) result |= SideFlags::Bottom;
    else if (tileY > areaMax.Y) result |= SideFlags::Top;
    return result;
}

Integer2 ClosestTileInArea(const Integer2& areaMin, const Integer2& areaMax, Integer2 tile) noexcept {
    Integer2 sideVector;
    return ClosestTileInArea(areaMin, areaMax, tile, sideVector);
}

Integer2 ClosestTileInArea(const Integer2& areaMin, const Integer2& areaMax, Integer2 tile, Integer2& sideVector) noexcept {
    const SideFlags q = QualifyTileWithArea(areaMin, areaMax, tile.X, tile.Y);
    // Cleared first because only the axes on which the tile lies outside are written below. Tile
    // (-2,5) against the area (0,0) to (3,3) becomes (0,3) with sideVector (-1,1).
    sideVector = Integer2();
    if ((q & SideFlags::Left) != SideFlags::None) {
        tile.X = areaMin.X;
        sideVector.X = -1;
    } else if ((q & SideFlags::Right) != SideFlags::None) {
        tile.X = areaMax.X;
        sideVector.X = 1;
    }
    if ((q & SideFlags::Bottom) != SideFlags::None) {
        tile.Y = areaMin.Y;
        sideVector.Y = -1;
    } else if ((q & SideFlags::Top) != SideFlags::None) {
        tile.Y = areaMax.Y;
        sideVector.Y = 1;
    }
    return tile;
}

bool IsOuterRectangleTile(const Integer2& tile, const Integer2& areaMin, const Integer2& areaMax) noexcept {
    if (Integer2Util::AABRContains(tile, areaMin, areaMax)) return false;
    const std::int64_t x = tile.X;
    const std::int64_t y = tile.Y;
    // Tiles of the area are already rejected, so being within the area grown by one leaves just
    // the ring. The 64-bit ones keep the sums from overflowing at the ends of the 32-bit range.
    return x >= areaMin.X - std::int64_t{1} && x <= areaMax.X + std::int64_t{1} && y >= areaMin.Y - std::int64_t{1} &&
           y <= areaMax.Y + std::int64_t{1};
}

Integer2 ClosestRectangleTile(const Integer2& areaMin, const Integer2& areaMax, const Integer2& innerPosition) noexcept {
    // Offsets from the area's centre (half extents truncated toward zero).
    const std::int64_t centerY = areaMin.Y + (static_cast<std::int64_t>(areaMax.Y) - areaMin.Y) / 2;
    const std::int64_t centerX = areaMin.X + (static_cast<std::int64_t>(areaMax.X) - areaMin.X) / 2;
    const std::int64_t a = innerPosition.Y - centerY;
    const std::int64_t b = innerPosition.X - centerX;
    // For the area (0,0) to (4,2) the centre is (2,1): position (3,1) has b = 1 and a = 0 and
    // gives (4,1), while the centre itself ties and gives (2,2). The other coordinate is copied
    // unclamped, so the position must lie within the area for the result to be a border tile.
    if (Abs64(b) > Abs64(a)) return {b < 0 ? areaMin.X : areaMax.X, innerPosition.Y};
    return {innerPosition.X, a < 0 ? areaMin.Y : areaMax.Y};
}

Integer2 ClosestOuterRectangleTile(const Integer2& areaMin, const Integer2& areaMax, const Integer2& innerPosition) noexcept {
    // Growing both corners by one keeps the centre, so the same side is chosen: (3,1) in the area
    // (0,0) to (4,2) now gives (5,1).
    return ClosestRectangleTile(areaMin - 1, areaMax + 1, innerPosition);
}

Integer2 RandomRectangleTile(const Integer2& areaMin, const Integer2& areaMax, FastRandom& random) {
    return Integer2Util::RandomInPerimeter(random, areaMin, areaMax);
}

Integer2 RandomOuterRectangleTile(const Integer2& areaMin, const Integer2& areaMax, FastRandom& random) {
    // The border of the grown area is the ring itself; around a single tile it has 8 tiles.
    return RandomRectangleTile(areaMin - 1, areaMax + 1, random);
}

}  // namespace Kestrel::Grid::GridUtil
