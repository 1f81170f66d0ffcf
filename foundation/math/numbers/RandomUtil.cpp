/*
 * Draws integers, vectors and points from the engine's shared random source, which each draw
 * advances. Components go into locals before a vector is built, because the order in which
 * function arguments are evaluated is not fixed and the sequence of draws must be. The ellipsoid
 * and circle points combine a normalized direction with a separately drawn length.
 */
#include "foundation/math/numbers/RandomUtil.h"

#include <algorithm>

namespace Kestrel::RandomUtil {

namespace {
float Range(float min, float max) noexcept { return Platform::Random::Range(min, max); }

Platform::Vector3 RandomDirection3() noexcept {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    return Platform::Vector3(x, y, z).normalized();
}
}  // namespace

std::vector<std::int32_t> GetMany(std::int32_t count, std::int32_t min, std::int32_t max) {
    std::vector<std::int32_t> list;
    // Starting at -1 lets the counter reach 1000 on draw 1001, which ends the loop when the range
    // holds too few distinct values.
    for (std::int32_t counter = -1;;) {
        const std::int32_t value = Platform::Random::Range(min, max);
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
        // Compared as signed 64-bit, so a negative count also stops after the first draw.
        if (static_cast<std::int64_t>(list.size()) >= count) break;
        if (++counter >= 1000) break;
    }
    // The draw above still happens for a count of 0 or less, keeping the engine sequence.
    if (count <= 0) list.clear();
    return list;
}

// The result is written after the last read, so it may be the same object as vector or range.
void RandomRange(const Platform::Vector3& vector, const Platform::Vector3& range, Platform::Vector3& result) noexcept {
    const float x = Range(vector.x - range.x, vector.x + range.x);
    const float y = Range(vector.y - range.y, vector.y + range.y);
    const float z = Range(vector.z - range.z, vector.z + range.z);
    result = {x, y, z};
}

Platform::Vector3 Random(const Platform::Vector3& min, const Platform::Vector3& max) noexcept {
    Platform::Vector3 result;
    Random(min, max, result);
    return result;
}

void Random(const Platform::Vector3& min, const Platform::Vector3& max, Platform::Vector3& result) noexcept {
    const float x = Range(min.x, max.x);
    const float y = Range(min.y, max.y);
    const float z = Range(min.z, max.z);
    result = {x, y, z};
}

void RandomEllipsoid(const Platform::Vector3& bounds, Platform::Vector3& result) noexcept {
    const Platform::Vector3 direction = RandomDirection3();  // drawn before the length
    // Scale multiplies per axis: direction (1, 0, 0) with length 0.5 and bounds (4, 2, 2) gives
    // (2, 0, 0).
    result = Platform::Vector3::Scale(direction * Range(0.0f, 1.0f), bounds);
}

Platform::Vector3 RandomInRectXZ(float width, float height, const Platform::Vector3& center) noexcept {
    // A width of 10 gives offsets from -5 to 5.
    const float x = Range(-width / 2.0f, width / 2.0f);
    const float z = Range(-height / 2.0f, height / 2.0f);
    return center + Platform::Vector3(x, 0.0f, z);
}

Platform::Vector2 RandomInCircleXY(float radius) noexcept {
    Platform::Vector2 result;
    RandomInCircleXY(radius, result);
    return result;
}

void RandomInCircleXY(float radius, Platform::Vector2& result) noexcept {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    result = Platform::Vector2(x, y).normalized() * (Range(0.0f, 1.0f) * radius);
}

Platform::Vector2 RandomInRect(const Platform::Rect& rect) noexcept {
    const float x = Range(rect.xMin(), rect.xMax());
    // Braced initializers are evaluated left to right, and x is already drawn, so y comes second.
    return {x, Range(rect.yMin(), rect.yMax())};
}

}  // namespace Kestrel::RandomUtil
