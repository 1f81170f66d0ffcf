#pragma once
// A float range read from data text: "min|max", "min-max" or a single value. Text is read and
// written in the invariant culture, so data moves between devices unchanged.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/engine/serialization/SerializationAttributes.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

struct RangeFloat {
    PLATFORM_STRUCT(RangeFloat, "Kestrel",
                    PLATFORM_ATTRIBUTES(std::make_shared<Serialization::GenerateWayfoldInterfaceAttribute>()))

    float Min = 0.0f;
    float Max = 0.0f;

    constexpr RangeFloat() noexcept = default;
    constexpr explicit RangeFloat(float value) noexcept : Min(value), Max(value) {}
    constexpr RangeFloat(float min, float max) noexcept : Min(min), Max(max) {}

    constexpr float Delta() const noexcept { return Max - Min; }
    // Not clamped; a range of zero width divides by zero.
    constexpr float GetCoef(float value) const noexcept { return (value - Min) / (Max - Min); }
    constexpr bool InRange(float value) const noexcept { return Min <= value && value <= Max; }
    // From the engine random, both ends included.
    float Random() const noexcept;

    // "min|max".
    std::string ToString() const;
    // Tries '|' as the separator, then '-' (so a leading minus works only with '|'). On failure
    // the range keeps the zeros and partial results of the last attempt.
    static bool TryParse(std::string_view text, RangeFloat& range);
};

}  // namespace Kestrel
