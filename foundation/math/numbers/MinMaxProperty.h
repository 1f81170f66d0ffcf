#pragma once
// A minimum and a maximum stat read from "v" (both) or "min|max", invariant culture.

#include <string_view>

#include "foundation/math/numbers/ModifiablePropertyScalar.h"

namespace Kestrel {

struct MinMaxProperty {
    ModifiablePropertyScalar Min;
    ModifiablePropertyScalar Max;

    // The fixed-point parser's errors for an empty or malformed part or one beyond the float range.
    static MinMaxProperty Parse(std::string_view text);
};

}  // namespace Kestrel
