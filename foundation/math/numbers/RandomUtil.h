#pragma once
// Draws over the engine random: chance tests, distinct integers, points in boxes, ellipsoids,
// circles and rectangles. Components are drawn in the order x, y, z. The ellipsoid and circle
// points are not uniform: the direction leans toward the diagonals and the length is uniform.

#include <concepts>
#include <cstdint>
#include <vector>

#include "foundation/math/numbers/RangeInt.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Kestrel::RandomUtil {

// True with probability coef.
inline bool CheckCoef(float coef) noexcept { return Platform::Random::Range(0.0f, 1.0f) < coef; }

// Draws from [min, max) until unlessCallback(value) is false; some value must be accepted.
template <class Callback>
    requires std::predicate<Callback&, std::int32_t>
std::int32_t RandomUnless(std::int32_t min, std::int32_t max, Callback&& unlessCallback) {
    for (;;) {
        const std::int32_t value = Platform::Random::Range(min, max);
        if (!unlessCallback(value)) return value;
    }
}

// Up to count distinct integers from [min, max) in the order first drawn, from at most 1001
// draws (fewer values when the range is too small). The first draw always happens; a count of
// 0 or less gives an empty list.
std::vector<std::int32_t> GetMany(std::int32_t count, std::int32_t min, std::int32_t max);

// Both bounds of the range included.
inline std::int32_t RandomFromRange(const RangeInt& rangeInt) noexcept { return rangeInt.Random(); }

// Per axis a float from [vector - range, vector + range].
void RandomRange(const Platform::Vector3& vector, const Platform::Vector3& range, Platform::Vector3& result) noexcept;
// Per axis a float from [min, max].
Platform::Vector3 Random(const Platform::Vector3& min, const Platform::Vector3& max) noexcept;
void Random(const Platform::Vector3& min, const Platform::Vector3& max, Platform::Vector3& result) noexcept;
// A point within the ellipsoid with the given half-axes.
void RandomEllipsoid(const Platform::Vector3& bounds, Platform::Vector3& result) noexcept;
// center + (x, 0, z) within the width (x) and height (z) around it.
Platform::Vector3 RandomInRectXZ(float width, float height, const Platform::Vector3& center) noexcept;
Platform::Vector2 RandomInCircleXY(float radius) noexcept;
void RandomInCircleXY(float radius, Platform::Vector2& result) noexcept;
Platform::Vector2 RandomInRect(const Platform::Rect& rect) noexcept;

}  // namespace Kestrel::RandomUtil
