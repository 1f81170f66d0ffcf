/*
 * Writes a colour as text, high digit first and without alpha: channels 1, 0.5 and 0 give #FF7F00.
 */
#include "foundation/math/numbers/ColorUtils.h"

namespace Kestrel {

std::string ColorUtils::ToRGBHex(Platform::Color c) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const float channel : {c.r, c.g, c.b}) {
        const std::uint8_t v = _toByte(channel);
        text += kDigits[v >> 4];
        text += kDigits[v & 15];
    }
    return text;
}

}  // namespace Kestrel
