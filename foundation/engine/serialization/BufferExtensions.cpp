/*
 * Converts numbers, small vectors and strings to bytes in a caller's buffer and back. Scalars
 * funnel through PutLittle and GetLittle, which claim their bytes with Take; signed, floating and
 * fixed-point values are first turned into an unsigned value of the same width, so one loop per
 * direction does the byte work. Vectors and strings are written after a check of their whole size,
 * so a write that does not fit changes neither buffer nor position. No type marks are stored, so a
 * reader must make the matching calls in the order of the writes.
 */
#include "foundation/engine/serialization/BufferExtensions.h"

#include <algorithm>
#include <bit>

#include "platform/runtime/Utf16.h"

namespace Kestrel::Serialization {

namespace {

using Span = BufferExtensions::Span;
using ConstSpan = BufferExtensions::ConstSpan;

// Checks the room for size bytes and gives their offset; the position moves past them.
std::size_t Take(ConstSpan buffer, std::int32_t& position, std::size_t size, const char* action) {
    // This throws before the position is touched, so after a failure the caller's position still
    // points at the value that did not fit.
    BufferExtensions::CheckRoom(buffer, position, size, action);
    const auto at = static_cast<std::size_t>(position);
    position += static_cast<std::int32_t>(size);
    return at;
}

// Shifting takes the lowest byte first whatever the byte order of the machine: the 16-bit value
// 0x1234 is stored as 34 12.
template <class U>
void PutLittle(Span buffer, std::int32_t& position, U value) {
    static_assert(std::is_unsigned_v<U>);
    const std::size_t at = Take(buffer, position, sizeof(U), "Writing");
    for (std::size_t i = 0; i < sizeof(U); ++i) buffer[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <class U>
U GetLittle(ConstSpan buffer, std::int32_t& position) {
    static_assert(std::is_unsigned_v<U>);
    const std::size_t at = Take(buffer, position, sizeof(U), "Reading");
    U value = 0;
    // The byte is widened to U before the shift. Left as an int, it could not be shifted by the 32
    // to 56 bits that the upper half of a 64-bit value needs.
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(buffer[at + i]) << (8 * i));
    return value;
}

// Counts UTF-16 units, not UTF-8 bytes. With the cap, the largest stored length is 2 * 32766 + 1 =
// 65533, which fits the 16-bit prefix.
std::int32_t ShortStringUnits(std::string_view text) noexcept {
    return std::min(Platform::Utf16Length(text), BufferExtensions::MaxShortStringUnits);
}

}  // namespace

void BufferExtensions::CheckRoom(ConstSpan buffer, std::int32_t position, std::size_t size, const char* action) {
    // Tested before the casts below, where a negative position would turn into a huge unsigned
    // number and give a misleading message.
    if (position < 0)
        throw Platform::IndexOutOfRangeException(std::string(action) + " at the negative offset " + std::to_string(position) + ".");
    // The first half guards the subtraction in the second from wrapping, and comparing with the
    // remaining bytes avoids a sum that could overflow. In a 10-byte buffer at offset 8, a size of
    // 4 exceeds the remaining 2 and throws; a size of 0 at offset 10 passes.
    if (static_cast<std::size_t>(position) > buffer.size() || size > buffer.size() - static_cast<std::size_t>(position))
        throw Platform::IndexOutOfRangeException(std::string(action) + " " + std::to_string(size) + " bytes at offset " +
                                                 std::to_string(position) + " goes past the end of the " +
                                                 std::to_string(buffer.size()) + "-byte buffer.");
}

void BufferExtensions::CheckCount(std::int64_t count) {
    // Without this, 65536 items would be stored as a count of 0, and a reader would take the items
    // that follow for other data.
    if (count < 0 || count > MaxCount)
        throw Platform::ArgumentException("A count of " + std::to_string(count) + " does not fit the 16-bit count (at most " +
                                          std::to_string(MaxCount) + ").");
}

// Uses the same capped unit count as ToBufferShort, so a buffer sized with it fits exactly: "abc"
// needs 2 + 2 * 3 = 8 bytes and the empty text 2.
std::int32_t BufferExtensions::ShortStringSize(std::string_view text) noexcept { return 2 + 2 * ShortStringUnits(text); }

void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, bool value) {
    PutLittle(buffer, position, static_cast<std::uint8_t>(value ? 1 : 0));
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, std::uint8_t value) { PutLittle(buffer, position, value); }
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, std::int16_t value) {
    PutLittle(buffer, position, static_cast<std::uint16_t>(value));
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, std::uint16_t value) { PutLittle(buffer, position, value); }
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, std::int32_t value) {
    PutLittle(buffer, position, static_cast<std::uint32_t>(value));
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, std::uint32_t value) { PutLittle(buffer, position, value); }
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, float value) {
    // The bit pattern is stored, not a converted number, and ReadFloat turns it back the same way.
    PutLittle(buffer, position, std::bit_cast<std::uint32_t>(value));
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, FInt value) {
    // The raw 64-bit value is stored, so there is no rounding on the way; ReadFInt rebuilds the
    // number from it.
    PutLittle(buffer, position, static_cast<std::uint64_t>(value.RawValue));
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, std::int64_t value) {
    PutLittle(buffer, position, static_cast<std::uint64_t>(value));
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, const Integer2& value) {
    CheckRoom(buffer, position, 4, "Writing");
    // Values outside the 16-bit range wrap: 40000 is stored as 40000 - 65536 = -25536 and is read
    // back as that.
    ToBuffer(buffer, position, static_cast<std::int16_t>(value.X));
    ToBuffer(buffer, position, static_cast<std::int16_t>(value.Y));
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, const std::optional<Integer2>& value) {
    if (!value) {
        ToBuffer(buffer, position, std::uint8_t{0});
        return;
    }
    // One flag byte and two 16-bit values. Checking them together keeps a flag from being written
    // for a value that then does not fit.
    CheckRoom(buffer, position, 5, "Writing");
    ToBuffer(buffer, position, std::uint8_t{1});
    ToBuffer(buffer, position, *value);
}
void BufferExtensions::ToBuffer(Span buffer, std::int32_t& position, const Scalar2& value) {
    CheckRoom(buffer, position, 16, "Writing");
    ToBuffer(buffer, position, value.X);
    ToBuffer(buffer, position, value.Y);
}

std::vector<std::uint8_t> BufferExtensions::ToBytes(std::string_view text) { return Platform::EncodeUtf16Le(text); }

void BufferExtensions::ToBufferShort(Span buffer, std::int32_t& position, std::string_view text) {
    // For "ab" this is 4: the prefix holds 5, then come 61 00 62 00, and the position moves by 6.
    // An empty text gets the prefix 1.
    const auto bytes = static_cast<std::size_t>(2 * ShortStringUnits(text));
    CheckRoom(buffer, position, 2 + bytes, "Writing");
    const auto at = static_cast<std::size_t>(position);
    // The text goes in behind the space for the prefix while the position still marks the start.
    // The target is as long as the capped text, which is where a longer one is cut.
    Platform::EncodeUtf16Le(text, buffer.subspan(at + 2, bytes));
    ToBuffer(buffer, position, static_cast<std::uint16_t>(bytes + 1));
    // Writing the prefix moved the position by 2; this adds the text bytes.
    position += static_cast<std::int32_t>(bytes);
}

std::uint8_t BufferExtensions::ReadByte(ConstSpan buffer, std::int32_t& position) {
    return GetLittle<std::uint8_t>(buffer, position);
}
std::int16_t BufferExtensions::ReadShort(ConstSpan buffer, std::int32_t& position) {
    return static_cast<std::int16_t>(GetLittle<std::uint16_t>(buffer, position));
}
std::uint16_t BufferExtensions::ReadUShort(ConstSpan buffer, std::int32_t& position) {
    return GetLittle<std::uint16_t>(buffer, position);
}
std::int32_t BufferExtensions::ReadInt32(ConstSpan buffer, std::int32_t& position) {
    return static_cast<std::int32_t>(GetLittle<std::uint32_t>(buffer, position));
}
std::uint32_t BufferExtensions::ReadUInt32(ConstSpan buffer, std::int32_t& position) {
    return GetLittle<std::uint32_t>(buffer, position);
}
std::int32_t BufferExtensions::ReadInt32BigEndian(ConstSpan buffer, std::int32_t& position) {
    const std::uint32_t little = GetLittle<std::uint32_t>(buffer, position);
    // Reverses the four bytes of the little-endian value: 00 00 01 02 is first read as 0x02010000
    // and becomes 0x00000102, which is 258.
    return static_cast<std::int32_t>((little >> 24) | ((little >> 8) & 0xFF00u) | ((little << 8) & 0xFF0000u) | (little << 24));
}
float BufferExtensions::ReadFloat(ConstSpan buffer, std::int32_t& position) {
    return std::bit_cast<float>(GetLittle<std::uint32_t>(buffer, position));
}
FInt BufferExtensions::ReadFInt(ConstSpan buffer, std::int32_t& position) { return FInt::FromRaw(ReadLong(buffer, position)); }
std::int64_t BufferExtensions::ReadLong(ConstSpan buffer, std::int32_t& position) {
    return static_cast<std::int64_t>(GetLittle<std::uint64_t>(buffer, position));
}
Integer2 BufferExtensions::ReadInteger2(ConstSpan buffer, std::int32_t& position) {
    CheckRoom(buffer, position, 4, "Reading");
    // X is read first, as it was written first. The signed 16-bit type restores negative values
    // when they widen to the integers of the result.
    const std::int16_t x = ReadShort(buffer, position);
    return {x, ReadShort(buffer, position)};
}
std::optional<Integer2> BufferExtensions::ReadVector2IntNullable(ConstSpan buffer, std::int32_t& position) {
    if (ReadByte(buffer, position) != 1) return std::nullopt;
    return ReadInteger2(buffer, position);
}
Scalar2 BufferExtensions::ReadScalar2(ConstSpan buffer, std::int32_t& position) {
    CheckRoom(buffer, position, 16, "Reading");
    const FInt x = ReadFInt(buffer, position);
    return {x, ReadFInt(buffer, position)};
}

std::string BufferExtensions::ReadShortString(ConstSpan buffer, std::int32_t& position) {
    const std::int32_t start = position;
    const std::uint16_t length = ReadUShort(buffer, position);
    // Has to come before the subtraction below, which would wrap around for 0. A prefix of 1 also
    // gives an empty text, by way of zero bytes.
    if (length == 0) return {};
    const std::size_t bytes = length - 1u;
    if (position + bytes > buffer.size()) {
        // The prefix has already been consumed, so the position goes back to it before the error.
        // The call below then throws, because prefix and text together reach past the end, and its
        // message names the start of the string.
        position = start;
        CheckRoom(buffer, start, 2 + bytes, "Reading a string of");
    }
    const std::size_t at = Take(buffer, position, bytes, "Reading");
    return Platform::DecodeUtf16Le(buffer.subspan(at, bytes));
}

std::string BufferExtensions::ReadLongString(ConstSpan buffer, std::int32_t& position) {
    const std::int32_t start = position;
    // Here the prefix is the plain byte count without the extra 1 of the short form, so the two
    // forms cannot be mixed: "ab" starts with 4 here and with 5 there.
    const std::uint16_t bytes = ReadUShort(buffer, position);
    if (position + std::size_t{bytes} > buffer.size()) {
        position = start;
        CheckRoom(buffer, start, 2u + bytes, "Reading a string of");
    }
    const std::size_t at = Take(buffer, position, bytes, "Reading");
    return Platform::DecodeUtf16Le(buffer.subspan(at, bytes));
}

}  // namespace Kestrel::Serialization
