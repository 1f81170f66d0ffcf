#pragma once
// IntegerChecker reports each time the whole part of a watched number has moved at least Delta
// away (either way) from the last reported one; Integer64Checker each time a rising counter has
// advanced by at least Delta since the last report. Distances are taken exactly, so values far
// apart cannot wrap into a small difference.

#include <cstdint>

#include "foundation/math/numbers/FInt.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

struct IntegerChecker {
    std::int32_t Delta = 0;
    std::int32_t Value = 0;

    // value truncated toward zero.
    constexpr bool Check(float value) noexcept { return Report(Platform::SaturatingCast<std::int32_t>(value)); }
    // The floor of value.
    constexpr bool Check(FInt value) noexcept { return Report(value.Int()); }
    constexpr void Reset() noexcept { Value = 0; }

private:
    constexpr bool Report(std::int32_t v) noexcept {
        const std::int64_t distance = static_cast<std::int64_t>(v) - Value;
        if (v == Value || (distance < 0 ? -distance : distance) < Delta) return false;
        Value = v;
        return true;
    }
};

struct Integer64Checker {
    std::int64_t Delta = 0;
    std::int64_t Value = 0;

    constexpr bool Check(std::int64_t value) noexcept {
        // value < Value + Delta, without overflow.
        if (static_cast<__int128>(value) < static_cast<__int128>(Value) + Delta) return false;
        Value = value;
        return true;
    }
    constexpr void Reset() noexcept { Value = 0; }
};

}  // namespace Kestrel
