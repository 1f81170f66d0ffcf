/*
 * Pins the weights that Barycentric gives a point against three vertices, and what IsInside and
 * Interpolate make of them. U belongs to the first vertex, V to the second and W to the third. The
 * fixture holds one right triangle whose weights can be worked out by hand; the last test repeats
 * the work with three- and four-component vectors and with colours.
 */
#include <gtest/gtest.h>

#include "foundation/math/numbers/Barycentric.h"

namespace Kestrel {
namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;

void ExpectWeights(const Barycentric& b, float u, float v, float w) {
    EXPECT_NEAR(b.U, u, 1e-6f);
    EXPECT_NEAR(b.V, v, 1e-6f);
    EXPECT_NEAR(b.W, w, 1e-6f);
}

class BarycentricTriangle : public ::testing::Test {
protected:
    const Vector2 a{0, 0}, b{3, 0}, c{0, 3};
};

TEST_F(BarycentricTriangle, VerticesAndCentroid) {
    ExpectWeights(Barycentric(a, b, c, a), 1, 0, 0);
    ExpectWeights(Barycentric(a, b, c, b), 0, 1, 0);
    ExpectWeights(Barycentric(a, b, c, c), 0, 0, 1);
    ExpectWeights(Barycentric(a, b, c, (a + b + c) / 3), 1 / 3.0f, 1 / 3.0f, 1 / 3.0f);
}

TEST_F(BarycentricTriangle, InsideIncludesTheEdges) {
    EXPECT_TRUE(Barycentric(a, b, c, {1.5f, 0}).IsInside());
    // The point lies on the slanted edge x + y = 3, so U is 0 and V and W are 0.5; a weight of
    // zero still counts as inside.
    EXPECT_TRUE(Barycentric(a, b, c, {1.5f, 1.5f}).IsInside());
    EXPECT_TRUE(Barycentric(a, b, c, {1, 1}).IsInside());
    EXPECT_FALSE(Barycentric(a, b, c, {2, 2}).IsInside());
    EXPECT_FALSE(Barycentric(a, b, c, {-0.1f, 1}).IsInside());
    // No area: no weights.
    EXPECT_FALSE(Barycentric(a, b, Vector2(6, 0), {1, 0}).IsInside());
}

TEST_F(BarycentricTriangle, InterpolatesPerVertexValues) {
    const Barycentric centroid(a, b, c, (a + b + c) / 3);
    const Vector2 uv = centroid.Interpolate(Vector2(0, 0), Vector2(1, 0), Vector2(0, 1));
    EXPECT_NEAR(uv.x, 1 / 3.0f, 1e-6f);
    EXPECT_NEAR(uv.y, 1 / 3.0f, 1e-6f);
    // Halfway from a to b the weights are 0.5, 0.5 and 0, so alpha comes out as 0.5 * 0 + 0.5 * 1
    // + 0 * 1 = 0.5, weighed like the other channels.
    const Barycentric mid(a, b, c, {1.5f, 0});
    const Color colour = mid.Interpolate(Color(1, 0, 0, 0), Color(0, 1, 0, 1), Color(0, 0, 1, 1));
    EXPECT_NEAR(colour.r, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-6f);
    EXPECT_NEAR(colour.b, 0, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-6f);
}

TEST(Barycentric, OtherKindsUseTheirOwnComponents) {
    // A triangle in the x-z plane: the flattened x-y form would have no area.
    const Vector3 a(0, 5, 0), b(2, 5, 0), c(0, 5, 2);
    // The point is a quarter of the way along both b - a and c - a, which leaves 1 - 0.25 - 0.25 =
    // 0.5 for a.
    ExpectWeights(Barycentric(a, b, c, Vector3(0.5f, 5, 0.5f)), 0.5f, 0.25f, 0.25f);
    const Vector3 mid = Barycentric(a, b, c, Vector3(0.5f, 5, 0.5f)).Interpolate(a, b, c);
    EXPECT_TRUE(mid == Vector3(0.5f, 5, 0.5f));
    // Colours are weighed by red, green and blue; alpha plays no part.
    ExpectWeights(Barycentric(Color(1, 0, 0, 0.1f), Color(0, 1, 0, 0.9f), Color(0, 0, 1, 0.3f), Color(0.2f, 0.3f, 0.5f, 1)),
                  0.2f, 0.3f, 0.5f);
    ExpectWeights(Barycentric(Platform::Vector4(1, 0, 0, 0), Platform::Vector4(0, 1, 0, 0), Platform::Vector4(0, 0, 0, 1),
                              Platform::Vector4(0.25f, 0.25f, 0, 0.5f)),
                  0.25f, 0.25f, 0.5f);
}

}  // namespace
}  // namespace Kestrel
