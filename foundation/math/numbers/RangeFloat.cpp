#include "foundation/math/numbers/RangeFloat.h"

#include "foundation/math/numbers/TextParts.h"
#include "platform/engine/Random.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

namespace {
bool TryRead(std::string_view text, char separator, RangeFloat& range) {
    const auto& inv = Platform::Culture::Invariant();
    range = RangeFloat();
    const auto parts = Detail::SplitKeepEmpty(text, separator);
    // A failed parse leaves 0 in that field.
    auto read = [&](std::string_view part, float& field) {
        if (Platform::TryParseFloat(part, inv, field)) return true;
        field = 0.0f;
        return false;
    };
    if (parts.size() >= 2) return read(parts[0], range.Min) && read(parts[1], range.Max);
    if (!read(parts[0], range.Min)) return false;
    range.Max = range.Min;
    return true;
}
}  // namespace

float RangeFloat::Random() const noexcept { return Platform::Random::Range(Min, Max); }

std::string RangeFloat::ToString() const {
    const auto& inv = Platform::Culture::Invariant();
    return Platform::FormatNumber(Min, {}, inv) + "|" + Platform::FormatNumber(Max, {}, inv);
}

bool RangeFloat::TryParse(std::string_view text, RangeFloat& range) {
    return TryRead(text, '|', range) || TryRead(text, '-', range);
}

}  // namespace Kestrel
