/*
 * Rotates, clamps, measures and parses planar fixed-point vectors. Trigonometry leaves fixed point
 * for double and the result is converted back, except in Angle, which returns a float. Direction
 * and both RandomDirection forms build a raw vector and leave the scaling to Scalar2::Normalize.
 * The text readers split on '|' and convert x before they look for y.
 */
#include "foundation/math/numbers/Scalar2Util.h"

#include <cmath>

#include "foundation/core/collections/DictionaryExt.h"
#include "foundation/math/numbers/MathUtil.h"
#include "foundation/math/numbers/TextParts.h"
#include "platform/engine/Random.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel::Scalar2Util {

namespace {
// PartAt covers a missing part. Even index 0 needs it here, because the callers drop empty parts
// and may be left with none.
std::int64_t ParseRaw(const std::vector<std::string_view>& parts, std::size_t index) {
    return Platform::ParseInt64(Detail::PartAt(parts, index), Platform::Culture::Invariant());
}
}  // namespace

Scalar2 Rotate(const Scalar2& v, FInt radians) noexcept {
    const double a = radians.Float();
    const FInt s(std::sin(a));
    const FInt c(std::cos(a));
    return {c * v.X - s * v.Y, s * v.X + c * v.Y};
}

void Direction(const Scalar2& start, const Scalar2& end, Scalar2& result) noexcept {
    // The difference is complete before result is written, so result may be the same object as
    // start or end.
    result = end - start;
    result.Normalize();
}

Scalar2 Clamp(Scalar2 result, const Scalar2& min, const Scalar2& max) noexcept {
    return {MathUtil::Clamp(result.X, min.X, max.X), MathUtil::Clamp(result.Y, min.Y, max.Y)};
}

void Clamp(Scalar2* result, const Scalar2& min, const Scalar2& max) {
    Platform::ThrowIfNull(result, "result");
    *result = Clamp(*result, min, max);
}

Scalar2 AngleToVectorX(FInt newAngle) noexcept {
    const double a = newAngle.Double();
    return {FInt(std::cos(a)), FInt(std::sin(a))};
}

bool IsInsideArc(const Scalar2& p, const Scalar2& center, const Scalar2& start, const Scalar2& end) noexcept {
    const Scalar2 e = end - center;
    const Scalar2 s = start - center;
    const Scalar2 q = p - center;
    // The sign of each cross product tells on which side of a ray q lies; zero means on its line
    // and counts as outside. With start (1, 0), end (0, 1) and p (1, 1) around the origin, this
    // one is -1 and the next is 1, so p is inside. The two tests together describe a sector of
    // less than half a turn.
    if (e.X * q.Y - q.X * e.Y >= FInt::Zero) return false;
    return s.X * q.Y - q.X * s.Y > FInt::Zero;
}

void Min(Scalar2& result, const Scalar2& rhs) noexcept {
    result.X = MathUtil::Min(result.X, rhs.X);
    result.Y = MathUtil::Min(result.Y, rhs.Y);
}

void Max(Scalar2& result, const Scalar2& rhs) noexcept {
    result.X = MathUtil::Max(result.X, rhs.X);
    result.Y = MathUtil::Max(result.Y, rhs.Y);
}

float Angle(const Scalar2& from, const Scalar2& to) noexcept {
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // would return NaN.
    const float d = MathUtil::Clamp((from.X * to.X).Float() + (from.Y * to.Y).Float(), -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(d)));
}

FInt SignedAngle(const Scalar2& from, const Scalar2& to) noexcept {
    const FInt d = from.X * to.X + from.Y * to.Y;
    FInt a(std::acos(static_cast<double>(d.Float())));
    const FInt cross = from.X * to.Y - from.Y * to.X;
    // Together with the next line this turns a counter-clockwise angle negative. From (1, 0) to
    // (0, 1), a is pi/2 and cross is 1, so a becomes 3pi/2 and then -pi/2.
    if (cross > FInt::Zero) a = TwoPi - a;
    if (a > Pi) a = a - TwoPi;
    return a;
}

void RandomDirection(Scalar2& result) {
    result.X = FInt::Create(Platform::Random::Range(-1.0f, 1.0f));
    result.Y = FInt::Create(Platform::Random::Range(-1.0f, 1.0f));
    // The draw is a point in a square, so its length varies until this step. A point within
    // VerySmallEpsilon of the origin becomes (0, 0).
    result.Normalize();
}

void RandomDirection(FastRandom& random, Scalar2& result) noexcept {
    result.X = random.NextScalar(FInt(-1), FInt(1));
    result.Y = random.NextScalar(FInt(-1), FInt(1));
    result.Normalize();
}

Scalar2 Parse(std::string_view text) {
    const auto parts = Detail::SplitKeepEmpty(text, '|');
    const FInt x = FInt::Parse(parts[0]);
    return {x, FInt::Parse(Detail::PartAt(parts, 1))};
}

std::string ToByteString(const Scalar2& vec) {
    const auto& inv = Platform::Culture::Invariant();
    return Platform::FormatNumber(vec.X.RawValue, {}, inv) + "|" + Platform::FormatNumber(vec.Y.RawValue, {}, inv);
}

Scalar2 ParseFromByteString(std::string_view text) {
    // Empty parts do not count as positions here: "|5|7" reads as raw x 5 and raw y 7.
    const auto parts = Detail::SplitDropEmpty(text, '|');
    const std::int64_t x = ParseRaw(parts, 0);
    return {MathUtil::ScalarFromBytes(x), MathUtil::ScalarFromBytes(ParseRaw(parts, 1))};
}

Scalar2 ParseFromByteStringFloat(std::string_view text) {
    const auto parts = Detail::SplitDropEmpty(text, '|');
    const std::int64_t x = ParseRaw(parts, 0);
    // The bits are first read as a float and then converted to fixed point: "1065353216|0" gives
    // (1, 0).
    return {FInt::Create(MathUtil::FloatFromBytes(x)), FInt::Create(MathUtil::FloatFromBytes(ParseRaw(parts, 1)))};
}

Scalar2 GetScalar2(const Platform::Dictionary<std::string, Platform::Any>& json, const std::string& name) {
    return Collections::DictionaryExt::GetOrDefault<Scalar2>(
        json, name, [](const Platform::Any& value) { return Parse(value.As<std::string>()); });
}

}  // namespace Kestrel::Scalar2Util
