#pragma once
// Operations over fixed-point 2D vectors: dot product, perpendiculars, rotation, angles,
// clamping, sector test, random directions, interpolation and the two text forms ("x|y" of the
// numbers, and of the raw values). Angles go through double arithmetic.

#include <string>
#include <string_view>

#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/Scalar2.h"
#include "foundation/math/numbers/Side.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Dictionary.h"

namespace Kestrel::Scalar2Util {

inline constexpr FInt Pi = FInt::FromRaw(102944);       // Create(3.141593f)
inline constexpr FInt PiOver2 = FInt::FromRaw(51472);   // Create(1.570796f)
inline constexpr FInt PiOver4 = FInt::FromRaw(25736);   // Create(0.7853982f)
inline constexpr FInt TwoPi = Pi * FInt(2);
inline constexpr FInt RadiansPerDegree = TwoPi / FInt(360);
inline constexpr FInt DegreesPerRadian = FInt(360) / TwoPi;
inline constexpr FInt Angle90 = PiOver2;
inline constexpr FInt Angle180 = Pi;
inline constexpr FInt Angle270 = Pi + PiOver2;

constexpr FInt Dot(const Scalar2& a, const Scalar2& b) noexcept { return a.X * b.X + a.Y * b.Y; }
constexpr void Left(const Scalar2& vec, Scalar2& result) noexcept { result = vec.Left(); }
constexpr void Right(const Scalar2& vec, Scalar2& result) noexcept { result = vec.Right(); }
// Counter-clockwise for positive angles.
Scalar2 Rotate(const Scalar2& v, FInt radians) noexcept;
// The unit vector from start toward end (zero when they coincide).
void Direction(const Scalar2& start, const Scalar2& end, Scalar2& result) noexcept;

// Each component clamped into [min, max] of its axis.
Scalar2 Clamp(Scalar2 result, const Scalar2& min, const Scalar2& max) noexcept;
// In place, through the address of the caller's vector.
void Clamp(Scalar2* result, const Scalar2& min, const Scalar2& max);

// (cos a, sin a).
Scalar2 AngleToVectorX(FInt newAngle) noexcept;
// Bounds included.
constexpr bool AABRContains(const Scalar2& point, const Scalar2& aabbMin, const Scalar2& aabbMax) noexcept {
    return aabbMin.X <= point.X && aabbMin.Y <= point.Y && aabbMax.X >= point.X && aabbMax.Y >= point.Y;
}
// Strictly counter-clockwise of the start ray and strictly clockwise of the end ray; the distance
// from the centre is not considered.
bool IsInsideArc(const Scalar2& p, const Scalar2& center, const Scalar2& start, const Scalar2& end) noexcept;

// Per component, result keeps the smaller (larger) of the two.
void Min(Scalar2& result, const Scalar2& rhs) noexcept;
void Max(Scalar2& result, const Scalar2& rhs) noexcept;

// Unsigned angle in radians between two unit vectors.
float Angle(const Scalar2& from, const Scalar2& to) noexcept;
// Between two unit vectors, -pi to pi: counter-clockwise turns are negative, clockwise ones positive.
FInt SignedAngle(const Scalar2& from, const Scalar2& to) noexcept;
// Angles at or below 0 plus a full turn.
constexpr float PositiveRadAngle(float angle) noexcept { return angle <= 0.0f ? angle + 6.2831855f : angle; }

// A unit direction from the engine random.
void RandomDirection(Scalar2& result);
// A unit direction from the fast generator.
void RandomDirection(FastRandom& random, Scalar2& result) noexcept;

// value is not clamped: beyond [0, 1] it extrapolates.
constexpr Scalar2 Lerp(const Scalar2& start, const Scalar2& end, FInt value) noexcept {
    return {start.X + (end.X - start.X) * value, start.Y + (end.Y - start.Y) * value};
}
constexpr void Lerp(const Scalar2& start, const Scalar2& end, const FInt& value, Scalar2& result) noexcept {
    result = Lerp(start, end, value);
}

inline std::string ToString(const Scalar2& vec) { return vec.ToString(); }
// "x|y" with empty parts kept; fewer than two parts raise an index error, a part that is no
// number the number parser's error; further parts are ignored.
Scalar2 Parse(std::string_view text);
// The raw values in decimal: "49152|-65536".
std::string ToByteString(const Scalar2& vec);
// Raw values as written by ToByteString; empty parts dropped.
Scalar2 ParseFromByteString(std::string_view text);
// Each part a 64-bit integer whose low 32 bits are a float's bit pattern.
Scalar2 ParseFromByteStringFloat(std::string_view text);

// Top (0, 1), Right (1, 0), Bottom (0, -1), Left (-1, 0); anything else (0, 0).
constexpr Scalar2 ToScalar2(Side side) noexcept {
    switch (side) {
        case Side::Top: return {FInt(0), FInt(1)};
        case Side::Right: return {FInt(1), FInt(0)};
        case Side::Bottom: return {FInt(0), FInt(-1)};
        case Side::Left: return {FInt(-1), FInt(0)};
        default: return {};
    }
}

// The entry read with Parse; (0, 0) when missing; an invalid-cast error when it is not a text.
Scalar2 GetScalar2(const Platform::Dictionary<std::string, Platform::Any>& json, const std::string& name);

}  // namespace Kestrel::Scalar2Util
