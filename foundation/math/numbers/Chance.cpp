/*
 * Turns weights into running totals and maps a draw to the index whose share contains it. Prepare
 * stores the totals; Pick only reads them.
 */
#include "foundation/math/numbers/Chance.h"

namespace Kestrel {

std::vector<Pair<std::int32_t, std::int32_t>>& Chance::_checkedchanceMarkersEngine() {
    static std::vector<Pair<std::int32_t, std::int32_t>> list;
    return list;
}

bool& Chance::ScratchInUse() {
    static bool inUse = false;
    return inUse;
}

std::int32_t Chance::Prepare() {
    const std::int32_t count = _chances.Count;
    if (_chanceMarkers) _chanceMarkers->EnsureCapacity(count);
    else _chanceMarkers.emplace(count);
    _chanceMarkers->Count = count;
    _sum = 0;
    // Negative weights are taken as they are: they lower the running total.
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        _sum = Platform::WrapAdd(_sum, _chances.Items[at]);
        _chanceMarkers->Items[at] = _sum;
    }
    return _sum;
}

std::int32_t Chance::Pick(std::int32_t d) const noexcept {
    const std::int32_t count = MarkerCount();
    // Weights 2, 0, 3 give markers 2, 2, 5: draws 0 and 1 pick index 0, draws 2 to 4 pick index 2.
    for (std::int32_t i = 0; i < count; ++i)
        if (_chanceMarkers->Items[static_cast<std::size_t>(i)] > d) return i;
    // Without markers this is -1.
    return count - 1;
}

}  // namespace Kestrel
