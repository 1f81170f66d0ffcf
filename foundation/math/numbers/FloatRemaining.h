#pragma once
// Counts down from a duration once; Value keeps falling past zero on later checks.

#include <cstdint>

#include "platform/engine/Time.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

struct FloatRemaining {
    float Value = 0.0f;
    float Initial = 0.0f;

    constexpr FloatRemaining() noexcept = default;
    constexpr FloatRemaining(float value) noexcept : Value(value), Initial(value) {}  // NOLINT: assigned its duration
    constexpr FloatRemaining(std::int32_t value) noexcept : FloatRemaining(static_cast<float>(value)) {}  // NOLINT

    constexpr bool CheckRemaining(float delta) noexcept {
        Value -= delta;
        return Value <= 0.0f;
    }
    bool CheckRemaining() noexcept { return CheckRemaining(Platform::Time::deltaTime()); }
    bool CheckRemainingFixed() noexcept { return CheckRemaining(Platform::Time::fixedDeltaTime()); }

    constexpr bool IsElapsed() const noexcept { return Value <= 0.0f; }
    // 0 at the start, 1 when elapsed, above 1 after overshooting.
    constexpr float Normalized() const noexcept { return (Initial - Value) / Initial; }
    // Counts as elapsed; a restart is done by assigning a new duration.
    constexpr void Reset() noexcept { Value = 0.0f; }

    bool WillChangeRemainingInt() const noexcept {
        return Whole(Value) != Whole(Value - Platform::Time::deltaTime());
    }

    constexpr explicit operator std::int32_t() const noexcept { return Whole(Value); }
    constexpr explicit operator float() const noexcept { return Value; }

private:
    static constexpr std::int32_t Whole(float v) noexcept { return Platform::SaturatingCast<std::int32_t>(v); }
};

}  // namespace Kestrel
