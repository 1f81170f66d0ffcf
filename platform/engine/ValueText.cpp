#include "platform/engine/ValueText.h"

#include "platform/runtime/Culture.h"
#include "platform/runtime/NumberFormat.h"

namespace Platform::ValueText {

std::string Fixed(float value, int decimals) {
    // The number formatter's fixed form: seven significant digits first, halves away from zero,
    // no minus sign on a value that shows as zero.
    if (decimals < 0) decimals = 0;
    return FormatNumber(value, "F" + std::to_string(decimals), Culture::Invariant());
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
