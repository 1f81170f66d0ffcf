/*
 * Converts between red, green, blue and hue, saturation, lightness: FromRgb derives the hue from
 * whichever channel is largest, and ToColor reads one piecewise curve, Channel, at three hues a
 * third of a turn apart.
 */
#include "foundation/math/numbers/HslColor.h"

namespace Kestrel {

namespace {
constexpr float OneThird = 0.33333334f;
constexpr float OneSixth = 0.16666667f;
constexpr float TwoThirds = 0.6666667f;

float Channel(float p, float q, float t) noexcept {
    // One wrap is enough, because a hue of 0 to 360 puts t between -1/3 and 4/3.
    if (t < 0.0f) t += 1.0f;
    else if (t > 1.0f) t -= 1.0f;
    if (t < OneSixth) return p + (q - p) * 6.0f * t;
    if (t < 0.5f) return q;
    if (t < TwoThirds) return p + (q - p) * 6.0f * (TwoThirds - t);
    return p;
}
}  // namespace

HslColor HslColor::FromRgb(float r, float g, float b) noexcept {
    const float max = Platform::FloatMath::Max(r, Platform::FloatMath::Max(g, b));
    const float min = Platform::FloatMath::Min(r, Platform::FloatMath::Min(g, b));
    HslColor hsl;
    hsl.A = 1.0f;
    hsl.L = (max + min) / 2.0f;
    // Greys keep hue and saturation 0; going on would divide by a zero c.
    if (max == min) return hsl;
    const float c = max - min;
    // r = 1, g = 0, b = 0.5 gives 360 - 30 = 330 instead of a negative hue.
    if (max == r) hsl.H = g >= b ? 60.0f * (g - b) / c : 360.0f + 60.0f * (g - b) / c;
    else if (max == g) hsl.H = 120.0f + 60.0f * (b - r) / c;
    else hsl.H = 240.0f + 60.0f * (r - g) / c;
    hsl.S = hsl.L <= 0.5f ? c / (2.0f * hsl.L) : c / (2.0f - 2.0f * hsl.L);
    return hsl;
}

void HslColor::ToColor(Platform::Color& color) const noexcept {
    const float q = L < 0.5f ? L * (1.0f + S) : L + S - L * S;
    const float p = 2.0f * L - q;
    const float h = H / 360.0f;
    color = {Channel(p, q, h + OneThird), Channel(p, q, h), Channel(p, q, h - OneThird), A};
}

}  // namespace Kestrel
