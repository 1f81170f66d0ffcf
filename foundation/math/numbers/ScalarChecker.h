#pragma once
// Fires each time a fixed-point amount accumulates to Delta; the excess is dropped. Text form
// "delta" or "delta|value", invariant culture.

#include <string_view>

#include "foundation/math/numbers/FInt.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct ScalarChecker {
    PLATFORM_STRUCT(ScalarChecker, "Kestrel")

    FInt Delta;
    FInt Value;

    constexpr ScalarChecker() noexcept = default;
    constexpr explicit ScalarChecker(FInt delta) noexcept : Delta(delta) {}

    static constexpr ScalarChecker One() noexcept { return ScalarChecker(FInt::One); }

    constexpr bool CheckElasped(FInt value) noexcept {
        Value += value;
        if (Value >= Delta) {
            Value = FInt::Zero;
            return true;
        }
        return false;
    }
    // Value / Delta; a zero Delta is a divide-by-zero error.
    constexpr FInt Normalized() const { return Value / Delta; }
    constexpr void Reset() noexcept { Value = FInt::Zero; }

    // The fixed-point parser's errors for an empty or malformed part or one beyond the float range.
    static ScalarChecker Parse(std::string_view text);
};

}  // namespace Kestrel
