#pragma once
// The compact object-graph serializer. Objects that implement ISerializable<T> write and read
// their own members through the typed writers; references between objects become small numbers,
// and a header at the end of the stream lists every object's type id, so that reading creates
// all objects first and fills them afterwards (references may point forwards).
//
// Stream layout (little-endian): the header offset H (4 bytes), then the contents of object 1
// (the root), 2, 3 ... in table order, then at H the object count N (4 bytes) and one 16-bit
// entry per object (type id in bits 0 to 14, bit 15 = no content). A stream of an array has a
// 16-bit element count before all this. References: 0 = none, 2k = the k-th object of the
// stream's table, 2k + 1 = object k of the Linker.
//
// Every read is checked: a stream may be cut short or hostile. The header is checked before
// anything is created, each reference when it is read, and every read stays inside Buffer;
// failures are exceptions naming the offset (IndexOutOfRangeException for bytes past the end,
// FormatException for values that cannot be). A failed read leaves the objects created so far
// in the table until Reset(). A failed write clears the table (every BufferIndex back to 0, the
// root's restored) before the error leaves.
//
// The serializer is reused: the buffer stays from one stream to the next and grows by doubling,
// up to MaxBufferSize bytes.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/engine/serialization/BufferExtensions.h"
#include "foundation/engine/serialization/ISerializable.h"
#include "foundation/engine/serialization/SerializableEvent.h"
#include "foundation/engine/serialization/SerializationAttributes.h"
#include "foundation/engine/serialization/TypeCreatorStream.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Scalar2.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

namespace Detail {
inline constexpr std::int64_t MaxBufferSize = std::int64_t{1} << 30;

// The buffer length that holds needed bytes: the next power of two of twice the old length, or
// of needed when that is more. OverflowException past MaxBufferSize.
std::size_t GrownBufferSize(std::size_t length, std::int64_t needed);
[[noreturn]] void ThrowFormat(std::int32_t offset, const std::string& what);
[[noreturn]] void ThrowNotSerializable(const Platform::Any& value, const char* what);
[[noreturn]] void ThrowTypeIdTooLarge(std::int32_t typeId, const Platform::Any& value);
}  // namespace Detail

template <class T>
class StreamSerializer : public Platform::Object {
    // The typed value operations carry SerializationMethodAttribute, the object references
    // ObjectSerializationMethodAttribute; WriteEvent and ReadEvent, templates over the event's
    // arguments, are marked EventSerializationMethodAttribute beside them.
    PLATFORM_CLASS(StreamSerializer, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T),
                   PLATFORM_METHOD(WriteString, Detail::SimpleOperation()), PLATFORM_METHOD(ReadString, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteBool, Detail::SimpleOperation()), PLATFORM_METHOD(ReadBool, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteByte, Detail::SimpleOperation()), PLATFORM_METHOD(ReadByte, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteShort, Detail::SimpleOperation()), PLATFORM_METHOD(ReadShort, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteUshort, Detail::SimpleOperation()), PLATFORM_METHOD(ReadUShort, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteInt, Detail::SimpleOperation()), PLATFORM_METHOD(ReadInt, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteUint, Detail::SimpleOperation()), PLATFORM_METHOD(ReadUInt, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteLong, Detail::SimpleOperation()), PLATFORM_METHOD(ReadLong, Detail::SimpleOperation()),
                   PLATFORM_METHOD(WriteScalar, Detail::SimpleOperation()), PLATFORM_METHOD(ReadScalar, Detail::SimpleOperation()),
                   PLATFORM_METHOD_OVERLOAD(Write, void(const Integer2&), Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadInteger2, Detail::SimpleOperation()),
                   PLATFORM_METHOD_OVERLOAD(Write, void(const Scalar2&), Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadScalar2, Detail::SimpleOperation()),
                   PLATFORM_METHOD_OVERLOAD(WriteObject, void(const Platform::Any&, bool), Detail::ObjectOperation()),
                   PLATFORM_METHOD_OVERLOAD(Read, Platform::Any(), Detail::ObjectOperation()))

    std::shared_ptr<TypeCreatorStream<T>> _typeCreator;

public:
    using Bytes = std::vector<std::uint8_t>;
    using TypeCreator = TypeCreatorStream<T>;

    // The reference value of an empty reference.
    static constexpr std::int32_t ObjectNullValue = 0;
    static constexpr std::int32_t LinkerIndexByteCount = 1;
    static constexpr std::int64_t MaxBufferSize = Detail::MaxBufferSize;

    // Buffer: NextPowerOfTwo(2 x size) zeroed bytes; a size below 1 counts as 1.
    // ArgumentNullException for no type creator.
    StreamSerializer(std::shared_ptr<TypeCreator> typeCreator, std::int32_t size)
        : _typeCreator(std::move(typeCreator)),
          Buffer(std::make_shared<Bytes>(Detail::GrownBufferSize(0, 2 * std::int64_t{std::max(size, 1)}))) {
        Platform::ThrowIfNull(_typeCreator, "typeCreator");
    }

    // Raised with (serializer, object) for every object reference written, also an empty one.
    Platform::Event<T&, const Platform::Any&> OnObjectSerialized;
    // Resolves odd references when reading; may be empty.
    std::shared_ptr<ISerializationLinker<T>> Linker;
    // Shared, so that SetBytes of a longer array works on the caller's array itself. May be
    // replaced or emptied by callers; it grows again as needed.
    std::shared_ptr<Bytes> Buffer;
    // Byte counters for callers' statistics; the serializer adds only to EventSize.
    std::int32_t ThingSize = 0;
    std::int32_t UnitNode = 0;
    std::int32_t EventSize = 0;
    std::int32_t GenericSize = 0;
    std::int32_t ArticleSize = 0;
    std::int32_t NodeSize = 0;

    // The read and write position.
    std::int32_t CurrentIndex() const noexcept { return _currentIndex; }
    void SetCurrentIndex(std::int32_t value) noexcept { _currentIndex = value; }

    const TypeCreator& GetTypeCreator() const noexcept { return *_typeCreator; }

    // ---- Whole streams ---------------------------------------------------------------------

    // One stream with obj as object 1, written in full even when a linker numbered it.
    // ArgumentNullException for no object.
    void Serialize(const Platform::Any& obj) {
        ISerializable<T>& root = Required(obj, "obj");
        _objects.clear();
        _currentIndex = 0;
        const std::int32_t rootIndex = root.BufferIndex();
        root.SetBufferIndex(0);
        try {
            AddObject(obj, root);
            WriteObjects(SkipHeadersPointer());
        } catch (...) {
            ClearTable();
            root.SetBufferIndex(rootIndex);
            throw;
        }
        root.SetBufferIndex(rootIndex);
    }
    template <class U>
    void Serialize(const std::shared_ptr<U>& obj) {
        Serialize(ToObjectValue(obj));
    }
    template <class U>
    void Serialize(const Platform::Ref<U>& obj) {
        Serialize(ToObjectValue(obj));
    }
    template <class H>
    void SerializeContents(const H& obj) {
        Serialize(obj);
    }

    // One stream whose objects 1 ... n are the elements, behind their 16-bit count. The elements
    // must be present, distinct and not numbered by a linker, and at most 65,535: else an
    // ArgumentException before anything is written.
    void Serialize(std::span<const Platform::Any> array) {
        if (array.size() > static_cast<std::size_t>(BufferExtensions::MaxCount))
            throw Platform::ArgumentException("An array of " + std::to_string(array.size()) + " objects does not fit the 16-bit count.");
        ClearTable();
        for (std::size_t i = 0; i < array.size(); ++i) {
            ISerializable<T>* element = SerializableOf<T>(array[i]);
            if (element == nullptr || element->BufferIndex() != 0) {
                ClearTable();
                if (element == nullptr) throw Platform::ArgumentException("Element " + std::to_string(i) + " of the array is missing.");
                throw Platform::ArgumentException("Element " + std::to_string(i) +
                                                  " of the array is given twice or numbered by a linker.");
            }
            AddObject(array[i], *element);
        }
        _currentIndex = 0;
        try {
            WriteUshort(static_cast<std::uint16_t>(array.size()));
            WriteObjects(SkipHeadersPointer());
        } catch (...) {
            ClearTable();
            throw;
        }
    }
    template <class H>
    void Serialize(const std::vector<H>& array) {
        if constexpr (std::is_same_v<H, Platform::Any>) {
            Serialize(std::span<const Platform::Any>(array));
        } else {
            std::vector<Platform::Any> values;
            values.reserve(array.size());
            for (const H& element : array) values.push_back(ToObjectValue(element));
            Serialize(std::span<const Platform::Any>(values));
        }
    }

    // Reads a stream written by Serialize(obj) from position 0: object 1, or nothing for a
    // stream without objects.
    virtual Platform::Any Deserialize() {
        _objects.clear();
        _currentIndex = 0;
        ReadObjectsInto(false);
        if (_objects.empty()) return {};
        Platform::Any first = std::move(_objects.front().object);
        _objects.clear();
        return first;
    }
    // InvalidCastException when object 1 is not a TO.
    template <class TO>
    ObjectPtr<TO> Deserialize() {
        return FromObjectValue<TO>(Deserialize());
    }

    // Reads such a stream into obj, which takes the place of object 1.
    void DeserializeContents(const Platform::Any& obj) {
        ISerializable<T>& target = Required(obj, "obj");
        _currentIndex = 0;
        _objects.clear();
        _objects.push_back({obj, &target, false});
        ReadObjectsInto(true);
        _objects.clear();
    }
    template <class U>
    void DeserializeContents(const std::shared_ptr<U>& obj) {
        DeserializeContents(ToObjectValue(obj));
    }
    template <class U>
    void DeserializeContents(const Platform::Ref<U>& obj) {
        DeserializeContents(ToObjectValue(obj));
    }

    // Reads a stream written by Serialize(array): element i is object i + 1.
    std::vector<Platform::Any> DeserializeArray() {
        _objects.clear();
        _currentIndex = 0;
        const std::uint16_t count = ReadUShort();
        ReadObjectsInto(false);
        if (count > _objects.size())
            Detail::ThrowFormat(0, "the array count " + std::to_string(count) + " exceeds the " +
                                       std::to_string(_objects.size()) + " objects of the stream");
        std::vector<Platform::Any> elements;
        elements.reserve(count);
        for (std::size_t i = 0; i < count; ++i) elements.push_back(std::move(_objects[i].object));
        _objects.clear();
        return elements;
    }
    template <class TO>
    std::vector<ObjectPtr<TO>> DeserializeArray() {
        std::vector<ObjectPtr<TO>> elements;
        for (const Platform::Any& element : DeserializeArray()) elements.push_back(FromObjectValue<TO>(element));
        return elements;
    }

    // For callers that lay out their own prefix: writes the contents of the table's objects and
    // the header, the header offset into the 4 bytes reserved at objectsPointerIndex
    // (SkipHeadersPointer), then clears the table.
    void WriteObjects(std::int32_t objectsPointerIndex) {
        try {
            WriteContentsAndHeader(objectsPointerIndex);
        } catch (...) {
            ClearTable();
            throw;
        }
        ClearTable();
    }
    // Reads the header offset at the current position, then the header and the contents; the
    // objects stay in the table (GetObject(2 * k) is object k) until the next stream or Reset().
    void ReadObjects() {
        _objects.clear();
        ReadObjectsInto(false);
    }

    // The current position, with 4 bytes reserved there.
    std::int32_t SkipHeadersPointer() {
        const std::int32_t at = _currentIndex;
        Skip(4);
        return at;
    }

    // A new array of the bytes from 0 to the current position.
    Bytes GetBytes() const {
        const ConstView view = View();
        BufferExtensions::CheckRoom(view, _currentIndex, 0, "Copying");
        return Bytes(view.begin(), view.begin() + _currentIndex);
    }
    // A longer array becomes Buffer itself; a shorter one is copied to its start (the rest
    // stays). The position is not changed.
    T& SetBytes(std::shared_ptr<Bytes> bytes) {
        Platform::ThrowIfNull(bytes, "bytes");
        if (!Buffer || bytes->size() > Buffer->size()) Buffer = std::move(bytes);
        else std::copy(bytes->begin(), bytes->end(), Buffer->begin());
        return Self();
    }
    T& SetBytes(Bytes bytes) { return SetBytes(std::make_shared<Bytes>(std::move(bytes))); }

    // Clears the table (every object in it gets BufferIndex 0) and sets the position to 0.
    void Reset() {
        ClearTable();
        _currentIndex = 0;
    }
    // The number of objects in the table.
    std::int32_t ObjectCount() const noexcept { return static_cast<std::int32_t>(_objects.size()); }

    // ---- Room ------------------------------------------------------------------------------

    void EnsureSpace(std::int32_t size) {
        const std::int64_t needed = Needed(size);
        if (needed > static_cast<std::int64_t>(BufferLength())) Grow(needed);
    }
    bool CheckSpace(std::int32_t size) const noexcept {
        return static_cast<std::int64_t>(BufferLength()) >= std::int64_t{_currentIndex} + size;
    }
    // A buffer of NextPowerOfTwo(2 x length) bytes (at least 1) holding the old bytes.
    void Increase() { Grow(1); }
    // Room for count bytes, then the position advances by count.
    void Skip(std::int32_t count) {
        EnsureSpace(count);
        _currentIndex += count;
    }

    // ---- Typed writers and readers -----------------------------------------------------------

    // At most 32,766 UTF-16 units are written.
    void WriteString(const std::string& value) {
        EnsureSpace(BufferExtensions::ShortStringSize(value));
        BufferExtensions::ToBufferShort(*Buffer, _currentIndex, value);
    }
    std::string ReadString() { return BufferExtensions::ReadShortString(View(), _currentIndex); }

    void WriteBool(bool value) { Put(value); }
    // True only for the byte 1.
    bool ReadBool() { return ReadByte() == 1; }
    void WriteByte(std::uint8_t value) { Put(value); }
    std::uint8_t ReadByte() { return BufferExtensions::ReadByte(View(), _currentIndex); }
    void WriteShort(std::int16_t value) { Put(value); }
    std::int16_t ReadShort() { return BufferExtensions::ReadShort(View(), _currentIndex); }
    void WriteUshort(std::uint16_t value) { Put(value); }
    std::uint16_t ReadUShort() { return BufferExtensions::ReadUShort(View(), _currentIndex); }
    void WriteInt(std::int32_t value) { Put(value); }
    std::int32_t ReadInt() { return BufferExtensions::ReadInt32(View(), _currentIndex); }
    void WriteUint(std::uint32_t value) { Put(value); }
    std::uint32_t ReadUInt() { return BufferExtensions::ReadUInt32(View(), _currentIndex); }
    void WriteLong(std::int64_t value) { Put(value); }
    std::int64_t ReadLong() { return BufferExtensions::ReadLong(View(), _currentIndex); }
    // The 8-byte raw value.
    void WriteScalar(FInt value) { Put(value); }
    FInt ReadScalar() { return BufferExtensions::ReadFInt(View(), _currentIndex); }
    // X then Y, all 32 bits of each.
    void Write(const Integer2& value) {
        EnsureSpace(8);
        WriteInt(value.X);
        WriteInt(value.Y);
    }
    Integer2 ReadInteger2() {
        CheckRead(8);
        const std::int32_t x = ReadInt();
        return {x, ReadInt()};
    }
    void Write(const Scalar2& value) { Put(value); }
    Scalar2 ReadScalar2() { return BufferExtensions::ReadScalar2(View(), _currentIndex); }

    // ---- Object references -------------------------------------------------------------------

    // 0 for no object (also a destroyed engine object); otherwise the object's number, and an
    // object not numbered yet is appended to the table and written later. linkOnly has no effect.
    // InvalidCastException for an object that is not an ISerializable<T>.
    void WriteObject(const Platform::Any& value, bool linkOnly = false) {
        static_cast<void>(linkOnly);
        if (!OnObjectSerialized.Empty()) OnObjectSerialized.Invoke(Self(), value);
        if (ObjectOf(value) == nullptr) {
            WriteInt(ObjectNullValue);
            return;
        }
        ISerializable<T>* object = SerializableOf<T>(value);
        if (object == nullptr) Detail::ThrowNotSerializable(value, "written");
        WriteInt(AddObject(value, *object));
    }
    template <class U>
    void WriteObject(const std::shared_ptr<U>& value, bool linkOnly = false) {
        static_assert(std::is_base_of_v<ISerializable<T>, U>, "WriteObject: U must be an ISerializable<T>");
        if (!OnObjectSerialized.Empty() || !value) {
            WriteObject(ToObjectValue(value), linkOnly);
            return;
        }
        ISerializable<T>& object = *value;
        const std::int32_t numbered = object.BufferIndex();
        WriteInt(numbered > 0 ? numbered : AddObject(ToObjectValue(value), object));
    }
    template <class U>
    void WriteObject(const Platform::Ref<U>& value, bool linkOnly = false) {
        WriteObject(ToObjectValue(value), linkOnly);
    }

    // The object of the next reference: nothing for 0, Linker's object for an odd number, else
    // the stream's.
    Platform::Any Read() {
        const std::int32_t at = _currentIndex;
        return Resolve(ReadInt(), at);
    }
    // InvalidCastException when the object is not a TO.
    template <class TO>
    ObjectPtr<TO> Read() {
        return FromObjectValue<TO>(Read());
    }
    // The object a reference value names, checked as Read() checks it.
    Platform::Any GetObject(std::int32_t reference) { return Resolve(reference, _currentIndex); }

    // ---- Events (marked EventSerializationMethodAttribute) -------------------------------------

    // The 16-bit count of handlers with a serializable target, then per handler the target's
    // reference and the method name; other handlers are left out. ArgumentException for more
    // than 65,535 of them.
    template <class... Args>
    void WriteEvent(const SerializableEvent<Args...>& handler) {
        const std::int32_t start = _currentIndex;
        Skip(2);
        std::int32_t count = 0;
        for (const auto& entry : handler.Handlers()) {
            if (entry.method.empty()) continue;
            const Platform::Any target = entry.target.Lock();
            ISerializable<T>* object = SerializableOf<T>(target);
            if (object == nullptr) continue;
            if (count == BufferExtensions::MaxCount) {
                _currentIndex = start;
                throw Platform::ArgumentException("An event of more than 65535 serializable handlers does not fit the 16-bit count.");
            }
            WriteInt(AddObject(target, *object));
            WriteString(entry.method);
            ++count;
        }
        std::int32_t at = start;
        BufferExtensions::ToBuffer(*Buffer, at, static_cast<std::uint16_t>(count));
        EventSize += _currentIndex - start;
    }
    // Each handler is bound to its target's registered method of the name read; an absent
    // target, an unknown name or another signature is an error.
    template <class TE>
    TE ReadEvent() {
        static_assert(IsSerializableEvent<TE>::value, "ReadEvent: TE must be a SerializableEvent");
        TE result;
        const std::uint16_t count = ReadUShort();
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::int32_t at = _currentIndex;
            const Platform::Any target = Resolve(ReadInt(), at);
            if (ObjectOf(target) == nullptr) Detail::ThrowFormat(at, "an event handler without a target");
            const std::string method = ReadString();
            result.Add(target, method);
        }
        return result;
    }

protected:
    T& Self() noexcept { return static_cast<T&>(*this); }
    std::int32_t& Position() noexcept { return _currentIndex; }
    // Throws unless size bytes can be read at the position.
    void CheckRead(std::size_t size) const { BufferExtensions::CheckRoom(View(), _currentIndex, size, "Reading"); }

    template <class V>
    void Put(const V& value) {
        EnsureSpace(static_cast<std::int32_t>(sizeof(V)));
        BufferExtensions::ToBuffer(*Buffer, _currentIndex, value);
    }

    using ConstView = std::span<const std::uint8_t>;
    ConstView View() const noexcept { return Buffer ? ConstView(*Buffer) : ConstView(); }

private:
    struct Entry {
        Platform::Any object;
        ISerializable<T>* serializable;
        bool noContent;
    };

    std::size_t BufferLength() const noexcept { return Buffer ? Buffer->size() : 0; }

    std::int64_t Needed(std::int32_t size) const {
        if (size < 0) throw Platform::ArgumentOutOfRangeException("Room for " + std::to_string(size) + " bytes cannot be made.");
        if (_currentIndex < 0)
            throw Platform::IndexOutOfRangeException("Writing at the negative offset " + std::to_string(_currentIndex) + ".");
        return std::int64_t{_currentIndex} + size;
    }

    void Grow(std::int64_t needed) {
        auto grown = std::make_shared<Bytes>(Detail::GrownBufferSize(BufferLength(), needed));
        if (Buffer) std::copy(Buffer->begin(), Buffer->end(), grown->begin());
        Buffer = std::move(grown);
    }

    static ISerializable<T>& Required(const Platform::Any& value, const char* name) {
        if (ObjectOf(value) == nullptr) throw Platform::ArgumentNullException(name);
        ISerializable<T>* object = SerializableOf<T>(value);
        if (object == nullptr) Detail::ThrowNotSerializable(value, "serialized");
        return *object;
    }

    // The object's number; an object not numbered yet is appended to the table.
    std::int32_t AddObject(const Platform::Any& value, ISerializable<T>& object) {
        const std::int32_t numbered = object.BufferIndex();
        if (numbered > 0) return numbered;
        _objects.push_back({value, &object, false});
        const auto number = static_cast<std::int32_t>(2 * _objects.size());
        object.SetBufferIndex(number);
        return number;
    }

    // Every object of the table gets BufferIndex 0.
    void ClearTable() noexcept {
        for (const Entry& entry : _objects) entry.serializable->SetBufferIndex(0);
        _objects.clear();
    }

    void WriteContentsAndHeader(std::int32_t objectsPointerIndex) {
        // Write calls append the objects they refer to; those are written in the same loop.
        for (std::size_t p = 0; p < _objects.size(); ++p) {
            if (_objects[p].noContent) continue;
            ISerializable<T>& object = *_objects[p].serializable;
            object.Write(Self());
            if (_typeCreator->HasGenericTypes())
                if (const auto* write = _typeCreator->GetWriteGenericFunc(object)) (*write)(Self(), object);
        }
        const std::int32_t headerOffset = _currentIndex;
        std::int32_t at = objectsPointerIndex;
        BufferExtensions::ToBuffer(*Buffer, at, headerOffset);
        EnsureSpace(static_cast<std::int32_t>(4 + 2 * _objects.size()));
        WriteInt(static_cast<std::int32_t>(_objects.size()));
        for (const Entry& entry : _objects) WriteUshort(HeaderId(entry));
    }

    std::uint16_t HeaderId(const Entry& entry) const {
        const std::int32_t own = entry.serializable->TypeID();
        if (own > TypeCreator::MaxTypeId) Detail::ThrowTypeIdTooLarge(own, entry.object);
        return static_cast<std::uint16_t>(_typeCreator->GetTypeID(*entry.serializable) & 0x7FFF);
    }

    // Header, then contents; with firstGiven the table already holds object 1, and the header's
    // first entry creates nothing.
    void ReadObjectsInto(bool firstGiven) {
        const ConstView view = View();
        const std::int32_t pointerAt = _currentIndex;
        const std::int32_t headerOffset = ReadInt();
        const auto length = static_cast<std::int64_t>(view.size());
        if (headerOffset < std::int64_t{pointerAt} + 4 || std::int64_t{headerOffset} + 4 > length)
            Detail::ThrowFormat(pointerAt, "the header offset " + std::to_string(headerOffset) +
                                               " lies outside the stream's " + std::to_string(length) + " bytes");
        const std::int32_t contents = _currentIndex;
        _currentIndex = headerOffset;
        const std::int32_t count = ReadInt();
        if (count < 0 || count > (length - headerOffset - 4) / 2)
            Detail::ThrowFormat(headerOffset, "the object count " + std::to_string(count) + " does not fit the stream");
        const std::int32_t entries = _currentIndex;
        for (std::int32_t i = firstGiven ? 1 : 0; i < count; ++i) {
            std::int32_t at = entries + 2 * i;
            const std::int32_t id = BufferExtensions::ReadUShort(view, at) & 0x7FFF;
            if (id < 1 || id > _typeCreator->TypeCount())
                Detail::ThrowFormat(entries + 2 * i, "the type id " + std::to_string(id) + " is not registered (" +
                                                         std::to_string(_typeCreator->TypeCount()) + " types are)");
        }
        _objects.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint16_t value = ReadUShort();
            if (i == 0 && firstGiven) continue;
            Platform::Any created = _typeCreator->GetConstructor(value & 0x7FFF)();
            ISerializable<T>* object = SerializableOf<T>(created);
            if (object == nullptr) Detail::ThrowNotSerializable(created, "created");
            _objects.push_back({std::move(created), object, (value & 0x8000) != 0});
        }
        _currentIndex = contents;
        for (std::size_t p = 0; p < _objects.size(); ++p) {
            if (_objects[p].noContent) continue;
            ISerializable<T>& object = *_objects[p].serializable;
            object.Read(Self());
            if (_typeCreator->HasGenericTypes())
                if (const auto* read = _typeCreator->GetReadGenericFunc(object)) (*read)(Self(), object);
        }
    }

    Platform::Any Resolve(std::int32_t reference, std::int32_t at) {
        if (reference == ObjectNullValue) return {};
        if (reference < 0) Detail::ThrowFormat(at, "the reference " + std::to_string(reference) + " is negative");
        if ((reference & 1) != 0) {
            if (!Linker) Detail::ThrowFormat(at, "the reference " + std::to_string(reference) + " names a linker's object, and no Linker is set");
            return Linker->Get(reference >> 1);
        }
        const std::int32_t number = reference >> 1;
        if (static_cast<std::size_t>(number) > _objects.size())
            Detail::ThrowFormat(at, "the reference " + std::to_string(reference) + " names object " + std::to_string(number) +
                                        " of a stream of " + std::to_string(_objects.size()));
        return _objects[static_cast<std::size_t>(number - 1)].object;
    }

    std::int32_t _currentIndex = 0;
    // The object at list position p has the reference value 2 x (p + 1).
    std::vector<Entry> _objects;
};

}  // namespace Kestrel::Serialization
