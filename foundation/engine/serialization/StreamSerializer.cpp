/*
 * Does the serializer's work that does not depend on its template argument: sizing the buffer and
 * raising errors with readable messages. The header's templates call in here when the buffer must
 * grow or a value cannot be written or read. Nothing here keeps state, so each result follows from
 * the arguments alone.
 */
#include "foundation/engine/serialization/StreamSerializer.h"

#include "foundation/engine/serialization/DataLinker.h"
#include "foundation/engine/serialization/TypeCreatorStream.h"

namespace Kestrel::Serialization::Detail {

namespace {

// Objects are named by their run-time class, other values by the C++ type held; an empty value has
// no type to ask for.
std::string TypeNameOf(const Platform::Any& value) {
    if (const Platform::Object* object = ObjectOf(value)) return object->GetType().FullName();
    return value.HasValue() ? Platform::detail::TypeName(value.TypeInfo()) : "nothing";
}

}  // namespace

std::size_t GrownBufferSize(std::size_t length, std::int64_t needed) {
    if (needed > MaxBufferSize)
        throw Platform::OverflowException("A stream buffer of " + std::to_string(needed) + " bytes is above 2^30 bytes.");
    // Length 100 with 150 needed gives max(200, 150) = 200, rounded up to 256; the 1 covers an
    // empty buffer.
    const auto wanted = std::max({static_cast<std::uint64_t>(2 * length), static_cast<std::uint64_t>(needed), std::uint64_t{1}});
    // The cap cannot fall below needed, which was checked against the same limit above.
    return static_cast<std::size_t>(std::min(std::bit_ceil(wanted), static_cast<std::uint64_t>(MaxBufferSize)));
}

// The text is a clause without a full stop, since one is added here.
void ThrowFormat(std::int32_t offset, const std::string& what) {
    throw Platform::FormatException("Invalid stream at offset " + std::to_string(offset) + ": " + what + ".");
}

void ThrowNotSerializable(const Platform::Any& value, const char* what) {
    throw Platform::InvalidCastException("The object " + std::string(what) + " is a " + TypeNameOf(value) +
                                         ", which is not serializable by this stream.");
}

// HeaderId raises this before masking to 15 bits, where 32769 would become 1.
void ThrowTypeIdTooLarge(std::int32_t typeId, const Platform::Any& value) {
    throw Platform::ArgumentOutOfRangeException("The type id " + std::to_string(typeId) + " of a " + TypeNameOf(value) +
                                                " does not fit the stream's 15 bits (at most " + std::to_string(MaxTypeId) + ").");
}

void CheckNextTypeId(std::int32_t typeId, std::size_t count) {
    if (typeId < 1 || typeId > MaxTypeId)
        throw Platform::ArgumentOutOfRangeException("The type id " + std::to_string(typeId) + " lies outside 1 to " +
                                                    std::to_string(MaxTypeId) + ".");
    // With 3 types registered only 4 passes; a repeated 3 or a skipped-to 5 throws.
    if (static_cast<std::size_t>(typeId) != count + 1)
        throw Platform::ArgumentOutOfRangeException("The type id " + std::to_string(typeId) + " is not the next one (" +
                                                    std::to_string(count + 1) +
                                                    "): the registry answers by registration order.");
}

void ThrowUnknownTypeId(std::int32_t typeId, std::size_t count) {
    throw Platform::ArgumentOutOfRangeException("No type is registered with the id " + std::to_string(typeId) + " (" +
                                                std::to_string(count) + " types are).");
}

}  // namespace Kestrel::Serialization::Detail
