/*
 * Turns data text into a span, parsing whole numbers and widening them to float, which rounds some
 * magnitudes above 2^24.
 */
#include "foundation/math/numbers/SpanInt.h"

#include "foundation/math/numbers/TextParts.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

SpanInt SpanInt::Parse(std::string_view text) {
    const auto& inv = Platform::Culture::Invariant();
    const auto parts = Detail::SplitKeepEmpty(text, '|');
    const float start = static_cast<float>(Platform::ParseInt32(parts[0], inv));
    // "7" gives {7, 7}; "7|" has two parts and fails on the empty one.
    if (parts.size() == 1) return {start, start};
    return {start, static_cast<float>(Platform::ParseInt32(parts[1], inv))};
}

}  // namespace Kestrel
