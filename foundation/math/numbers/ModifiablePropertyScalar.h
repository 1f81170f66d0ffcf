#pragma once
// A fixed-point stat with a relative modifier: Value = Initial + Initial * Modifier (0 means no
// change, 0.5 means +50 %). Text form "initial" or "initial:modifier", invariant culture.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/engine/serialization/SerializationAttributes.h"
#include "foundation/math/numbers/FInt.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct ModifiablePropertyScalar {
    PLATFORM_STRUCT(ModifiablePropertyScalar, "Kestrel",
                    PLATFORM_ATTRIBUTES(std::make_shared<Serialization::GenerateWayfoldInterfaceAttribute>()))

    FInt Initial;
    FInt Value;
    FInt Modifier;

    constexpr ModifiablePropertyScalar() noexcept = default;
    constexpr explicit ModifiablePropertyScalar(FInt initial) noexcept : Initial(initial), Value(initial) {}

    constexpr void Modify(FInt modifier) noexcept {
        Modifier += modifier;
        ResetToModifier();
    }
    constexpr void ModifyNoNegative(FInt modifier) noexcept {
        Modify(modifier);
        ClampNegative();
    }
    constexpr void ClampNegative() noexcept {
        if (Value < FInt::Zero) Value = FInt::Zero;
    }
    // Sets Value and derives the modifier from it; Initial must not be 0 (divide-by-zero error).
    constexpr void SetWithModifierChange(FInt value) {
        Modifier = value / Initial - FInt::One;
        Value = value;
    }
    constexpr void ResetToModifier() noexcept { Value = Initial + Initial * Modifier; }
    constexpr void Reset() noexcept {
        Value = Initial;
        Modifier = FInt::Zero;
    }

    constexpr float Float() const noexcept { return Value.Float(); }
    constexpr operator FInt() const noexcept { return Value; }  // NOLINT: the stat reads as its value
    constexpr explicit operator std::int32_t() const noexcept { return Value.Int(); }
    constexpr explicit operator float() const noexcept { return Value.Float(); }

    // "initial:modifier", the form Parse reads.
    std::string ToSaveString() const;
    // For display: Value in the current culture's format, then " (initial*modifier)".
    std::string ToString() const;
    // The fixed-point parser's errors for a missing, empty or malformed part or one beyond the
    // float range.
    static ModifiablePropertyScalar Parse(std::string_view text);
};

}  // namespace Kestrel
