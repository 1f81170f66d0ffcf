#pragma once
// A table of integer weights, prepared once and then rolled many times: a roll picks an index
// with a probability proportional to its weight. Rolls use the markers of the last Prepare.

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/util/Tuple.h"
#include "foundation/math/numbers/FastRandom.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {

class Chance {
public:
    Chance() : _chances(4) {}

    // Markers and sum are not touched until the next Prepare.
    void Add(std::int32_t chance) { _chances.Add(chance); }
    // Rebuilds the cumulative markers from the current weights and returns their total.
    std::int32_t Prepare();

    // A draw from [0, sum) of the fast generator.
    std::int32_t Roll(FastRandom& random) const { return Pick(random.Next(_sum)); }
    // A draw from [0, sum) of the engine random.
    std::int32_t RollEngine() const { return Pick(Platform::Random::Range(0, _sum)); }
    // A weighted pick among the indices (below the prepared count) that check(index) admits;
    // -1 when none does. The scratch list is shared by all tables: a check must not roll again.
    template <class Check>
        requires std::predicate<Check&, std::int32_t>
    std::int32_t RollEngine(Check&& check) const;

    // Empties the weights; the markers and sum of the last Prepare stay.
    void Reset() noexcept { _chances.Count = 0; }
    std::int32_t Count() const noexcept { return _chances.Count; }
    // The weight at index, checked against the backing array only.
    std::int32_t operator[](std::int32_t index) const {
        Platform::CheckIndex(index, _chances.Items.size());
        return _chances.Items[static_cast<std::size_t>(index)];
    }

private:
    std::int32_t MarkerCount() const noexcept { return _chanceMarkers ? _chanceMarkers->Count : 0; }
    // The first index whose marker exceeds d; else the marker count - 1.
    std::int32_t Pick(std::int32_t d) const noexcept;

    // Scratch of the filtered roll: (index, running total) pairs, shared by all tables.
    static std::vector<Pair<std::int32_t, std::int32_t>>& _checkedchanceMarkersEngine();
    static bool& ScratchInUse();

    Collections::Array<std::int32_t> _chances;
    std::optional<Collections::Array<std::int32_t>> _chanceMarkers;
    std::int32_t _sum = 0;
};

template <class Check>
    requires std::predicate<Check&, std::int32_t>
std::int32_t Chance::RollEngine(Check&& check) const {
    bool& inUse = ScratchInUse();
    if (inUse) throw Platform::InvalidOperationException("A filtered roll is already running.");
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    };
    inUse = true;
    const Guard guard{inUse};
    auto& checked = _checkedchanceMarkersEngine();
    checked.clear();
    std::int32_t total = 0;
    const std::int32_t count = MarkerCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (!check(i)) continue;
        total = Platform::WrapAdd(total, _chances.Items[static_cast<std::size_t>(i)]);
        checked.emplace_back(i, total);
    }
    const std::int32_t d = Platform::Random::Range(0, total);
    for (const auto& pair : checked)
        if (pair.B > d) return pair.A;
    return -1;
}

}  // namespace Kestrel
