#pragma once
// An integer range read from data text: "min|max", "min-max" or a single value, in the
// invariant culture. Random draws include both bounds.

#include <cstdint>
#include <string_view>

#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct RangeInt {
    PLATFORM_STRUCT(RangeInt, "Kestrel")

    std::int32_t Min = 0;
    std::int32_t Max = 0;

    constexpr RangeInt() noexcept = default;
    constexpr explicit RangeInt(std::int32_t value) noexcept : Min(value), Max(value) {}
    constexpr RangeInt(std::int32_t min, std::int32_t max) noexcept : Min(min), Max(max) {}

    constexpr std::int32_t Length() const noexcept { return Platform::WrapSub(Max, Min); }
    // (value - Min) / (Max - Min) in float arithmetic, not clamped; the differences are taken
    // exactly before the division.
    constexpr float GetNormalized(std::int32_t value) const noexcept {
        return static_cast<float>(static_cast<std::int64_t>(value) - Min) /
               static_cast<float>(static_cast<std::int64_t>(Max) - Min);
    }
    // From the engine random, both bounds included.
    std::int32_t Random() const noexcept;

    // As RangeFloat::TryParse, with decimal integers.
    static bool TryParse(std::string_view text, RangeInt& range);
};

}  // namespace Kestrel
