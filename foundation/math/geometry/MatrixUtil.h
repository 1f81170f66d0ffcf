#pragma once
// Position, rotation and scale read out of 4x4 transform matrices (columns 0 to 2 the
// transformed axes, column 3 the translation), matrices built from axes and offsets, matrices
// applied to transforms, and rectangle moves.

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Kestrel::Engine {

struct MatrixUtil {
    using Matrix4x4 = Platform::Matrix4x4;
    using Quaternion = Platform::Quaternion;
    using Vector3 = Platform::Vector3;

    MatrixUtil() = delete;

    static constexpr Quaternion IdentityQuaternion = Quaternion::identity;
    static constexpr Matrix4x4 IdentityMatrix = Matrix4x4::identity;

    static constexpr Platform::Rect AddX(Platform::Rect rect, float x) noexcept {
        return {rect.x + x, rect.y, rect.width, rect.height};
    }
    static constexpr Platform::Rect Add(Platform::Rect rect, Platform::Vector2 value) noexcept {
        return {rect.x + value.x, rect.y + value.y, rect.width, rect.height};
    }

    // The translation (m03, m13, m23).
    static constexpr Vector3 Position(const Matrix4x4& matrix) noexcept { return {matrix.m03, matrix.m13, matrix.m23}; }
    static constexpr Vector3 PositionFromMatrix(const Matrix4x4& matrix) noexcept { return Position(matrix); }
    static constexpr Vector3 ExtractTranslationFromMatrix(const Matrix4x4& matrix) noexcept { return Position(matrix); }

    // The rotation looking along column 2 with column 1 as up.
    static Quaternion Rotation(const Matrix4x4& matrix) {
        return Quaternion::LookRotation(Vector3(matrix.GetColumn(2)), Vector3(matrix.GetColumn(1)));
    }
    static Quaternion RotationFromMatrix(const Matrix4x4& m) { return Rotation(m); }
    static Quaternion ExtractRotationFromMatrix(const Matrix4x4& matrix) {
        return Quaternion::LookRotation({matrix.m02, matrix.m12, matrix.m22}, {matrix.m01, matrix.m11, matrix.m21});
    }

    // The lengths of the 4-component columns 0, 1 and 2, never negative.
    static Vector3 ScaleFromMatrix(const Matrix4x4& m) {
        return {m.GetColumn(0).magnitude(), m.GetColumn(1).magnitude(), m.GetColumn(2).magnitude()};
    }
    // The same lengths, x negative for a mirrored matrix (axes of the other handedness).
    static Vector3 ExtractScaleFromMatrix(const Matrix4x4& matrix);

    // Scales the three axis columns (rows 0 to 2) in place; row 3 and the translation stay.
    static constexpr void ScaleMatrix(Matrix4x4& m, Vector3 scale) noexcept {
        m.m00 *= scale.x; m.m10 *= scale.x; m.m20 *= scale.x;
        m.m01 *= scale.y; m.m11 *= scale.y; m.m21 *= scale.y;
        m.m02 *= scale.z; m.m12 *= scale.z; m.m22 *= scale.z;
    }
    // The identity with the three axes as columns 0 to 2.
    static constexpr void MatrixFrom(Matrix4x4& matrix, Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) noexcept {
        matrix = Matrix4x4::identity;
        matrix.m00 = xAxis.x; matrix.m10 = xAxis.y; matrix.m20 = xAxis.z;
        matrix.m01 = yAxis.x; matrix.m11 = yAxis.y; matrix.m21 = yAxis.z;
        matrix.m02 = zAxis.x; matrix.m12 = zAxis.y; matrix.m22 = zAxis.z;
    }
    static constexpr Matrix4x4 TranslationMatrix(Vector3 offset) noexcept {
        Matrix4x4 m = IdentityMatrix;
        m.m03 = offset.x;
        m.m13 = offset.y;
        m.m23 = offset.z;
        return m;
    }

    // Translation, rotation and the unsigned scale (ScaleFromMatrix).
    static void DecomposeMatrix(const Matrix4x4& matrix, Vector3& localPosition, Quaternion& localRotation,
                                Vector3& localScale);
    // Local position, local rotation and the unsigned scale, in that order.
    static void SetTransformFromMatrixLocal(Platform::Transform& transform, const Matrix4x4& matrix);
    // World position, world rotation and the sign-aware scale as the local scale, in that order.
    static void SetTransformFromMatrix(Platform::Transform& transform, const Matrix4x4& matrix);
};

}  // namespace Kestrel::Engine
