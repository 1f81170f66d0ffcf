#include "foundation/math/numbers/RangeInt.h"

#include "foundation/math/numbers/TextParts.h"
#include "platform/engine/Random.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

namespace {
bool TryRead(std::string_view text, char separator, RangeInt& range) {
    const auto& inv = Platform::Culture::Invariant();
    range = RangeInt();
    const auto parts = Detail::SplitKeepEmpty(text, separator);
    auto read = [&](std::string_view part, std::int32_t& field) {
        if (Platform::TryParseInt32(part, inv, field)) return true;
        field = 0;
        return false;
    };
    if (parts.size() >= 2) return read(parts[0], range.Min) && read(parts[1], range.Max);
    if (!read(parts[0], range.Min)) return false;
    range.Max = range.Min;
    return true;
}
}  // namespace

std::int32_t RangeInt::Random() const noexcept { return Platform::Random::Range(Min, Platform::WrapAdd(Max, 1)); }

bool RangeInt::TryParse(std::string_view text, RangeInt& range) {
    return TryRead(text, '|', range) || TryRead(text, '-', range);
}

}  // namespace Kestrel
