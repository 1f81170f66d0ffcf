#pragma once
// The four sides of a tile and the bit sets over sides and the eight directions. The y axis
// points up: Top is +Y, Right is +X; sides and directions run clockwise from Top.

#include <cstdint>

#include "platform/runtime/Type.h"

namespace Kestrel {

enum class Side : std::int32_t {
    None = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    Left = 4,
};

enum class SideFlags : std::int32_t {
    None = 0,
    Top = 1,
    Right = 2,
    Bottom = 4,
    Left = 8,
    TopRight = 3,
    BottomRight = 6,
    BottomLeft = 12,
    TopLeft = 9,
    All = 15,
};

// One bit per direction, clockwise from Top.
enum class SideFlags8 : std::int32_t {
    Top = 1,
    TopRight = 2,
    Right = 4,
    BottomRight = 8,
    Bottom = 16,
    BottomLeft = 32,
    Left = 64,
    TopLeft = 128,
    Orthogonal = 85,
    Diagonal = 170,
    Auto = 86,
};

// Bit-set operators, so that side sets combine and test like any flag set.
#define KESTREL_FLAG_OPERATORS(E)                                                                  \
    constexpr E operator|(E a, E b) noexcept { return static_cast<E>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b)); } \
    constexpr E operator&(E a, E b) noexcept { return static_cast<E>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)); } \
    constexpr E operator^(E a, E b) noexcept { return static_cast<E>(static_cast<std::int32_t>(a) ^ static_cast<std::int32_t>(b)); } \
    constexpr E operator~(E a) noexcept { return static_cast<E>(~static_cast<std::int32_t>(a)); }                                    \
    constexpr E& operator|=(E& a, E b) noexcept { return a = a | b; }                                                                \
    constexpr E& operator&=(E& a, E b) noexcept { return a = a & b; }

KESTREL_FLAG_OPERATORS(SideFlags)
KESTREL_FLAG_OPERATORS(SideFlags8)

#undef KESTREL_FLAG_OPERATORS

PLATFORM_ENUM(Side, "Kestrel", None, Top, Right, Bottom, Left)
PLATFORM_FLAGS_ENUM(SideFlags, "Kestrel", None, Top, Right, Bottom, Left, TopRight, BottomRight, BottomLeft, TopLeft, All)
PLATFORM_FLAGS_ENUM(SideFlags8, "Kestrel", Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft, Orthogonal,
                    Diagonal, Auto)

}  // namespace Kestrel
