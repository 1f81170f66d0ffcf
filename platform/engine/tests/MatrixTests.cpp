/*
 * Checks the storage layout of the matrix, the composing and taking apart of transforms, and the
 * two projections. The transform cases are compared with the same result worked out by vector and
 * quaternion arithmetic, so the matrix code does not serve as its own reference. Comparisons allow
 * for rounding, except where a value must be carried over exactly, as with the translation.
 */
#include <gtest/gtest.h>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

TEST(MatrixTests, LayoutIsColumnMajorWithRowColumnNames) {
    Matrix4x4 m = Matrix4x4::identity;
    // The flat index is column * 4 + row, here 3 * 4 + 1 = 13. That it matches the digits of m13
    // is chance: m21 sits at 1 * 4 + 2 = 6.
    m(1, 3) = 5.0f;  // row 1, column 3: the y translation
    EXPECT_EQ(m.m13, 5.0f);
    EXPECT_EQ(m[13], 5.0f);
    EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(0, 5, 0, 1)));
    EXPECT_TRUE(m.GetRow(1).Equals(Vector4(0, 1, 0, 5)));
    m.SetRow(2, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.m21, 2.0f);
    m.SetColumn(0, Vector4(9, 8, 7, 6));
    EXPECT_EQ(m.m30, 6.0f);
    EXPECT_THROW(m[16], IndexOutOfRangeException);
    EXPECT_THROW(m(0, 4), IndexOutOfRangeException);
    EXPECT_THROW(m.GetColumn(-1), IndexOutOfRangeException);
    EXPECT_THROW(m.SetRow(4, Vector4()), IndexOutOfRangeException);
}

TEST(MatrixTests, TrsComposesScaleRotationTranslationAndInverts) {
    struct Case { Vector3 position; Vector3 euler; Vector3 scale; };
    // A plain translation, a general turn with uneven scale, a mirror on x, and angles beyond 180.
    // No scale may be 0 here, because each matrix is inverted below.
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        {{-4, 0.5f, 10}, {30, 45, 60}, {2, 3, 0.5f}},
        {{0, 0, 0}, {0, 90, 0}, {-1, 1, 1}},
        {{7, -7, 1}, {350, 10, 200}, {0.25f, 4, 1}},
    };
    const Vector3 point(0.3f, -1.2f, 2.5f);
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        // The order is scale, then rotate, then translate; with uneven scale any other order gives
        // another point.
        const Vector3 expected = c.position + q * Vector3::Scale(point, c.scale);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected, 1e-4f)) << c.euler.ToString();
        EXPECT_TRUE(Near(m.MultiplyPoint(point), expected, 1e-4f));
        // Directions ignore the translation, so the position is taken off again.
        EXPECT_TRUE(Near(m.MultiplyVector(point), expected - c.position, 1e-4f));
        EXPECT_TRUE(Near(m.GetPosition(), c.position, 0));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point, 1e-4f));
        const Matrix4x4 product = m * m.inverse();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], Matrix4x4::identity[i], 1e-5f) << i;
        // A rotation has determinant 1 and a translation does not change it, which leaves the
        // product of the scales: 2 * 3 * 0.5 = 3 in the second case and -1 for the mirror.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
        EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-5f)) << m.lossyScale().ToString();
        // A mirrored matrix can be split into rotation and scale in more than one way, so the
        // angle is compared for positive x only.
        if (c.scale.x > 0) {
            EXPECT_LT(Quaternion::Angle(m.rotation(), q), 1e-2f) << c.euler.ToString();
        }
        EXPECT_TRUE(Near(m.transpose().transpose().GetPosition(), c.position, 0));
    }
    EXPECT_TRUE(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2}) ==
                Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)) *
                    Matrix4x4::Scale({2, 2, 2}));
    // With y scaled to 0 there is no inverse; the zero matrix comes back and no infinities.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse().Equals(Matrix4x4::zero));
    // == tolerates float noise column by column; Equals does not.
    Matrix4x4 nearly = Matrix4x4::identity;
    nearly.m03 = 5e-6f;
    EXPECT_TRUE(nearly == Matrix4x4::identity);
    EXPECT_FALSE(nearly.Equals(Matrix4x4::identity));
    EXPECT_FALSE(nearly.isIdentity());
}

TEST(MatrixTests, ProjectionsDivideByW) {
    // The tangent of half of 90 degrees is 1, so at distance 5 the view reaches y = 5 and, with
    // aspect 2, x = 10; that corner must land on (1, 1). Its z is read from the matrix because
    // depth is not linear in distance.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 11);
    // On the near plane z maps to -1 and on the far plane to +1 (camera looks down -z).
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -11}), {0, 0, 1}, 1e-5f));
    // The edge of the 90 degree view at distance 5 is y = 5; x is squeezed by the aspect.
    EXPECT_TRUE(Near(p.MultiplyPoint({10, 5, -5}), {1, 1, p.MultiplyPoint({0, 0, -5}).z}, 1e-5f));
    // Without the divide the same point keeps its clip-space w.
    EXPECT_FALSE(Near(p.MultiplyPoint3x4({10, 5, -5}), p.MultiplyPoint({10, 5, -5}), 0.1f));

    // The point (2, -1, -0.5) is the right, bottom, near corner of this box and maps to (1, -1,
    // -1); distance does not shrink x and y here.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, -1, -0.5f}), {1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -10}), {0, 0, 1}, 1e-5f));
}
