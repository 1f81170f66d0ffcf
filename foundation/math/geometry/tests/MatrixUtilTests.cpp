/*
 * Builds matrices from a known position, rotation and scale and checks that the helpers read the
 * same parts back, scale the axes and move rectangles. The last test applies matrices to a child
 * node, once in world space and once relative to its parent. Vectors and rotations go through the
 * two helpers below, which allow for float error and print both values or the angle between them.
 */
#include <gtest/gtest.h>

#include "foundation/math/geometry/MatrixUtil.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Kestrel::Engine {
namespace {

using Platform::Matrix4x4;
using Platform::Quaternion;
using Platform::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // A NaN fails this comparison and is reported as a mismatch.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString(5) << " is not " << expected.ToString(5);
}
::testing::AssertionResult Same(Quaternion actual, Quaternion expected) {
    // Compared by the angle between them in degrees rather than by component.
    if (Quaternion::Angle(actual, expected) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Quaternion::Angle(actual, expected) << " degrees apart";
}

const Vector3 kPosition(1, -2, 3);
const Quaternion kRotation = Quaternion::Euler(30, 45, 60);

TEST(MatrixUtil, ScaleKeepsOrDetectsMirroring) {
    const Matrix4x4 mirrored = Matrix4x4::Scale({-2, 1, 1});
    // ExtractScaleFromMatrix keeps the sign of a mirrored matrix, while ScaleFromMatrix gives
    // plain axis lengths.
    EXPECT_TRUE(Near(MatrixUtil::ExtractScaleFromMatrix(mirrored), {-2, 1, 1}));
    EXPECT_TRUE(Near(MatrixUtil::ScaleFromMatrix(mirrored), {2, 1, 1}));
    const Matrix4x4 turned = Matrix4x4::TRS(kPosition, kRotation, {2, 3, 4});
    EXPECT_TRUE(Near(MatrixUtil::ExtractScaleFromMatrix(turned), {2, 3, 4}, 1e-4f));
    // Mirrored in z but reported as mirrored in x: a rotated matrix shows that it is mirrored, not
    // along which axis, so the sign always goes to x. The rotation has to be read with the same
    // choice.
    EXPECT_TRUE(Near(MatrixUtil::ExtractScaleFromMatrix(Matrix4x4::TRS(kPosition, kRotation, {1, 1, -3})), {-1, 1, 3}, 1e-4f));
}

TEST(MatrixUtil, DecomposesATransformMatrix) {
    const Matrix4x4 m = Matrix4x4::TRS(kPosition, kRotation, {2, 3, 4});
    Vector3 position, scale;
    Quaternion rotation;
    MatrixUtil::DecomposeMatrix(m, position, rotation, scale);
    EXPECT_TRUE(position.Equals(kPosition));
    EXPECT_TRUE(Same(rotation, kRotation));
    EXPECT_TRUE(Near(scale, {2, 3, 4}, 1e-4f));
    EXPECT_TRUE(Same(MatrixUtil::Rotation(m), kRotation));
    EXPECT_TRUE(MatrixUtil::PositionFromMatrix(m).Equals(kPosition));
}

TEST(MatrixUtil, BuildsMatricesAndScalesTheirAxes) {
    // Starting from all zeros shows that the last column is written too.
    Matrix4x4 m = Matrix4x4::zero;
    MatrixUtil::MatrixFrom(m, {0, 1, 0}, {-1, 0, 0}, {0, 0, 2});
    EXPECT_TRUE(m.GetColumn(0).Equals({0, 1, 0, 0}) && m.GetColumn(1).Equals({-1, 0, 0, 0}) &&
                m.GetColumn(2).Equals({0, 0, 2, 0}) && m.GetColumn(3).Equals({0, 0, 0, 1}));
    m.m03 = 7;
    MatrixUtil::ScaleMatrix(m, {2, 3, 4});
    // Each axis column is multiplied by its own factor, such as 2 * 4 = 8 for the third, while the
    // translation 7 stays.
    EXPECT_TRUE(m.GetColumn(0).Equals({0, 2, 0, 0}) && m.GetColumn(1).Equals({-3, 0, 0, 0}) &&
                m.GetColumn(2).Equals({0, 0, 8, 0}) && m.GetColumn(3).Equals({7, 0, 0, 1}));
    EXPECT_TRUE(MatrixUtil::TranslationMatrix(kPosition).Equals(Matrix4x4::Translate(kPosition)));
    EXPECT_TRUE(MatrixUtil::IdentityMatrix.Equals(Matrix4x4::identity));
}

TEST(MatrixUtil, MovesRectangles) {
    // Only the position moves; width and height stay.
    EXPECT_EQ(MatrixUtil::AddX({1, 2, 3, 4}, 5), Platform::Rect(6, 2, 3, 4));
    EXPECT_EQ(MatrixUtil::Add({1, 2, 3, 4}, {-1, 1}), Platform::Rect(0, 3, 3, 4));
}

class MatrixUtilTransforms : public Platform::Testing::EngineTest {};

TEST_F(MatrixUtilTransforms, AppliesAMatrixInWorldOrLocalSpace) {
    Platform::Transform& parent = Platform::SceneNode::Create("parent").transform();
    // Away from the origin, so that world and local results differ.
    parent.SetPosition({10, 0, 0});
    Platform::Transform& child = Platform::SceneNode::Create("child").transform();
    child.SetParent(&parent, false);

    MatrixUtil::SetTransformFromMatrix(child, Matrix4x4::TRS(kPosition, kRotation, {-2, 1, 1}));
    // The world position matches in spite of the parent at x = 10.
    EXPECT_TRUE(Near(child.position(), kPosition));
    EXPECT_TRUE(Near(child.localScale(), {-2, 1, 1}, 1e-4f));

    MatrixUtil::SetTransformFromMatrixLocal(child, Matrix4x4::TRS(kPosition, kRotation, {2, 1, 1}));
    EXPECT_TRUE(Near(child.localPosition(), kPosition));
    // The same matrix taken as local lands 10 further along x.
    EXPECT_TRUE(Near(child.position(), kPosition + Vector3(10, 0, 0)));
    EXPECT_TRUE(Same(child.localRotation(), kRotation));
    EXPECT_TRUE(Near(child.localScale(), {2, 1, 1}, 1e-4f));
}

}  // namespace
}  // namespace Kestrel::Engine
