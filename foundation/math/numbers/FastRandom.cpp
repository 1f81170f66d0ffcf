#include "foundation/math/numbers/FastRandom.h"

#include "platform/engine/Time.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

// The low 32 bits of the millisecond tick count, as a signed tick count taken as unsigned.
FastRandom::FastRandom() : x(static_cast<std::uint32_t>(static_cast<std::uint64_t>(Platform::Clock::TickCount()))) {}

std::int32_t FastRandom::Next(std::int32_t upperBound) noexcept {
    const double u = Positive(Step());
    return Platform::SaturatingCast<std::int32_t>(u * REAL_UNIT_INT * upperBound);
}

std::int32_t FastRandom::Next(std::int32_t lowerBound, std::int32_t upperBound) noexcept {
    const std::int32_t range = Platform::WrapSub(upperBound, lowerBound);
    const std::uint32_t word = Step();
    if (range >= 0) {
        const double u = Positive(word);
        return Platform::WrapAdd(lowerBound, Platform::SaturatingCast<std::int32_t>(u * REAL_UNIT_INT * range));
    }
    // The bounds are reversed or their difference leaves 32 bits: scale the whole word over the
    // exact 64-bit difference. The sum stays between the two bounds, so it fits 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(upperBound) - lowerBound;
    const auto offset = static_cast<std::int64_t>(static_cast<double>(word) * REAL_UNIT_UINT * static_cast<double>(span));
    return static_cast<std::int32_t>(lowerBound + offset);
}

FInt FastRandom::NextFixed() noexcept {
    const double u = Positive(Step());
    return FInt::FromRaw(static_cast<std::int64_t>(u * REAL_UNIT_INT * 32768.0));
}

FInt FastRandom::NextScalar(FInt max) noexcept { return NextFixed() * max; }

FInt FastRandom::NextScalar(FInt min, FInt max) noexcept { return min + NextFixed() * (max - min); }

void FastRandom::NextBytes(std::span<std::uint8_t> buffer) noexcept {
    const std::size_t length = buffer.size();
    std::size_t i = 0;
    while (i + 3 < length) {
        const std::uint32_t word = Step();
        buffer[i++] = static_cast<std::uint8_t>(word);
        buffer[i++] = static_cast<std::uint8_t>(word >> 8);
        buffer[i++] = static_cast<std::uint8_t>(word >> 16);
        buffer[i++] = static_cast<std::uint8_t>(word >> 24);
    }
    if (i < length) {
        std::uint32_t word = Step();
        for (; i < length; ++i, word >>= 8) buffer[i] = static_cast<std::uint8_t>(word);
    }
}

bool FastRandom::NextBool() noexcept {
    if (bitMask == 1) {
        bitBuffer = Step();
        bitMask = 0x80000000u;
        return (bitBuffer & bitMask) == 0;
    }
    bitMask >>= 1;
    return (bitBuffer & bitMask) == 0;
}

}  // namespace Kestrel
