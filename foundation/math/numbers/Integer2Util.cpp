/*
 * Finds tiles on the border of a rectangle given by inclusive corners. Measure checks the corners
 * and counts the border tiles, TileInPerimeterClockwise reduces an index by that count and takes
 * off one edge after another, and RandomInPerimeter feeds it a random index. Offsets stay in 64
 * bits until At narrows them, since a rectangle may span the whole 32-bit range.
 */
#include "foundation/math/numbers/Integer2Util.h"

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Integer2Util {

namespace {
struct Border {
    std::int64_t dx;
    std::int64_t dy;
    std::int64_t count;
};

// Corners (0, 0) and (2, 1) give dx 2, dy 1 and count 6. The count is at least 1, a single tile
// included, so it can serve as a divisor.
Border Measure(const Integer2& min, const Integer2& max) {
    const std::int64_t dx = static_cast<std::int64_t>(max.X) - min.X;
    const std::int64_t dy = static_cast<std::int64_t>(max.Y) - min.Y;
    if (dx < 0 || dy < 0) throw Platform::ArgumentException("The rectangle's min corner lies beyond its max corner.");
    // A single row or column is its own border.
    const std::int64_t count = dx == 0 || dy == 0 ? dx + dy + 1 : 2 * (dx + dy);
    return {dx, dy, count};
}

Integer2 At(const Integer2& min, std::int64_t x, std::int64_t y) {
    return {static_cast<std::int32_t>(min.X + x), static_cast<std::int32_t>(min.Y + y)};
}
}  // namespace

void GetPerimeterSide(Side side, const Integer2& min, const Integer2& max, Integer2& sideMin, Integer2& sideMax) noexcept {
    switch (side) {
        case Side::Top: sideMin = {min.X, max.Y}; sideMax = {max.X, max.Y}; return;
        case Side::Right: sideMin = {max.X, min.Y}; sideMax = {max.X, max.Y}; return;
        case Side::Bottom: sideMin = {min.X, min.Y}; sideMax = {max.X, min.Y}; return;
        case Side::Left: sideMin = {min.X, min.Y}; sideMax = {min.X, max.Y}; return;
        default: sideMin = {}; sideMax = {}; return;
    }
}

Integer2 TileInPerimeterClockwise(std::int32_t index, const Integer2& min, const Integer2& max) {
    const Border b = Measure(min, max);
    std::int64_t i = index % b.count;
    // The remainder takes the sign of index: with count 6, index -1 becomes 5, the last tile
    // before min.
    if (i < 0) i += b.count;
    if (b.dx == 0) return At(min, 0, i);
    if (b.dy == 0) return At(min, i, 0);
    // Each edge owns its first corner and leaves its last to the next edge, so no corner comes
    // twice.
    if (i < b.dy) return At(min, 0, i);                        // left edge, going up
    i -= b.dy;
    if (i < b.dx) return At(min, i, b.dy);                     // top edge, going right
    i -= b.dx;
    if (i < b.dy) return At(min, b.dx, b.dy - i);              // right edge, going down
    i -= b.dy;
    return At(min, b.dx - i, 0);                               // bottom edge, going left
}

Integer2 RandomInPerimeter(FastRandom& random, const Integer2& min, const Integer2& max) {
    const Border b = Measure(min, max);
    // Must precede the cast below, which would cut a larger count down to a wrong bound.
    if (b.count > INT32_MAX) throw Platform::ArgumentOutOfRangeException("The rectangle's border has too many tiles.");
    return TileInPerimeterClockwise(random.Next(0, static_cast<std::int32_t>(b.count)), min, max);
}

}  // namespace Kestrel::Integer2Util
