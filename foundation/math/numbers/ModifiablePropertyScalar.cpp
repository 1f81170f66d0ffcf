/*
 * Converts the fixed-point stat to and from text; the save form holds only the initial and the
 * modifier, because Parse recomputes the value from them.
 */
#include "foundation/math/numbers/ModifiablePropertyScalar.h"

#include "foundation/math/numbers/TextParts.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

std::string ModifiablePropertyScalar::ToSaveString() const { return Initial.ToString() + ":" + Modifier.ToString(); }

std::string ModifiablePropertyScalar::ToString() const {
    return Platform::FormatNumber(Value.Float(), {}, Platform::Culture::Current()) + " (" + Initial.ToString() + "*" +
           Modifier.ToString() + ")";
}

ModifiablePropertyScalar ModifiablePropertyScalar::Parse(std::string_view text) {
    const auto parts = Detail::SplitKeepEmpty(text, ':');
    ModifiablePropertyScalar result(FInt::Parse(parts[0]));
    // Modify recomputes Value as well as setting the modifier: "10:0.5" gives 10 + 10 * 0.5 = 15.
    if (parts.size() > 1) result.Modify(FInt::Parse(parts[1]));
    return result;
}

}  // namespace Kestrel
