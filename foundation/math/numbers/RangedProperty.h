#pragma once
// A bounded stat: a value kept within a minimum and a maximum, each a modifiable stat. The
// working numbers are the Value fields of the three parts. Text form "v", "v|max" or
// "v|min|max", invariant culture.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/engine/serialization/SerializationAttributes.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/ModifiablePropertyScalar.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct RangedProperty {
    PLATFORM_STRUCT(RangedProperty, "Kestrel",
                    PLATFORM_ATTRIBUTES(std::make_shared<Serialization::GenerateWayfoldInterfaceAttribute>()))

    ModifiablePropertyScalar Value;
    ModifiablePropertyScalar Min;
    ModifiablePropertyScalar Max;

    // Value and maximum from the two numbers; minimum all zero.
    static RangedProperty Create(FInt value, FInt max) noexcept;
    static RangedProperty CreateMaxed(FInt value) noexcept { return Create(value, value); }

    // (value - min) / (max - min); a range of zero width is a divide-by-zero error.
    FInt Normalized() const { return (Value.Value - Min.Value) / (Max.Value - Min.Value); }
    bool IsMaxed() const noexcept { return Value.Value >= Max.Value; }
    FInt DeltaToMax() const noexcept { return Max.Value - Value.Value; }

    // Stores value clamped into [min, max]; true only when no clamping was needed.
    bool SetValue(FInt value) noexcept;
    // Changes the maximum's modifier (never below zero) and pulls the value into range.
    void ModifyMax(FInt value) noexcept;
    void ResetMax() noexcept;
    // Adds delta within [min, max]; returns the change actually applied.
    FInt Change(FInt delta) noexcept;

    friend bool operator>=(const RangedProperty& p, FInt v) noexcept { return p.Value.Value >= v; }
    friend bool operator<=(const RangedProperty& p, FInt v) noexcept { return p.Value.Value <= v; }
    friend bool operator>(const RangedProperty& p, FInt v) noexcept { return p.Value.Value > v; }
    friend bool operator<(const RangedProperty& p, FInt v) noexcept { return p.Value.Value < v; }
    friend bool operator>=(const RangedProperty& p, std::int32_t v) noexcept { return p.Value.Value >= FInt(v); }
    friend bool operator<=(const RangedProperty& p, std::int32_t v) noexcept { return p.Value.Value <= FInt(v); }
    friend bool operator>(const RangedProperty& p, std::int32_t v) noexcept { return p.Value.Value > FInt(v); }
    friend bool operator<(const RangedProperty& p, std::int32_t v) noexcept { return p.Value.Value < FInt(v); }

    operator FInt() const noexcept { return Value.Value; }  // NOLINT: the stat reads as its value
    explicit operator std::int32_t() const noexcept { return Value.Value.Int(); }
    explicit operator float() const noexcept { return Value.Value.Float(); }

    // "value|min|max", the three-part form Parse reads.
    std::string ToString() const;
    // The fixed-point parser's errors for an empty or malformed part or one beyond the float range.
    static RangedProperty Parse(std::string_view text);

private:
    void ClampValue() noexcept;
};

}  // namespace Kestrel
