#pragma once
// Colour conversions to and from 8-bit channels and the "#RRGGBB" text form.

#include <cstdint>
#include <string>

#include "platform/engine/Color.h"

namespace Kestrel {

struct ColorUtils {
    ColorUtils() = delete;

    // '#' and six upper-case hexadecimal digits of the truncated red, green and blue bytes.
    static std::string ToRGBHex(Platform::Color c);
    // Clamped to [0, 1], times 255, truncated: only 1.0 gives 255 (NaN gives 0). HslColor's
    // PctToByte takes the nearest byte instead.
    static constexpr std::uint8_t _toByte(float f) noexcept {
        if (!(f > 0.0f)) return 0;
        if (f >= 1.0f) return 255;
        return static_cast<std::uint8_t>(f * 255.0f);
    }
    static constexpr Platform::Color FromByte(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) noexcept {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    static constexpr Platform::Color SetAlpha(Platform::Color c, float alpha) noexcept { return {c.r, c.g, c.b, alpha}; }
};

}  // namespace Kestrel
