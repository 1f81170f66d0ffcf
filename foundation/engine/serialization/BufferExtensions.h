#pragma once
// Little-endian values, strings and counted arrays at a position in a byte array; each operation
// advances the position by the bytes it handles. Every operation checks that the position is not
// negative and that its bytes lie inside the array (IndexOutOfRangeException naming the offset):
// nothing grows here, the caller makes room.
//
// Strings are UTF-8 texts stored as UTF-16LE. The short form is a 16-bit value L, then L - 1
// bytes (L = 0 reads as the empty text); at most MaxShortStringUnits units are written, longer
// texts are cut. Counts of arrays are 16-bit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Scalar2.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Serialization {

class BufferExtensions {
public:
    using Span = std::span<std::uint8_t>;
    using ConstSpan = std::span<const std::uint8_t>;

    // The width in bytes of the count before an array.
    static constexpr std::int32_t ArrayLengthSize = 2;
    static constexpr std::int32_t MaxShortStringUnits = 32766;
    // The largest count of an array or of event handlers.
    static constexpr std::int32_t MaxCount = 65535;

    BufferExtensions() = delete;

    // ---- Checks ----------------------------------------------------------------------------

    // Throws unless 0 <= position and position + size <= buffer.size().
    static void CheckRoom(ConstSpan buffer, std::int32_t position, std::size_t size, const char* action);
    // The bytes of the short form of text.
    static std::int32_t ShortStringSize(std::string_view text) noexcept;

    // ---- Writing ---------------------------------------------------------------------------

    static void ToBuffer(Span buffer, std::int32_t& position, bool value);
    static void ToBuffer(Span buffer, std::int32_t& position, std::uint8_t value);
    static void ToBuffer(Span buffer, std::int32_t& position, std::int16_t value);
    static void ToBuffer(Span buffer, std::int32_t& position, std::uint16_t value);
    static void ToBuffer(Span buffer, std::int32_t& position, std::int32_t value);
    static void ToBuffer(Span buffer, std::int32_t& position, std::uint32_t value);
    static void ToBuffer(Span buffer, std::int32_t& position, float value);
    static void ToBuffer(Span buffer, std::int32_t& position, FInt value);
    static void ToBuffer(Span buffer, std::int32_t& position, std::int64_t value);
    // X then Y as 16-bit values: the high halves are dropped.
    static void ToBuffer(Span buffer, std::int32_t& position, const Integer2& value);
    // A flag byte (1 = a value follows, 0 = none), then the 16-bit form above.
    static void ToBuffer(Span buffer, std::int32_t& position, const std::optional<Integer2>& value);
    // The raw values of X then Y.
    static void ToBuffer(Span buffer, std::int32_t& position, const Scalar2& value);

    // The UTF-16LE bytes of the text alone.
    static std::vector<std::uint8_t> ToBytes(std::string_view text);
    static void ToBufferShort(Span buffer, std::int32_t& position, std::string_view text);

    // A 16-bit count (0 for no array), then each item through write(item, buffer, position).
    // ArgumentException before anything is written for more than MaxCount items.
    template <class I, class W>
    static void ToBuffer(Span buffer, std::int32_t& position, const Collections::Array<I>* array, W&& write) {
        if (array == nullptr) {
            ToBuffer(buffer, position, std::uint16_t{0});
            return;
        }
        CheckCount(array->Count);
        ToBuffer(buffer, position, static_cast<std::uint16_t>(array->Count));
        for (int i = 0; i < array->Count; ++i) write((*array)[i], buffer, position);
    }

    // ---- Reading ---------------------------------------------------------------------------

    static std::uint8_t ReadByte(ConstSpan buffer, std::int32_t& position);
    static std::int16_t ReadShort(ConstSpan buffer, std::int32_t& position);
    static std::uint16_t ReadUShort(ConstSpan buffer, std::int32_t& position);
    static std::int32_t ReadInt32(ConstSpan buffer, std::int32_t& position);
    static std::uint32_t ReadUInt32(ConstSpan buffer, std::int32_t& position);
    // Most significant byte first.
    static std::int32_t ReadInt32BigEndian(ConstSpan buffer, std::int32_t& position);
    static float ReadFloat(ConstSpan buffer, std::int32_t& position);
    static FInt ReadFInt(ConstSpan buffer, std::int32_t& position);
    static std::int64_t ReadLong(ConstSpan buffer, std::int32_t& position);
    static Integer2 ReadInteger2(ConstSpan buffer, std::int32_t& position);
    // Any flag other than 1 means none, and only the flag is read.
    static std::optional<Integer2> ReadVector2IntNullable(ConstSpan buffer, std::int32_t& position);
    static Scalar2 ReadScalar2(ConstSpan buffer, std::int32_t& position);
    static std::string ReadShortString(ConstSpan buffer, std::int32_t& position);
    // A 16-bit byte count L, then L bytes of UTF-16LE (an odd last byte reads as U+FFFD).
    static std::string ReadLongString(ConstSpan buffer, std::int32_t& position);

    // A new array of the 16-bit count of items, each given by read(buffer, position).
    template <class R>
    static auto ReadArray(ConstSpan buffer, std::int32_t& position, R&& read) {
        using I = std::remove_cvref_t<std::invoke_result_t<R&, ConstSpan, std::int32_t&>>;
        const int count = ReadUShort(buffer, position);
        Collections::Array<I> array(count);
        for (int i = 0; i < count; ++i) array.Items[static_cast<std::size_t>(i)] = read(buffer, position);
        array.Count = count;
        return array;
    }
    // Fills array with the items read (its storage made large enough first).
    template <class I, class R>
    static void ReadArray(ConstSpan buffer, Collections::Array<I>& array, std::int32_t& position, R&& read) {
        const int count = ReadUShort(buffer, position);
        array.EnsureCapacity(count);
        for (int i = 0; i < count; ++i) array.Items[static_cast<std::size_t>(i)] = read(buffer, position);
        array.Count = count;
    }

private:
    static void CheckCount(std::int64_t count);
};

}  // namespace Kestrel::Serialization
