#pragma once
// Fires every n-th event. Counts whole events but stores both fields as floats.

#include <cstdint>

#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

struct IntElapsed {
    float Target = 0.0f;
    float Value = 0.0f;

    constexpr IntElapsed() noexcept = default;
    constexpr IntElapsed(std::int32_t value) noexcept : Target(static_cast<float>(value)) {}  // NOLINT: assigned its period

    constexpr bool CheckElasped(std::int32_t delta) noexcept {
        Value += static_cast<float>(delta);
        if (Target <= Value) {
            Value -= Target;
            return true;
        }
        return false;
    }
    constexpr bool CheckElasped() noexcept { return CheckElasped(1); }
    constexpr void Reset() noexcept { Value = 0.0f; }

    constexpr explicit operator std::int32_t() const noexcept { return Platform::SaturatingCast<std::int32_t>(Value); }
};

}  // namespace Kestrel
