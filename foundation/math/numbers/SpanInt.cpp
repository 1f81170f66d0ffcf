#include "foundation/math/numbers/SpanInt.h"

#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

SpanInt SpanInt::Parse(std::string_view text) {
    const auto& inv = Platform::Culture::Invariant();
    const std::size_t bar = text.find('|');
    const float start = static_cast<float>(Platform::ParseInt32(text.substr(0, bar), inv));
    if (bar == std::string_view::npos) return {start, start};
    const std::size_t end = text.find('|', bar + 1);
    const std::string_view second = text.substr(bar + 1, end == std::string_view::npos ? end : end - bar - 1);
    return {start, static_cast<float>(Platform::ParseInt32(second, inv))};
}

}  // namespace Kestrel
