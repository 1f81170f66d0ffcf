#pragma once
// Counts time up to a period and fires once per period, keeping the overshoot so that a steady
// rhythm does not drift. Held by value and updated from per-frame code.

#include <cstdint>

#include "platform/engine/Time.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

struct FloatElapsed {
    float Target = 0.0f;
    float Value = 0.0f;

    constexpr FloatElapsed() noexcept = default;
    constexpr FloatElapsed(float value) noexcept : Target(value) {}  // NOLINT: a counter is assigned its period
    constexpr FloatElapsed(std::int32_t value) noexcept : Target(static_cast<float>(value)) {}  // NOLINT

    constexpr void Reset() noexcept { Value = 0.0f; }

    // Fires at most once per call; the excess beyond one period stays for the next checks.
    constexpr bool CheckElapsed(float delta) noexcept {
        Value += delta;
        if (Target <= Value) {
            Value -= Target;
            return true;
        }
        return false;
    }
    bool CheckElapsed() noexcept { return CheckElapsed(Platform::Time::deltaTime()); }
    bool CheckElaspedFixed() noexcept { return CheckElapsed(Platform::Time::fixedDeltaTime()); }

    // Value only grows: true from the moment the target is reached.
    constexpr bool CheckElapsedNonResetting(float delta) noexcept {
        Value += delta;
        return Target <= Value;
    }
    constexpr bool Step(float delta) noexcept { return CheckElapsedNonResetting(delta); }
    bool CheckElaspedNonResettingFixed() noexcept { return CheckElapsedNonResetting(Platform::Time::fixedDeltaTime()); }
    bool StepFixed() noexcept { return CheckElaspedNonResettingFixed(); }

    // Countdown use of the same fields: refilled by Target when it runs out, overshoot kept.
    constexpr bool CheckRemaining(float delta) noexcept {
        Value -= delta;
        if (Value <= 0.0f) {
            Value += Target;
            return true;
        }
        return false;
    }
    bool CheckRemaining() noexcept { return CheckRemaining(Platform::Time::deltaTime()); }

    // A counting-up (down) display is about to show a new whole number this frame.
    bool WillChangeElapsedInt() const noexcept {
        return Whole(Value) != Whole(Value + Platform::Time::deltaTime());
    }
    bool WillChangeRemainingInt() const noexcept {
        return Whole(Value) != Whole(Value - Platform::Time::deltaTime());
    }

    constexpr float Normalized() const noexcept { return Value / Target; }
    constexpr bool IsEnabled() const noexcept { return Target > 0.0f; }
    // Either value disables the counter; assigning a new target enables it again.
    constexpr void SetIsEnabled(bool) noexcept { Target = -3.4028235e38f; }

    constexpr explicit operator std::int32_t() const noexcept { return Whole(Value); }
    constexpr explicit operator float() const noexcept { return Value; }

private:
    static constexpr std::int32_t Whole(float v) noexcept { return Platform::SaturatingCast<std::int32_t>(v); }
};

}  // namespace Kestrel
