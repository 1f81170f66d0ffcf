/*
 * Provides a float colour and a byte colour that convert implicitly into each other, with
 * arithmetic, interpolation, text output and conversion to and from hue, saturation and value.
 * Float channels are not limited to 0..1 by construction or arithmetic, while conversion to bytes
 * clamps and rounds them. RGBToHSV picks the strongest channel and leaves the computation to a
 * private helper; HSVToRGB reverses it by sixths of the colour circle. Float equality and hashing
 * are delegated to Vector4.
 */
#pragma once
// Colours of the engine: Color (float RGBA, usually 0..1) and Color32 (bytes). Color's == is
// approximate like Vector4's; Color32 compares exactly. Color -> Color32 rounds
// Clamp01(c) * 255 half to even; Color32 -> Color divides by 255.

#include <cstdint>
#include <string>

#include "platform/engine/Vector4.h"

namespace Platform {

struct Color {
    PLATFORM_STRUCT(Color, "Platform", PLATFORM_FIELD(r), PLATFORM_FIELD(g), PLATFORM_FIELD(b), PLATFORM_FIELD(a))

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // A default colour is transparent black, equal to clear, whereas the constructor below gives
    // an alpha of 1 when only three channels are passed.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    float& operator[](int index) {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw IndexOutOfRangeException("Invalid Color index(" + std::to_string(index) + ")!");
        }
    }
    // Reuses the switch above. The const_cast does not lead to a write, since the reference is
    // read and returned by value.
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    // The operators treat alpha like the other channels and clamp nothing: white + red has r = 2
    // and a = 2, and white * 0.5f is half transparent as well as darker.
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    // Because this comparison is approximate it is not transitive: a chain of nearly equal colours
    // can link two that compare unequal.
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    constexpr bool Equals(const Color& o) const { return Vector4(*this).Equals(Vector4(o)); }
    std::int32_t GetHashCode() const { return Vector4(*this).GetHashCode(); }

    // The weights add up to 1, so white gives about 1 and pure green 0.587. Alpha is ignored, as
    // in maxColorComponent.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return FloatMath::Max(FloatMath::Max(r, g), b); }

    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, FloatMath::Clamp01(t)); }
    // A t outside 0..1 extrapolates: channels 0 and 1 at t = 1.5 give 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Hue, saturation and value, each 0..1 (hue as a fraction of the full turn).
    static constexpr void RGBToHSV(Color rgb, float& h, float& s, float& v) {
        // The strict comparisons settle ties: red wins over an equal green or blue, and green over
        // an equal blue. Cyan therefore takes the green branch, 2 + (1 - 0) / 1 = 3, which is hue
        // 0.5.
        if (rgb.b > rgb.g && rgb.b > rgb.r) HsvFromDominant(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
        else if (rgb.g > rgb.r) HsvFromDominant(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
        else HsvFromDominant(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
    }
    // The opaque colour of the hue, saturation and value; with hdr false the channels are
    // clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // "RGBA(1.000, 0.000, 0.000, 1.000)".
    std::string ToString() const { return ToString(3); }
    std::string ToString(int decimals) const {
        const float c[] = {r, g, b, a};
        return "RGBA" + ValueText::Tuple(c, 4, decimals);
    }

private:
    // The offset is the dominant channel's place on a circle of six units (red 0, green 2, blue
    // 4), and the other two channels shift the hue by up to one unit either way.
    static constexpr void HsvFromDominant(float offset, float dominant, float one, float two, float& h, float& s,
                                          float& v) {
        v = dominant;
        // Black has no hue or saturation, and v is the divisor of s below.
        if (v == 0.0f) {
            h = 0.0f;
            s = 0.0f;
            return;
        }
        const float smallest = one > two ? two : one;
        const float diff = v - smallest;
        if (diff != 0.0f) {
            s = diff / v;
            h = offset + (one - two) / diff;
        } else {
            // The three channels are equal here, so one - two is 0 and a grey coming from RGBToHSV
            // gets hue 0.
            s = 0.0f;
            h = offset + (one - two);
        }
        h /= 6.0f;
        // Only the red branch can go negative. Magenta gives (0 - 1) / 1 = -1, then -1/6, then
        // 5/6.
        if (h < 0.0f) h += 1.0f;
    }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not the pure (1, 1, 0); code that needs that colour must build it itself.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

inline Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c = white;
    if (s == 0.0f) {
        c.r = c.g = c.b = v;
    } else if (v == 0.0f) {
        c.r = c.g = c.b = 0.0f;
    } else {
        // Splits the circle into six sectors, with f the position inside one. Hue 0.25 at full s
        // and v gives t = 1.5, sector 1, f = 0.5, p = 0 and q = 0.5, hence (0.5, 1, 0).
        const float t = h * 6.0f;
        const int sector = FloatMath::FloorToInt(t);
        const float f = t - static_cast<float>(sector);
        // p is the weakest channel, q falls from v to p across a sector and u rises from p to v,
        // so neighbouring sectors meet without a jump.
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float u = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            // Sectors -1 and 6 are the neighbours of 0 and 5 on the circle, so hues slightly below
            // 0 and exactly 1 need no wrapping.
            case -1: case 5: c.r = v; c.g = p; c.b = q; break;
            case 0: case 6: c.r = v; c.g = u; c.b = p; break;
            case 1: c.r = q; c.g = v; c.b = p; break;
            case 2: c.r = p; c.g = v; c.b = u; break;
            case 3: c.r = p; c.g = q; c.b = v; break;
            case 4: c.r = u; c.g = p; c.b = v; break;
            default: {
                // Hues outside [-1/6, 7/6]: wrap the sector into the turn.
                const int wrapped = ((sector % 6) + 6) % 6;
                // Hue 1.75 gives sector 10 and f = 0.5, wraps to 4 and calls again with 4.5 / 6 =
                // 0.75. The wrapped sector is 0..5, and rounding up to 6 still meets a case, so
                // the recursion ends there.
                return HSVToRGB((static_cast<float>(wrapped) + f) / 6.0f, s, v, hdr);
            }
        }
        if (!hdr) {
            c.r = FloatMath::Clamp01(c.r);
            c.g = FloatMath::Clamp01(c.g);
            c.b = FloatMath::Clamp01(c.b);
        }
    }
    return c;
}

// Holds one byte per channel. Since a Color converts to it implicitly, passing one where a Color32
// is expected silently loses range and precision: a channel of 2 becomes 255.
struct Color32 {
    PLATFORM_STRUCT(Color32, "Platform", PLATFORM_FIELD(r), PLATFORM_FIELD(g), PLATFORM_FIELD(b), PLATFORM_FIELD(a))

    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel Round(Clamp01(c) * 255), halves to even; NaN gives 0.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}  // NOLINT: implicit
    // A byte survives the trip to Color and back, but a float need not: 0.5 becomes 127.5, rounds
    // to 128 and returns as about 0.502.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    std::uint8_t& operator[](int index) {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw IndexOutOfRangeException("Invalid Color32 index(" + std::to_string(index) + ")!");
        }
    }
    std::uint8_t operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

    friend constexpr bool operator==(Color32, Color32) = default;

    // Channels a + (b - a) * t truncated toward zero; t clamped for Lerp.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, FloatMath::Clamp01(t)); }
    // Works on the bytes directly and truncates, so 0 to 255 at t = 0.5 gives 127, where rounding
    // through Color would give 128.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

    // "RGBA(255, 0, 0, 255)".
    std::string ToString() const {
        // to_string promotes the bytes to int, so they print as numbers, not as characters.
        return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
               std::to_string(a) + ")";
    }

private:
    static std::uint8_t ToByte(float c) { return SaturatingCast<std::uint8_t>(FloatMath::Round(FloatMath::Clamp01(c) * 255.0f)); }
    static std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
        // The byte conversion of the original runtime keeps the low 8 bits of the integer part.
        const std::int32_t v = SaturatingCast<std::int32_t>(static_cast<float>(x) + static_cast<float>(y - x) * t);
        // Matters when t lies outside 0..1: 0 to 200 at t = 2 gives 400, stored as 400 - 256 =
        // 144.
        return static_cast<std::uint8_t>(v);
    }
};

}  // namespace Platform
