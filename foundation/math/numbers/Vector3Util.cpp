/*
 * Parses vectors from data text and draws random ones, both component by component in x, y, z
 * order.
 */
#include "foundation/math/numbers/Vector3Util.h"

#include "foundation/math/numbers/MathUtil.h"
#include "foundation/math/numbers/TextParts.h"
#include "platform/engine/Random.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

Platform::Vector3 Vector3Util::ReadFromString(std::string_view text) {
    // Dropping empty parts closes gaps, so "1||2|3" reads as (1, 2, 3) and not as a vector with a
    // missing y.
    const auto parts = Detail::SplitDropEmpty(text, MathUtil::ValueSplitter[0]);
    if (parts.size() < 3)
        throw Platform::FormatException("A vector needs three parts separated by '|': \"" + std::string(text) + "\".");
    const auto& invariant = Platform::Culture::Invariant();
    return {Platform::ParseFloat(parts[0], invariant), Platform::ParseFloat(parts[1], invariant),
            Platform::ParseFloat(parts[2], invariant)};
}

// Each call takes three draws, so adding or removing one shifts the values later callers get from
// the generator.
Platform::Vector3 Vector3Util::One(float range) {
    // Separate statements: the draws must happen in x, y, z order.
    const float x = Platform::Random::Range(-range, range);
    const float y = Platform::Random::Range(-range, range);
    const float z = Platform::Random::Range(-range, range);
    return {x, y, z};
}

}  // namespace Kestrel
