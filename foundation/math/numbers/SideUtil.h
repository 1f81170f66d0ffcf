#pragma once
// Operations on sides and side bit sets: opposites, quarter turns, conversions, random sides.

#include <concepts>
#include <cstdint>

#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/Side.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel::SideUtil {

namespace Detail {
constexpr std::int32_t I(Side s) noexcept { return static_cast<std::int32_t>(s); }
constexpr std::int32_t I(SideFlags f) noexcept { return static_cast<std::int32_t>(f); }
constexpr std::int32_t I(SideFlags8 f) noexcept { return static_cast<std::int32_t>(f); }
}  // namespace Detail

// The opposite side; None gives Right.
constexpr Side Invert(Side side) noexcept { return static_cast<Side>(Platform::WrapAdd(Detail::I(side), 1) % 4 + 1); }
// Top, Right, Bottom, Left, Top; None gives Top.
constexpr Side RotateClockWise(Side side) noexcept { return static_cast<Side>(Detail::I(side) % 4 + 1); }
// None gives Bottom.
constexpr Side RotateCounterClockWise(Side side) noexcept { return static_cast<Side>(Platform::WrapAdd(Detail::I(side), 2) % 4 + 1); }
// Quarter turns: clockwise for positive steps, counter-clockwise for negative ones.
constexpr Side Rotate(Side side, std::int32_t steps) noexcept {
    // 2^32 is a multiple of 4, so a wrapped sum leaves the same remainder.
    const std::int32_t r = Platform::WrapAdd(Platform::WrapSub(Detail::I(side), 1), steps) % 4;
    return static_cast<Side>((r < 0 ? r + 4 : r) + 1);
}

constexpr bool IsHorizontal(Side side) noexcept { return side == Side::Left || side == Side::Right; }
constexpr bool IsVertical(Side side) noexcept { return side == Side::Top || side == Side::Bottom; }
constexpr bool IsClockwiseAngle(Side toCorner, Side fromCorner) noexcept { return fromCorner == RotateClockWise(toCorner); }

// Top 1, Right 2, Bottom 4, Left 8; the shift count is masked, so None gives bit 31.
constexpr SideFlags ToFlags(Side side) noexcept {
    return static_cast<SideFlags>(Platform::ShiftLeft<std::int32_t>(1, Platform::WrapSub(Detail::I(side), 1)));
}
constexpr std::int32_t ToIndex(Side side) noexcept { return Platform::WrapSub(Detail::I(side), 1); }

// A single side bit to its side; None for every other value.
constexpr Side ToSide(SideFlags flags) noexcept {
    switch (flags) {
        case SideFlags::Top: return Side::Top;
        case SideFlags::Right: return Side::Right;
        case SideFlags::Bottom: return Side::Bottom;
        case SideFlags::Left: return Side::Left;
        default: return Side::None;
    }
}
// Every side bit moves one side clockwise within the four bits.
constexpr SideFlags RotateClockWise(SideFlags flags) noexcept {
    const std::int32_t f = Detail::I(flags);
    return static_cast<SideFlags>((Platform::ShiftLeft(f, 1) | Platform::ShiftRight(f, 3)) & 15);
}
constexpr SideFlags RotateCounterClockWise(SideFlags flags) noexcept {
    const std::int32_t f = Detail::I(flags);
    return static_cast<SideFlags>(Platform::ShiftLeft(f & 1, 3) | Platform::ShiftRight(f, 1));
}

constexpr bool IsOrthogonal(SideFlags8 sideFlags) noexcept { return (Detail::I(sideFlags) & 85) != 0; }
constexpr bool IsDiagonal(SideFlags8 sideFlags) noexcept { return (Detail::I(sideFlags) & 170) != 0; }
// Right or Left win over Top and Bottom (a value with both Left and another bit reads as Right);
// corners give None.
constexpr Side ToSide(SideFlags8 sideFlags) noexcept {
    const std::int32_t f = Detail::I(sideFlags);
    if ((f & 68) != 0) return f == 64 ? Side::Left : Side::Right;
    if ((f & 1) != 0) return Side::Top;
    if ((f & 16) != 0) return Side::Bottom;
    return Side::None;
}
// The opposite direction: the eight bits turned by four.
constexpr SideFlags8 Invert(SideFlags8 side) noexcept {
    const std::int32_t f = Detail::I(side);
    return static_cast<SideFlags8>((Platform::ShiftLeft(f, 4) | Platform::ShiftRight(f, 4)) & 255);
}

// One of the four sides, uniformly.
inline Side RandomSide(FastRandom& random) noexcept { return static_cast<Side>(random.Next(1, 5)); }
inline Side RandomSide() { return static_cast<Side>(Platform::Random::Range(1, 5)); }

// A random side that predicate(context, side) accepts, never offering a side in omitFlags and
// each side at most once; None when no side is accepted.
template <class TContext, class TPredicate>
    requires std::predicate<TPredicate&, TContext&, Side>
Side Random(TContext&& context, TPredicate&& predicate, SideFlags omitFlags) {
    SideFlags offered = omitFlags;
    // Only the four side bits count: stray bits in omitFlags must not keep the loop going.
    while ((offered & SideFlags::All) != SideFlags::All) {
        Side a = RandomSide();
        while ((offered & ToFlags(a)) != SideFlags::None) a = RotateClockWise(a);
        if (predicate(context, a)) return a;
        offered |= ToFlags(a);
    }
    return Side::None;
}

// As above with two contexts and nothing omitted; when no side is accepted, a random side.
template <class TContext1, class TContext2, class TPredicate>
    requires std::predicate<TPredicate&, TContext1&, TContext2&, Side>
Side Random(TContext1&& context1, TContext2&& context2, TPredicate&& predicate) {
    SideFlags offered = SideFlags::None;
    while (offered != SideFlags::All) {
        Side a = RandomSide();
        while ((offered & ToFlags(a)) != SideFlags::None) a = RotateClockWise(a);
        if (predicate(context1, context2, a)) return a;
        offered |= ToFlags(a);
    }
    return RandomSide();
}

}  // namespace Kestrel::SideUtil
