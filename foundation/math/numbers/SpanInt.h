#pragma once
// A start and a length read from text "start|length" (a single number gives both).

#include <string_view>

namespace Kestrel {

struct SpanInt {
    float Start = 0.0f;
    float Length = 0.0f;

    constexpr SpanInt() noexcept = default;
    constexpr SpanInt(float start, float length) noexcept : Start(start), Length(length) {}

    // Decimal 32-bit integers; a part that is not one raises a format or overflow error.
    static SpanInt Parse(std::string_view text);
};

}  // namespace Kestrel
