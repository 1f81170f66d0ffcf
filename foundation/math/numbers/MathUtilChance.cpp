// The two weighted picks of MathUtil driven by the fast generator.
#include "foundation/math/numbers/FastRandom.h"
#include "foundation/math/numbers/MathUtil.h"

#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

// A null generator gives false without a draw, since the && stops before the dereference.
bool MathUtil::Chance(FastRandom* fastRandom, FInt percent) noexcept {
    return fastRandom != nullptr && fastRandom->NextScalar(FInt(100)) <= percent;
}

// With weights {1, 3} the sum is 4: a roll of 0 picks index 0, a roll of 1 to 3 picks index 1.
std::int32_t MathUtil::Chance(FastRandom& fastRandom, std::span<const std::int32_t> chances) noexcept {
    std::int32_t sum = 0;
    for (const std::int32_t chance : chances) sum = Platform::WrapAdd(sum, chance);
    const std::int32_t roll = Platform::SaturatingCast<std::int32_t>(fastRandom.NextDouble() * sum);
    std::int32_t total = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        total = Platform::WrapAdd(total, chances[i]);
        if (total > roll) return static_cast<std::int32_t>(i);
    }
    // An empty span gives -1; weights that are all 0 give the last index, as no total exceeds the
    // roll of 0.
    return static_cast<std::int32_t>(chances.size()) - 1;
}

}  // namespace Kestrel
