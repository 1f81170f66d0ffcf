/*
 * Draws a random integer from a range and reads the range from text.
 */
#include "foundation/math/numbers/RangeInt.h"

#include "foundation/math/numbers/TextParts.h"
#include "platform/engine/Random.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

// The integer Range leaves out its upper end, hence Max + 1: bounds 1 and 6 ask for Range(1, 7).
std::int32_t RangeInt::Random() const noexcept { return Platform::Random::Range(Min, Platform::WrapAdd(Max, 1)); }

bool RangeInt::TryParse(std::string_view text, RangeInt& range) {
    const auto& inv = Platform::Culture::Invariant();
    return Detail::TryReadRange(text, range.Min, range.Max, [&inv](std::string_view part, std::int32_t& field) {
        return Platform::TryParseInt32(part, inv, field);
    });
}

}  // namespace Kestrel
