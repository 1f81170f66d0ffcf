#pragma once
// Seeded xorshift128 generator (Marsaglia, 2003): the library's reproducible randomness. Two
// generators built with the same seed give the same sequence of every draw kind.

#include <cstdint>
#include <span>

#include "foundation/math/numbers/FInt.h"

namespace Kestrel {

class FastRandom {
public:
    static constexpr double REAL_UNIT_INT = 1.0 / (static_cast<double>(INT32_MAX) + 1.0);
    static constexpr double REAL_UNIT_UINT = 1.0 / (static_cast<double>(UINT32_MAX) + 1.0);
    static constexpr std::uint32_t Y = 842502087u;
    static constexpr std::uint32_t Z = 3579807591u;
    static constexpr std::uint32_t W = 273326509u;

    // Seeded from the millisecond tick count since start-up.
    FastRandom();
    explicit FastRandom(std::int32_t seed) noexcept : x(static_cast<std::uint32_t>(seed)) {}

    // Restarts the sequence; a NextBool word in progress keeps handing out its bits.
    void Reinitialise(std::int32_t seed) noexcept {
        x = static_cast<std::uint32_t>(seed);
        y = Y;
        z = Z;
        w = W;
    }

    // The current x word: the seed until the first draw.
    std::uint32_t SeedX() const noexcept { return x; }

    // A counter kept for callers; the generator never changes it.
    std::int32_t RandomGenerations() const noexcept { return _randomGenerations; }
    void SetRandomGenerations(std::int32_t value) noexcept { _randomGenerations = value; }

    // [0, 2^31 - 2].
    std::int32_t Next() noexcept {
        for (;;) {
            const std::int32_t u = Positive(Step());
            if (u != INT32_MAX) return u;
        }
    }
    // [0, upperBound) for a positive bound; (upperBound, 0] for a negative one.
    std::int32_t Next(std::int32_t upperBound) noexcept;
    // [lowerBound, upperBound); lowerBound when the two are equal.
    std::int32_t Next(std::int32_t lowerBound, std::int32_t upperBound) noexcept;

    // [0, 1).
    double NextDouble() noexcept { return REAL_UNIT_INT * Positive(Step()); }
    // [0, 1]: draws within 2^-25 of 1 round to 1.
    float NextFloat() noexcept { return static_cast<float>(NextDouble()); }
    // [-1, 1].
    float NextFloatZeroCenter() noexcept { return (NextFloat() - 0.5f) * 2.0f; }
    float NextFloat(float max) noexcept { return NextFloat() * max; }
    float NextFloat(float min, float max) noexcept { return min + (max - min) * NextFloat(); }

    // Raw 0 to 32767: a value in [0, 1).
    FInt NextFixed() noexcept;
    FInt NextScalar() noexcept { return NextFixed(); }
    FInt NextScalar(FInt max) noexcept;
    FInt NextScalar(FInt min, FInt max) noexcept;

    // All 32 bits of one draw word.
    std::uint32_t NextUInt() noexcept { return Step(); }
    // [0, 2^31 - 1], unlike Next() including the top value.
    std::int32_t NextInt() noexcept { return Positive(Step()); }

    // Four bytes per draw word, lowest byte first; a tail of 1 to 3 bytes takes one more word.
    void NextBytes(std::span<std::uint8_t> buffer) noexcept;

    // Hands out one draw word bit by bit from the top; true for a 0 bit.
    bool NextBool() noexcept;

private:
    static std::int32_t Positive(std::uint32_t word) noexcept { return static_cast<std::int32_t>(word & 0x7FFFFFFFu); }

    // One xorshift step; returns the new w.
    std::uint32_t Step() noexcept {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    std::uint32_t x;
    std::uint32_t y = Y;
    std::uint32_t z = Z;
    std::uint32_t w = W;
    std::int32_t _randomGenerations = 0;
    std::uint32_t bitBuffer = 0;
    std::uint32_t bitMask = 1;
};

}  // namespace Kestrel
