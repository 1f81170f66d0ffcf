#include "platform/engine/ValueText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Platform::ValueText {

std::string Fixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    // A float times 10^d (d <= 9) is exact in double, so rounding there is exact; halves go away
    // from zero, as the original runtime's number formatting did.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals <= 9) {
        const double scaled = static_cast<double>(value) * kPowersOfTen[decimals];
        if (std::fabs(scaled) < 9007199254740992.0) {
            const auto n = static_cast<std::int64_t>(std::round(std::fabs(scaled)));
            std::string digits = std::to_string(n);
            if (static_cast<int>(digits.size()) <= decimals)
                digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
            std::string text = std::signbit(value) ? "-" : "";
            text.append(digits, 0, digits.size() - static_cast<std::size_t>(decimals));
            if (decimals > 0) {
                text += '.';
                text.append(digits, digits.size() - static_cast<std::size_t>(decimals));
            }
            return text;
        }
    }
    // Larger magnitudes are whole numbers: nothing to round.
    std::array<char, 128> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string Tuple(const float* values, int count, int decimals) {
    std::string text = "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += Fixed(values[i], decimals);
    }
    text += ')';
    return text;
}

}  // namespace Platform::ValueText
