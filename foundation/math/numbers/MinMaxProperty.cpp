/*
 * Splits one text at '|' and builds a stat from each of the first two parts.
 */
#include "foundation/math/numbers/MinMaxProperty.h"

#include "foundation/math/numbers/TextParts.h"

namespace Kestrel {

MinMaxProperty MinMaxProperty::Parse(std::string_view text) {
    const auto parts = Detail::SplitKeepEmpty(text, '|');
    MinMaxProperty p;
    p.Min = ModifiablePropertyScalar(FInt::Parse(parts[0]));
    // A lone "5" gives 5 for both stats.
    p.Max = parts.size() > 1 ? ModifiablePropertyScalar(FInt::Parse(parts[1])) : p.Min;
    return p;
}

}  // namespace Kestrel
