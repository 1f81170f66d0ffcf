#pragma once
// Shared by the geometry tests: a fresh engine per test, the lists mesh data is compared as,
// area sums over index lists and near-equality of vectors.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <span>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform {
// Readable failures for the engine vectors.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << v.ToString(4); }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << v.ToString(4); }
}  // namespace Platform

namespace Kestrel::Testing {

// The lists that mesh data is compared as.
using Ints = std::vector<int>;
using V2s = std::vector<Platform::Vector2>;
using V3s = std::vector<Platform::Vector3>;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

// The summed signed area of the triangles (counter-clockwise positive, x/y only).
template <class V>
double TriangleArea(std::span<const V> points, std::span<const int> indices) {
    double sum = 0.0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const V& a = points[static_cast<std::size_t>(indices[t])];
        const V& b = points[static_cast<std::size_t>(indices[t + 1])];
        const V& c = points[static_cast<std::size_t>(indices[t + 2])];
        sum += 0.5 * ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                      (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
    }
    return sum;
}

// The summed unsigned area of the triangles.
template <class V>
double AbsTriangleArea(std::span<const V> points, std::span<const int> indices) {
    double sum = 0.0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        sum += std::abs(TriangleArea(points, indices.subspan(t, 3)));
    return sum;
}

inline void ExpectNear(Platform::Vector2 actual, Platform::Vector2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(Platform::Vector3 actual, Platform::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Kestrel::Testing
