#pragma once
// Rotation quaternion of the engine (x, y, z vector part, w scalar part), left-handed like the
// engine's space. Euler angles are degrees applied z first, then x, then y: Euler(x, y, z) is
// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward). == is approximate: the two
// rotations' dot product above 1 - 1e-6.

#include <cstdint>
#include <string>

#include "platform/engine/Vector3.h"

namespace Platform {

struct Quaternion {
    PLATFORM_STRUCT(Quaternion, "Platform", PLATFORM_FIELD(x), PLATFORM_FIELD(y), PLATFORM_FIELD(z), PLATFORM_FIELD(w))

    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeException("Invalid Quaternion index!");
        }
    }
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // The point rotated by the (unit) quaternion.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 p);
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
    constexpr bool Equals(const Quaternion& o) const {
        return Detail::SameFloat(x, o.x) && Detail::SameFloat(y, o.y) && Detail::SameFloat(z, o.z) &&
               Detail::SameFloat(w, o.w);
    }
    std::int32_t GetHashCode() const {
        return Detail::FloatHash(x) ^ ShiftLeft(Detail::FloatHash(y), 2) ^ ShiftRight(Detail::FloatHash(z), 2) ^
               ShiftRight(Detail::FloatHash(w), 1);
    }
    // "(0.00000, 0.00000, 0.00000, 1.00000)".
    std::string ToString() const { return ToString(5); }
    std::string ToString(int decimals) const {
        const float v[] = {x, y, z, w};
        return ValueText::Tuple(v, 4, decimals);
    }

    // Unit length; identity when the length is (almost) zero.
    static Quaternion Normalize(Quaternion q) {
        const float mag = FloatMath::Sqrt(Dot(q, q));
        if (mag < FloatMath::Epsilon) return {0.0f, 0.0f, 0.0f, 1.0f};
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Rotation of `angle` degrees about `axis`; identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis) {
        const float mag = axis.magnitude();
        if (mag < Vector3::kEpsilon) return {0.0f, 0.0f, 0.0f, 1.0f};
        axis = axis / mag;
        const float half = angle * FloatMath::Deg2Rad * 0.5f;
        const float s = FloatMath::Sin(half);
        return {axis.x * s, axis.y * s, axis.z * s, FloatMath::Cos(half)};
    }
    // The angle in degrees and the unit axis of the rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        const float hx = xDeg * FloatMath::Deg2Rad * 0.5f, hy = yDeg * FloatMath::Deg2Rad * 0.5f, hz = zDeg * FloatMath::Deg2Rad * 0.5f;
        const Quaternion qx{FloatMath::Sin(hx), 0.0f, 0.0f, FloatMath::Cos(hx)};
        const Quaternion qy{0.0f, FloatMath::Sin(hy), 0.0f, FloatMath::Cos(hy)};
        const Quaternion qz{0.0f, 0.0f, FloatMath::Sin(hz), FloatMath::Cos(hz)};
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Euler angles in degrees, each in [0, 360) (tiny negative angles stay as they are).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }

    // The rotation whose forward (z) axis is `forward` and whose up axis lies in the plane of
    // forward and `upwards`. Identity for a zero forward; when up is parallel to forward, the
    // shortest rotation from the z axis to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // The shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Angle between the two rotations in degrees.
    static float Angle(Quaternion a, Quaternion b) {
        const float dot = FloatMath::Min(FloatMath::Abs(Dot(a, b)), 1.0f);
        return dot > 1.0f - kEpsilon ? 0.0f : FloatMath::Acos(dot) * 2.0f * FloatMath::Rad2Deg;
    }
    // Normalized linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, FloatMath::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, FloatMath::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
        const float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, FloatMath::Min(1.0f, maxDegreesDelta / angle));
    }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

namespace Detail {

// Rotation matrix (row-major r[row][col]) of a unit quaternion, and back.
struct Rotation3 {
    float m[3][3];
};
constexpr Rotation3 ToRotation3(Quaternion q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{{1.0f - (yy + zz), xy - wz, xz + wy},
             {xy + wz, 1.0f - (xx + zz), yz - wx},
             {xz - wy, yz + wx, 1.0f - (xx + yy)}}};
}
inline Quaternion FromRotation3(const Rotation3& r) {
    const auto& m = r.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0.0f) {
        const float s = FloatMath::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = FloatMath::Sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        const float s = FloatMath::Sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        const float s = FloatMath::Sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace Detail

constexpr Vector3 operator*(Quaternion q, Vector3 p) {
    const Detail::Rotation3 rot = Detail::ToRotation3(q);
    const auto& r = rot.m;
    return {r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z,
            r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z,
            r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z};
}

inline void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    angle = 2.0f * FloatMath::Acos(FloatMath::Clamp(q.w, -1.0f, 1.0f)) * FloatMath::Rad2Deg;
    const float s = FloatMath::Sqrt(FloatMath::Max(0.0f, 1.0f - q.w * q.w));
    axis = s > 0.00001f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3(1.0f, 0.0f, 0.0f);
}

inline Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix R = Ry * Rx * Rz: r12 = -sin x; r10, r11 = cos x (sin z, cos z);
    // r02, r22 = cos x (sin y, cos y).
    const Detail::Rotation3 rot = Detail::ToRotation3(Normalize(*this));
    const auto& r = rot.m;
    const float cosX = FloatMath::Sqrt(r[1][0] * r[1][0] + r[1][1] * r[1][1]);
    Vector3 e;
    if (cosX > 0.0005f) {
        e = {FloatMath::Atan2(-r[1][2], cosX), FloatMath::Atan2(r[0][2], r[2][2]), FloatMath::Atan2(r[1][0], r[1][1])};
    } else if (r[1][2] < 0.0f) {
        // Looking straight down: only y - z is defined; z is taken as 0.
        e = {FloatMath::PI * 0.5f, FloatMath::Atan2(r[0][1], r[0][0]), 0.0f};
    } else {
        // Looking straight up: only y + z is defined; z is taken as 0.
        e = {-FloatMath::PI * 0.5f, FloatMath::Atan2(-r[0][1], r[0][0]), 0.0f};
    }
    e = e * FloatMath::Rad2Deg;
    constexpr float negativeFlip = -0.0001f * FloatMath::Rad2Deg;
    constexpr float positiveFlip = 360.0f + negativeFlip;
    for (int i = 0; i < 3; ++i) {
        if (e[i] < negativeFlip) e[i] += 360.0f;
        else if (e[i] > positiveFlip) e[i] -= 360.0f;
    }
    return e;
}

inline Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = Vector3::Normalize(from);
    to = Vector3::Normalize(to);
    if (from == Vector3::zero || to == Vector3::zero) return identity;
    const float dot = Vector3::Dot(from, to);
    if (dot < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        if (axis.sqrMagnitude() < 0.000001f) axis = Vector3::Cross(Vector3::up, from);
        axis = Vector3::Normalize(axis);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(from, to);
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 z = Vector3::Normalize(forward);
    if (z == Vector3::zero) return identity;
    Vector3 x = Vector3::Cross(upwards, z);
    const float xMag = x.magnitude();
    if (xMag < Vector3::kEpsilon) return FromToRotation(Vector3::forward, z);
    x = x / xMag;
    const Vector3 y = Vector3::Cross(z, x);
    Detail::Rotation3 r{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
    return Detail::FromRotation3(r);
}

inline Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

inline Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        dot = -dot;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    if (dot > 0.9995f) return LerpUnclamped(a, b, t);  // nearly equal: the chord is the arc
    const float theta = FloatMath::Acos(FloatMath::Min(dot, 1.0f));
    const float sinTheta = FloatMath::Sin(theta);
    const float wa = FloatMath::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = FloatMath::Sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

}  // namespace Platform
