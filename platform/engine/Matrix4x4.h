/*
 * Holds a transform as sixteen named floats and does the engine's matrix arithmetic on them. The
 * kEntries table maps a storage index to a named entry, and indexed access, rows, columns,
 * transpose and text all go through it, while the products and the inverse name the entries
 * directly for speed of reading. TRS builds a matrix from position, rotation and scale;
 * GetPosition, lossyScale and rotation take such a matrix apart again. Points go through
 * MultiplyPoint when the bottom row matters (projections) and through MultiplyPoint3x4 when it
 * does not.
 */
#pragma once
// 4x4 float matrix of the engine. mRC is row R, column C; storage is column-major (m00, m10, m20,
// m30, m01, ...) and index i of operator[] is row i % 4, column i / 4. Points are columns:
// M * p, and A * B applies B first.

#include <cstdint>
#include <string>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector4.h"

namespace Platform {

// A plain value of sixteen floats; a default-constructed one is all zeros, not the identity, so a
// builder that starts from it must set m33 itself where it needs a 1.
struct Matrix4x4 {
    // Each line is one column. The order of declaration is the memory order, and kEntries must
    // list the entries in the same order.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // Takes columns, not rows: c3 holds the translation of an affine matrix.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
          m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
          m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
          m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Matrix4x4 zero, identity;

    // Checked element access: index 0..15 (column-major), or row and column 0..3.
    float& operator[](int index) {
        if (index < 0 || index >= 16) throw IndexOutOfRangeException("Invalid matrix index!");
        // Index 13 is row 13 % 4 = 1, column 13 / 4 = 3, so it yields m13.
        return this->*kEntries[index];
    }
    // The cast only reuses the checked access above; the result is returned by value, so a const
    // matrix is never written.
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    float& operator()(int row, int column) {
        if (row < 0 || row >= 4 || column < 0 || column >= 4) throw IndexOutOfRangeException("Invalid matrix index!");
        // Row 1, column 3 gives 1 + 3 * 4 = 13, which is m13. Both arguments are checked
        // separately, since row 5, column 0 would otherwise pass as index 5.
        return this->*kEntries[row + column * 4];
    }
    float operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

    Vector4 GetColumn(int index) const {
        CheckLine(index, "Invalid column index!");
        return {At(0 + index * 4), At(1 + index * 4), At(2 + index * 4), At(3 + index * 4)};
    }
    Vector4 GetRow(int index) const {
        CheckLine(index, "Invalid row index!");
        // Neighbours in a row lie four entries apart: row 1 reads indices 1, 5, 9 and 13, that is
        // m10, m11, m12 and m13.
        return {At(index), At(index + 4), At(index + 8), At(index + 12)};
    }
    void SetColumn(int index, Vector4 c) {
        CheckLine(index, "Invalid column index!");
        this->*kEntries[index * 4] = c.x;
        this->*kEntries[index * 4 + 1] = c.y;
        this->*kEntries[index * 4 + 2] = c.z;
        this->*kEntries[index * 4 + 3] = c.w;
    }
    void SetRow(int index, Vector4 r) {
        CheckLine(index, "Invalid row index!");
        this->*kEntries[index] = r.x;
        this->*kEntries[index + 4] = r.y;
        this->*kEntries[index + 8] = r.z;
        this->*kEntries[index + 12] = r.w;
    }
    // The last column is where TRS and Translate put the position, and it is where the point (0,
    // 0, 0) lands under the affine part.
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Entry rRC is row R of a times column C of b, so the order matters: Translate by 1 times
    // Scale by 2 takes x = 3 to 7, the reverse order takes it to 8.
    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20 + a.m03 * b.m30;
        r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21 + a.m03 * b.m31;
        r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22 + a.m03 * b.m32;
        r.m03 = a.m00 * b.m03 + a.m01 * b.m13 + a.m02 * b.m23 + a.m03 * b.m33;
        r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20 + a.m13 * b.m30;
        r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21 + a.m13 * b.m31;
        r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22 + a.m13 * b.m32;
        r.m13 = a.m10 * b.m03 + a.m11 * b.m13 + a.m12 * b.m23 + a.m13 * b.m33;
        r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20 + a.m23 * b.m30;
        r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21 + a.m23 * b.m31;
        r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22 + a.m23 * b.m32;
        r.m23 = a.m20 * b.m03 + a.m21 * b.m13 + a.m22 * b.m23 + a.m23 * b.m33;
        r.m30 = a.m30 * b.m00 + a.m31 * b.m10 + a.m32 * b.m20 + a.m33 * b.m30;
        r.m31 = a.m30 * b.m01 + a.m31 * b.m11 + a.m32 * b.m21 + a.m33 * b.m31;
        r.m32 = a.m30 * b.m02 + a.m31 * b.m12 + a.m32 * b.m22 + a.m33 * b.m32;
        r.m33 = a.m30 * b.m03 + a.m31 * b.m13 + a.m32 * b.m23 + a.m33 * b.m33;
        return r;
    }
    // Leaves w undivided in the result; a caller that projects must divide by it, as MultiplyPoint
    // does.
    friend constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    // Approximate, column by column with the vectors' ==; Equals is exact.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) && a.GetColumn(2) == b.GetColumn(2) &&
               a.GetColumn(3) == b.GetColumn(3);
    }
    bool Equals(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i)
            if (!Detail::SameFloat(At(i), o.At(i))) return false;
        return true;
    }

    // A point transformed with the projective divide by the resulting w.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03,
                  m10 * p.x + m11 * p.y + m12 * p.z + m13,
                  m20 * p.x + m21 * p.y + m22 * p.z + m23};
        // The bottom row (0, 0, 0, 1) of an affine matrix makes the divisor 1. Under a Perspective
        // matrix it is -z, so a point at z = 0 divides by zero.
        const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
        return {r.x * w, r.y * w, r.z * w};
    }
    // A point transformed by the affine part only (no divide).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        // The bottom row is ignored, so the result matches MultiplyPoint only when that row is (0,
        // 0, 0, 1).
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03,
                m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // A direction transformed by the 3x3 part (no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z,
                m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        // Reads row + col * 4 and writes col + row * 4: for row 1, column 2, entry 9 (m12) goes to
        // entry 6 (m21).
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r.*kEntries[col + row * 4] = At(row + col * 4);
        return r;
    }
    constexpr float determinant() const {
        // The six 2x2 minors of the two bottom rows, each shared by two of the 3x3 minors below: a
        // takes columns 2 and 3, b 1 and 3, c 1 and 2, d 0 and 3, e 0 and 2, f 0 and 1.
        const float a = m22 * m33 - m23 * m32, b = m21 * m33 - m23 * m31, c = m21 * m32 - m22 * m31;
        const float d = m20 * m33 - m23 * m30, e = m20 * m32 - m22 * m30, f = m20 * m31 - m21 * m30;
        // Expansion along the top row with alternating signs. Scale(2, 3, 4) has a = 4 and the
        // other minors 0, which gives 2 * (3 * 4) = 24.
        return m00 * (m11 * a - m12 * b + m13 * c) - m01 * (m10 * a - m12 * d + m13 * e) +
               m02 * (m10 * b - m11 * d + m13 * f) - m03 * (m10 * c - m11 * e + m12 * f);
    }
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    // Compared with Equals and not ==, so a product that misses the identity by rounding is not
    // one.
    bool isIdentity() const { return Equals(identity); }
    // Lengths of the three axes; x negative when the axes are mirrored.
    Vector3 lossyScale() const;
    // The rotation of the 3x3 part with its scale (and mirroring) removed.
    Quaternion rotation() const;

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }
    static constexpr Matrix4x4 Translate(Vector3 v) {
        // Starting from the identity keeps the axes and m33 at 1; only the last column changes.
        Matrix4x4 m = identity;
        m.m03 = v.x; m.m13 = v.y; m.m23 = v.z;
        return m;
    }
    static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 m;
        // m33 must be 1, or the translation of a matrix multiplied by this one would be lost.
        m.m00 = v.x; m.m11 = v.y; m.m22 = v.z; m.m33 = 1.0f;
        return m;
    }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }
    // Orthographic projection to clip space with z in [-1, 1].
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 m = identity;
        // Maps left to -1 and right to 1: for 0 and 10, m00 is 0.2 and m03 is -1, so x = 10 gives
        // 2 - 1 = 1. The two bounds of each pair must differ, as their difference is a divisor.
        m.m00 = 2.0f / (right - left);
        m.m11 = 2.0f / (top - bottom);
        // Negative because the view looks down -z: with planes at 1 and 3, m22 is -1 and m23 is
        // -2, so z = -1 gives -1 and z = -3 gives 1.
        m.m22 = -2.0f / (zFar - zNear);
        m.m03 = -(right + left) / (right - left);
        m.m13 = -(top + bottom) / (top - bottom);
        m.m23 = -(zFar + zNear) / (zFar - zNear);
        return m;
    }
    // Perspective projection with a vertical field of view in degrees, z in [-1, 1].
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar) {
        // Half the angle, in radians: a field of view of 90 degrees gives tan 45 = 1, so the
        // cotangent is 1.
        const float cotangent = 1.0f / FloatMath::Tan(fov * FloatMath::Deg2Rad * 0.5f);
        const float deltaZ = zNear - zFar;
        Matrix4x4 m;
        // Only x is divided by the aspect (width over height), which keeps the field of view
        // vertical.
        m.m00 = cotangent / aspect;
        m.m11 = cotangent;
        // With planes at 1 and 3, deltaZ is -2, m22 is -2 and m23 is -3: z = -3 gives 6 - 3 = 3,
        // and divided by w = 3 that is 1.
        m.m22 = (zFar + zNear) / deltaZ;
        m.m23 = 2.0f * zNear * zFar / deltaZ;
        // Makes the resulting w equal to -z, the distance in front of the viewer; m33 stays 0 for
        // the same reason.
        m.m32 = -1.0f;
        return m;
    }

    std::int32_t GetHashCode() const {
        // A different shift for each column makes the hash depend on which column a value stands
        // in.
        return GetColumn(0).GetHashCode() ^ ShiftLeft(GetColumn(1).GetHashCode(), 2) ^
               ShiftRight(GetColumn(2).GetHashCode(), 2) ^ ShiftRight(GetColumn(3).GetHashCode(), 1);
    }
    // Four rows, the entries tab-separated with five decimals, each row ending in a newline.
    std::string ToString() const {
        std::string text;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                if (col > 0) text += '\t';
                text += ValueText::Fixed(At(row + col * 4), 5);
            }
            text += '\n';
        }
        return text;
    }

private:
    // The entries in storage order, so that indexed access stays within defined behaviour.
    static constexpr float Matrix4x4::* kEntries[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
        &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
        &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
    // Unchecked: callers pass 0..15 from a loop or after CheckLine.
    constexpr float At(int index) const { return this->*kEntries[index]; }
    // Guards a row or column number; the caller's message says which of the two was wrong.
    static void CheckLine(int index, const char* message) {
        if (index < 0 || index >= 4) throw IndexOutOfRangeException(message);
    }
};
// Holds the struct to sixteen floats with no padding, so that it can be read as one block in
// column-major order.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Column by column this is each rotated axis times its scale, so a point is scaled, then rotated,
// then moved: position (5, 0, 0), no rotation and scale 2 take (1, 0, 0) to (7, 0, 0).
inline Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Detail::Rotation3 rot = Detail::ToRotation3(rotation);
    const auto& r = rot.m;
    Matrix4x4 m;
    m.m00 = r[0][0] * scale.x; m.m01 = r[0][1] * scale.y; m.m02 = r[0][2] * scale.z; m.m03 = position.x;
    m.m10 = r[1][0] * scale.x; m.m11 = r[1][1] * scale.y; m.m12 = r[1][2] * scale.z; m.m13 = position.y;
    m.m20 = r[2][0] * scale.x; m.m21 = r[2][1] * scale.y; m.m22 = r[2][2] * scale.z; m.m23 = position.z;
    m.m33 = 1.0f;
    return m;
}

inline Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion by 2x2 minors of the top and bottom row pairs.
    const float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    // The s values are minors of rows 0 and 1, the c values of rows 2 and 3; s and c with the same
    // number use the same pair of columns.
    const float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    const float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    const float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    // Each s pairs with the c of the two other columns. Scale(2, 4, 1) has s0 = 8 and c5 = 1, so
    // det is 8.
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // det != det holds only for NaN. The test for zero is exact, so a tiny determinant is still
    // inverted and gives very large entries.
    if (det == 0.0f || det != det) return zero;
    const float k = 1.0f / det;
    Matrix4x4 r;
    // The adjugate divided by the determinant: for Scale(2, 4, 1), m00 becomes 4 * 1 / 8 = 0.5.
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * k;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * k;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * k;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * k;
    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * k;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * k;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * k;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * k;
    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * k;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * k;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * k;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * k;
    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * k;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * k;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * k;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * k;
    return r;
}

inline Vector3 Matrix4x4::lossyScale() const {
    const Vector3 c0{m00, m10, m20}, c1{m01, m11, m21}, c2{m02, m12, m22};
    Vector3 s{c0.magnitude(), c1.magnitude(), c2.magnitude()};
    // The triple product is the 3x3 determinant, negative for an odd number of mirrored axes.
    // Lengths cannot tell which axis it was, so x takes the sign: Scale(1, -2, 1) reads as (-1, 2,
    // 1).
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) s.x = -s.x;
    return s;
}

inline Quaternion Matrix4x4::rotation() const {
    Vector3 c0 = Vector3::Normalize({m00, m10, m20});
    const Vector3 c1 = Vector3::Normalize({m01, m11, m21});
    const Vector3 c2 = Vector3::Normalize({m02, m12, m22});
    // Must flip the same axis as lossyScale, so that rotation and scale together give the matrix
    // back. A mirrored y axis thus reads as a half turn about z with x scaled by -1.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) c0 = -c0;
    // Each inner group is a row, so the three axes stand as columns, the layout TRS reads from
    // ToRotation3.
    const Detail::Rotation3 r{{{c0.x, c1.x, c2.x}, {c0.y, c1.y, c2.y}, {c0.z, c1.z, c2.z}}};
    return Detail::FromRotation3(r);
}

}  // namespace Platform
