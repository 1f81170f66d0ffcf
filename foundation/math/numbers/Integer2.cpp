/*
 * Turns sides, direction flags and text into coordinates, and coordinates into text or fixed-point
 * form. Sides and flags are looked up in the offset tables of Integer2Util, so the enum values
 * must match the order of those tables. ReadFromJson hands its text to Parse, which reads the form
 * ToString writes.
 */
#include "foundation/math/numbers/Integer2.h"

#include <bit>

#include "foundation/math/numbers/Integer2Util.h"
#include "foundation/math/numbers/Scalar2.h"
#include "foundation/math/numbers/TextParts.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

namespace {
std::int32_t ReadPart(const std::vector<std::string_view>& parts, std::size_t index) {
    return Platform::ParseInt32(Detail::PartAt(parts, index), Platform::Culture::Invariant());
}
}  // namespace

Integer2::Integer2(Side side) {
    if (side == Side::None) return;
    // Side 1 maps to entry 0. The smallest integer wraps to a huge index, which CheckIndex then
    // refuses.
    const std::int32_t index = Platform::WrapSub(static_cast<std::int32_t>(side), 1);
    Platform::CheckIndex(index, Integer2Util::OrthoSides.size());
    *this = Integer2Util::OrthoSides[static_cast<std::size_t>(index)];
}

Integer2 Integer2::Shift(SideFlags8 direction) const {
    const auto bits = static_cast<std::uint32_t>(direction);
    // Clearing the lowest set bit must leave nothing: 6 leaves 4 and is refused, while 4 passes
    // and picks entry 2, (1, 0).
    if (bits == 0 || bits > 128 || (bits & (bits - 1)) != 0)
        throw Platform::ArgumentOutOfRangeException("Not a single direction. (Parameter 'side')");
    return *this + Integer2Util::AllSides[static_cast<std::size_t>(std::countr_zero(bits))];
}

Integer2::operator Scalar2() const noexcept { return Scalar2(FInt(X), FInt(Y)); }

std::string Integer2::ToString() const {
    const auto& inv = Platform::Culture::Invariant();
    return Platform::FormatNumber(static_cast<std::int64_t>(X), {}, inv) + "|" +
           Platform::FormatNumber(static_cast<std::int64_t>(Y), {}, inv);
}

Integer2 Integer2::Parse(std::string_view text) {
    const auto parts = Detail::SplitDropEmpty(text, '|');
    // Parts after the second are not read.
    const std::int32_t x = ReadPart(parts, 0);
    return {x, ReadPart(parts, 1)};
}

Integer2 Integer2::ReadFromJson(const Platform::Any& jsonData) { return Parse(jsonData.As<std::string>()); }

}  // namespace Kestrel
