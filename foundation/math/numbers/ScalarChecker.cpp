/*
 * Builds a checker from text; SplitKeepEmpty returns at least one part, so parts[0] exists even
 * for empty text.
 */
#include "foundation/math/numbers/ScalarChecker.h"

#include "foundation/math/numbers/TextParts.h"

namespace Kestrel {

ScalarChecker ScalarChecker::Parse(std::string_view text) {
    const auto parts = Detail::SplitKeepEmpty(text, '|');
    ScalarChecker checker(FInt::Parse(parts[0]));
    if (parts.size() > 1) checker.Value = FInt::Parse(parts[1]);
    return checker;
}

}  // namespace Kestrel
