/*
 * Pins the byte layout that BufferExtensions reads and writes, and what a refused access leaves
 * behind. The read and write calls take a byte range and a position by reference; success moves
 * the position past the bytes used, so consecutive calls walk through one buffer. The layout cases
 * go through Written, which checks that movement, while the failure cases check that position and
 * bytes stay as they were.
 */
#include "foundation/engine/serialization/BufferExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Kestrel::Serialization {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Written(std::size_t size, const std::function<void(std::span<std::uint8_t>, std::int32_t&)>& write) {
    // The fill differs from zero, so a byte the write skips shows up even where a zero is
    // expected.
    Bytes bytes(size, 0xEE);
    std::int32_t at = 0;
    write(bytes, at);
    EXPECT_EQ(at, static_cast<std::int32_t>(size));
    return bytes;
}

TEST(BufferExtensions, LittleEndianForms) {
    using B = BufferExtensions;
    // The length of bytes also sizes the buffer, so a form that grows or shrinks fails on the
    // position as well as on the content. Some values worth tracing: FInt(1) has the raw value
    // 0x8000, written as eight bytes; 70000 keeps its low 16 bits, 70000 - 65536 = 4464 = 0x1170;
    // a short string starts with its UTF-16 byte count plus one, so "hi" gives 2 * 2 + 1 = 5 and
    // the empty string 1.
    const struct {
        const char* name;
        Bytes bytes;
        std::function<void(std::span<std::uint8_t>, std::int32_t&)> write;
    } cases[] = {
        {"bool", {1}, [](auto b, auto& p) { B::ToBuffer(b, p, true); }},
        {"byte", {0xAB}, [](auto b, auto& p) { B::ToBuffer(b, p, std::uint8_t{0xAB}); }},
        {"short", {0xFE, 0xFF}, [](auto b, auto& p) { B::ToBuffer(b, p, std::int16_t{-2}); }},
        {"ushort", {0x34, 0x12}, [](auto b, auto& p) { B::ToBuffer(b, p, std::uint16_t{0x1234}); }},
        {"int", {0x04, 0x03, 0x02, 0x01}, [](auto b, auto& p) { B::ToBuffer(b, p, std::int32_t{0x01020304}); }},
        {"uint", {0xFF, 0xFF, 0xFF, 0xFF}, [](auto b, auto& p) { B::ToBuffer(b, p, std::uint32_t{0xFFFFFFFF}); }},
        {"float", {0x00, 0x00, 0x80, 0x3F}, [](auto b, auto& p) { B::ToBuffer(b, p, 1.0f); }},
        {"FInt", {0x00, 0x80, 0, 0, 0, 0, 0, 0}, [](auto b, auto& p) { B::ToBuffer(b, p, FInt(1)); }},
        {"long", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, [](auto b, auto& p) { B::ToBuffer(b, p, std::int64_t{-1}); }},
        {"Integer2 keeps 16 bits", {0x70, 0x11, 0xFF, 0xFF}, [](auto b, auto& p) { B::ToBuffer(b, p, Integer2(70000, -1)); }},
        {"Integer2 or none", {1, 2, 0, 3, 0}, [](auto b, auto& p) { B::ToBuffer(b, p, std::optional<Integer2>(Integer2(2, 3))); }},
        {"none", {0}, [](auto b, auto& p) { B::ToBuffer(b, p, std::optional<Integer2>()); }},
        {"Scalar2", {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0},
         [](auto b, auto& p) { B::ToBuffer(b, p, Scalar2(FInt::FromRaw(1), FInt::FromRaw(2))); }},
        {"short string", {5, 0, 'h', 0, 'i', 0}, [](auto b, auto& p) { B::ToBufferShort(b, p, "hi"); }},
        {"empty string", {1, 0}, [](auto b, auto& p) { B::ToBufferShort(b, p, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.bytes.size(), c.write), c.bytes);
    }
}

TEST(BufferExtensions, ReadingBack) {
    using B = BufferExtensions;
    const Bytes bytes{0xFE, 0xFF, 0x01, 0x02, 0x03, 0x04};
    std::int32_t at = 0;
    EXPECT_EQ(B::ReadShort(bytes, at), -2);
    // The position is now 2, so this takes the bytes 01 02 03 04 with the highest first;
    // ReadUInt32 below takes the same four with the lowest first.
    EXPECT_EQ(B::ReadInt32BigEndian(bytes, at), 0x01020304);
    at = 0;
    EXPECT_EQ(B::ReadUShort(bytes, at), 0xFFFE);
    EXPECT_EQ(B::ReadUInt32(bytes, at), 0x04030201u);

    // Only a flag of 1 announces a value. With 2 the result is none and just the flag byte is
    // consumed, so the four bytes after it are left for the next read.
    const Bytes flagged{2, 9, 9, 9, 9};
    at = 0;
    EXPECT_EQ(B::ReadVector2IntNullable(flagged, at), std::nullopt);
    EXPECT_EQ(at, 1);
    const Bytes value{1, 0xFE, 0xFF, 3, 0};
    at = 0;
    EXPECT_EQ(B::ReadVector2IntNullable(value, at), Integer2(-2, 3));

    // Three strings in a row. A short prefix of 0 reads as empty, like 1, and 5 means four bytes
    // of text. The long form's prefix is the plain byte count, here 3, and its unpaired last byte
    // becomes U+FFFD. The position ends at 2 + 6 + 5 = 13.
    const Bytes texts{0, 0, 5, 0, 'o', 0, 'k', 0, 3, 0, 'a', 0, 'b'};
    at = 0;
    EXPECT_EQ(B::ReadShortString(texts, at), "");
    EXPECT_EQ(B::ReadShortString(texts, at), "ok");
    EXPECT_EQ(B::ReadLongString(texts, at), "a\xEF\xBF\xBD");  // an odd byte count
    EXPECT_EQ(at, 13);
    EXPECT_EQ(B::ToBytes("ok"), (Bytes{'o', 0, 'k', 0}));
}

TEST(BufferExtensions, EveryAccessStaysInsideTheArray) {
    using B = BufferExtensions;
    // Six bytes are too few for each access below: the Integer2 at 3 would end at 7 although its
    // first half fits, and "abc" needs 2 + 6 = 8. At 0x7FFFFFFF, adding even one byte to the
    // position would overflow 32 bits.
    Bytes bytes(6);
    const struct {
        const char* name;
        std::int32_t at;
        std::function<void(std::int32_t&)> access;
    } cases[] = {
        {"int at the end", 4, [&](auto& p) { B::ToBuffer(bytes, p, std::int32_t{1}); }},
        {"negative position", -1, [&](auto& p) { B::ToBuffer(bytes, p, std::uint8_t{1}); }},
        {"Integer2 whole or not at all", 3, [&](auto& p) { B::ToBuffer(bytes, p, Integer2(1, 1)); }},
        {"string past the end", 0, [&](auto& p) { B::ToBufferShort(bytes, p, "abc"); }},
        {"read long", 0, [&](auto& p) { B::ReadLong(bytes, p); }},
        {"read far", 0x7FFFFFFF, [&](auto& p) { B::ReadByte(bytes, p); }},
        {"read a string longer than the bytes", 0, [&](auto& p) {
             // The prefix 9 promises eight bytes of text, but two follow.
             const Bytes text{9, 0, 'a', 0};
             B::ReadShortString(text, p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(bytes.begin(), bytes.end(), 0);
        std::int32_t at = c.at;
        try {
            c.access(at);
            ADD_FAILURE() << "no error";
        } catch (const Platform::IndexOutOfRangeException& e) {
            // The message has to contain the position the access started from.
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.at)), std::string::npos) << e.what();
        }
        // A refused access has no partial effect, so a caller can still use the position
        // afterwards.
        EXPECT_EQ(at, c.at);
        EXPECT_EQ(bytes, Bytes(6));
    }
}

TEST(BufferExtensions, CountedArrays) {
    using B = BufferExtensions;
    Collections::Array<std::int32_t> items(2);
    items.Add(5);
    items.Add(-6);
    // A two-byte count and two items of four bytes each.
    Bytes bytes(10);
    std::int32_t at = 0;
    const auto write = [](std::int32_t item, std::span<std::uint8_t> b, std::int32_t& p) { B::ToBuffer(b, p, item); };
    B::ToBuffer(bytes, at, &items, write);
    EXPECT_EQ(at, 10);
    at = 0;
    const auto read = B::ReadArray(bytes, at, &B::ReadInt32);
    EXPECT_EQ(read.Count, 2);
    EXPECT_EQ(read.Items[1], -6);

    // Made for one item but filled with two, so reading into an existing array has to make room
    // itself.
    Collections::Array<std::int32_t> into(1);
    at = 0;
    B::ReadArray(bytes, into, at, &B::ReadInt32);
    EXPECT_EQ(into.Count, 2);
    EXPECT_EQ(into.Items[0], 5);

    // A null array is written as a count of zero and therefore comes back as an empty one.
    at = 0;
    B::ToBuffer(bytes, at, static_cast<const Collections::Array<std::int32_t>*>(nullptr), write);
    EXPECT_EQ(at, 2);
    at = 0;
    EXPECT_EQ(B::ReadArray(bytes, at, &B::ReadInt32).Count, 0);

    // One more than a 16-bit count can hold; cut to 16 bits it would read back as 0. The buffer
    // has room for all the items, so the count alone causes the refusal, and it comes before the
    // first byte is written.
    Collections::Array<std::int32_t> many(65536);
    many.Count = 65536;
    Bytes room(2 + 4 * 65536, 0);
    at = 0;
    EXPECT_THROW(B::ToBuffer(room, at, &many, write), Platform::ArgumentException);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(room[0], 0);
}

}  // namespace
}  // namespace Kestrel::Serialization
