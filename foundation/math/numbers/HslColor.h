#pragma once
// A colour as hue (degrees, 0 to 360), saturation, lightness and alpha (0 to 1), for lightening,
// darkening and hue shifts of engine colours.

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/FloatMath.h"

namespace Kestrel {

struct HslColor {
    float A = 0.0f;
    float H = 0.0f;
    float S = 0.0f;
    float L = 0.0f;

    // Alpha 1.
    static HslColor FromRgb(float r, float g, float b) noexcept;
    static HslColor FromRgb(std::uint8_t R, std::uint8_t G, std::uint8_t B) noexcept {
        return FromRgb(ByteToPct(R), ByteToPct(G), ByteToPct(B));
    }
    static HslColor FromArgb(float A, float R, float G, float B) noexcept {
        HslColor hsl = FromRgb(R, G, B);
        hsl.A = A;
        return hsl;
    }
    static HslColor FromArgb(std::uint8_t A, std::uint8_t R, std::uint8_t G, std::uint8_t B) noexcept {
        HslColor hsl = FromRgb(R, G, B);
        hsl.A = ByteToPct(A);
        return hsl;
    }
    static HslColor FromColor(Platform::Color c) noexcept { return FromArgb(c.a, c.r, c.g, c.b); }

    Platform::Color Color() const noexcept {
        Platform::Color c;
        ToColor(c);
        return c;
    }
    void SetColor(Platform::Color c) noexcept { *this = FromColor(c); }
    void ToColor(Platform::Color& color) const noexcept;

    // L moved by pct and clamped to [0, 1].
    HslColor Lighten(float pct) const noexcept {
        HslColor hsl = *this;
        hsl.L = Platform::FloatMath::Clamp01(L + pct);
        return hsl;
    }
    HslColor Darken(float pct) const noexcept { return Lighten(-pct); }

    static constexpr float ByteToPct(std::uint8_t v) noexcept { return static_cast<float>(v) * 0.003921569f; }
    // The nearest byte, limited to [0, 255]; NaN gives 0.
    static constexpr std::uint8_t PctToByte(float pct) noexcept {
        const float v = pct * 255.0f + 0.5f;
        if (!(v > 0.0f)) return 0;
        if (v >= 255.0f) return 255;
        return static_cast<std::uint8_t>(v);
    }
};

}  // namespace Kestrel
