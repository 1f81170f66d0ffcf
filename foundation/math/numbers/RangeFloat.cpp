/*
 * Draws a random float between the two bounds and converts the range to and from text, using the
 * invariant culture both ways.
 */
#include "foundation/math/numbers/RangeFloat.h"

#include "foundation/math/numbers/TextParts.h"
#include "platform/engine/Random.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

float RangeFloat::Random() const noexcept { return Platform::Random::Range(Min, Max); }

std::string RangeFloat::ToString() const {
    const auto& inv = Platform::Culture::Invariant();
    // Joined with '|' and not '-', so a negative bound can be read back: -1 and 2 give "-1|2".
    return Platform::FormatNumber(Min, {}, inv) + "|" + Platform::FormatNumber(Max, {}, inv);
}

bool RangeFloat::TryParse(std::string_view text, RangeFloat& range) {
    const auto& inv = Platform::Culture::Invariant();
    return Detail::TryReadRange(text, range.Min, range.Max,
                                [&inv](std::string_view part, float& field) { return Platform::TryParseFloat(part, inv, field); });
}

}  // namespace Kestrel
