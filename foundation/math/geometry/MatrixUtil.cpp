/*
 * Splits a matrix into translation, rotation and scale and writes the parts to variables or to a
 * transform, with the scale sign restored only on the world path.
 */
#include "foundation/math/geometry/MatrixUtil.h"

namespace Kestrel::Engine {

Platform::Vector3 MatrixUtil::ExtractScaleFromMatrix(const Matrix4x4& matrix) {
    Vector3 scale = ScaleFromMatrix(matrix);
    const Vector3 x(matrix.GetColumn(0)), y(matrix.GetColumn(1)), z(matrix.GetColumn(2));
    // The rotation is read from columns 1 and 2, so a mirroring can only be carried by x. Columns
    // (-2, 0, 0), (0, 1, 0), (0, 0, 1) have the cross product (0, 0, -2), opposite to z, and x
    // becomes -2.
    if (!(Vector3::Cross(x, y).normalized() == z.normalized())) scale.x = -scale.x;
    return scale;
}

void MatrixUtil::DecomposeMatrix(const Matrix4x4& matrix, Vector3& localPosition, Quaternion& localRotation,
                                 Vector3& localScale) {
    localPosition = ExtractTranslationFromMatrix(matrix);
    localRotation = ExtractRotationFromMatrix(matrix);
    localScale = ScaleFromMatrix(matrix);
}

void MatrixUtil::SetTransformFromMatrixLocal(Platform::Transform& transform, const Matrix4x4& matrix) {
    transform.SetLocalPosition(ExtractTranslationFromMatrix(matrix));
    transform.SetLocalRotation(ExtractRotationFromMatrix(matrix));
    transform.SetLocalScale(ScaleFromMatrix(matrix));
}

void MatrixUtil::SetTransformFromMatrix(Platform::Transform& transform, const Matrix4x4& matrix) {
    transform.SetPosition(ExtractTranslationFromMatrix(matrix));
    transform.SetRotation(ExtractRotationFromMatrix(matrix));
    // No parent scale is divided out here.
    transform.SetLocalScale(ExtractScaleFromMatrix(matrix));
}

}  // namespace Kestrel::Engine
