#pragma once
// The interfaces of the stream serializer, generic over the concrete serializer class T (so that
// objects receive it with its extra writers).
//
// A serializable object derives from Platform::Object and ISerializable<T> (virtually). Streams
// hand objects around as values (ObjectValue.h): a plain object shared through an Any, or a
// configuration asset the engine owns, boxed as a Ref. The typed forms are std::shared_ptr<U>
// and Platform::Ref<U> (ObjectPtr<U> picks the one that fits U).
//
// The Wayfold marks describe these members for a generator of Write, Read and CollectLinks;
// the registry carries the marks of the interfaces themselves, while those of their members
// (which take the serializer or the linker by reference, which the registry cannot call) are
// given in the comments beside them.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "foundation/engine/serialization/ObjectValue.h"
#include "foundation/engine/serialization/SerializationAttributes.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

template <class T>
class ISerializationLinker;

// What a stream numbers: BufferIndex is the object's reference number while a stream is being
// written (0 = not numbered yet; even = numbered by the stream; odd = numbered by a linker).
template <class T>
class ISerializableDataPointer {
public:
    PLATFORM_INTERFACE(ISerializableDataPointer, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T),
                       PLATFORM_ATTRIBUTES(std::make_shared<WayfoldPointerAttribute>()))

    virtual ~ISerializableDataPointer() = default;
    // Marked WayfoldIndexAttribute.
    virtual std::int32_t BufferIndex() const = 0;
    virtual void SetBufferIndex(std::int32_t value) = 0;

protected:
    ISerializableDataPointer() = default;
    ISerializableDataPointer(const ISerializableDataPointer&) = default;
    ISerializableDataPointer& operator=(const ISerializableDataPointer&) = default;
};

template <class T>
class ISerializable : public virtual ISerializableDataPointer<T> {
public:
    PLATFORM_INTERFACE(ISerializable, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T),
                       PLATFORM_INTERFACES(ISerializableDataPointer<T>),
                       PLATFORM_ATTRIBUTES(std::make_shared<WayfoldInterfaceAttribute>()))

    // Marked WayfoldTypeIdAttribute. Below 1: the registry looks the id up by the object's
    // run-time type among the generic registrations.
    virtual std::int32_t TypeID() const = 0;
    // Marked WayfoldWriteAttribute.
    virtual void Write(T& writer) = 0;
    // Marked WayfoldReadAttribute.
    virtual void Read(T& reader) = 0;
    // Marked WayfoldCollectLinksAttribute: adds the shared objects this one refers to.
    virtual void CollectLinks(ISerializationLinker<T>& linker) = 0;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable&) = default;
    ISerializable& operator=(const ISerializable&) = default;
};

// Declared for generated readers; the serializer never calls it.
template <class T>
class ISerializationSubscriber {
public:
    PLATFORM_INTERFACE(ISerializationSubscriber, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T))

    virtual ~ISerializationSubscriber() = default;
    virtual void OnReadingCompleted(T& reader) = 0;

protected:
    ISerializationSubscriber() = default;
    ISerializationSubscriber(const ISerializationSubscriber&) = default;
    ISerializationSubscriber& operator=(const ISerializationSubscriber&) = default;
};

// ---- Objects as stream values ---------------------------------------------------------------

// A shared_ptr for plain objects, a weak Ref for engine-owned ones.
template <class U>
using ObjectPtr = std::conditional_t<std::is_base_of_v<Platform::EngineObject, U>, Platform::Ref<U>, std::shared_ptr<U>>;

template <class U>
Platform::Any ToObjectValue(const std::shared_ptr<U>& object) {
    if (!object) return {};
    if constexpr (std::is_base_of_v<Platform::Object, U>) {
        return Platform::Any(object);
    } else {
        auto asObject = std::dynamic_pointer_cast<Platform::Object>(object);
        if (!asObject) throw Platform::InvalidCastException("A serializable object must be a Platform::Object.");
        return Platform::Any(std::move(asObject));
    }
}

// Empty once the object is destroyed.
template <class U>
Platform::Any ToObjectValue(const Platform::Ref<U>& object) {
    U* alive = object.Get();
    return alive ? EngineObjectValue(*alive) : Platform::Any();
}

inline const Platform::Any& ToObjectValue(const Platform::Any& value) noexcept { return value; }

// The object of a value as a U: null for no object; InvalidCastException for another object,
// and for an engine-owned object asked for by a class that is not an engine class.
template <class U>
ObjectPtr<U> FromObjectValue(const Platform::Any& value) {
    Platform::Object* object = ObjectOf(value);
    if (object == nullptr) return {};
    if constexpr (std::is_base_of_v<Platform::EngineObject, U>) {
        U* typed = dynamic_cast<U*>(object);
        if (typed == nullptr) throw Platform::InvalidCastException("The object read is a " + object->GetType().FullName() + ".");
        return Platform::Ref<U>(typed);
    } else {
        if (!value.IsObject())
            throw Platform::InvalidCastException("The object read is engine-owned (a " + object->GetType().FullName() +
                                                 "): read it as its engine class.");
        auto typed = std::dynamic_pointer_cast<U>(value.AsObject());
        if (!typed) throw Platform::InvalidCastException("The object read is a " + object->GetType().FullName() + ".");
        return typed;
    }
}

// The value's object as an ISerializable<T>, or null.
template <class T>
ISerializable<T>* SerializableOf(const Platform::Any& value) noexcept {
    return dynamic_cast<ISerializable<T>*>(ObjectOf(value));
}
template <class T>
ISerializable<T>* SerializableOf(const Platform::Any&& value) = delete;

// ---- Linker and type registry -----------------------------------------------------------------

// Numbers shared objects that streams refer to instead of writing them.
template <class T>
class ISerializationLinker {
public:
    PLATFORM_INTERFACE(ISerializationLinker, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T),
                       PLATFORM_ATTRIBUTES(std::make_shared<WayfoldLinkerAttribute>()))

    virtual ~ISerializationLinker() = default;
    // Marked WayfoldLinkerAddAttribute. data's object implements ISerializableDataPointer<T>.
    virtual void AddLink(const Platform::Any& data) = 0;
    template <class U>
    void AddLink(const std::shared_ptr<U>& data) {
        AddLink(ToObjectValue(data));
    }
    template <class U>
    void AddLink(const Platform::Ref<U>& data) {
        AddLink(ToObjectValue(data));
    }
    // Marked WayfoldLinkerGetAttribute. The object numbered index (from 0).
    virtual Platform::Any Get(std::int32_t index) = 0;

protected:
    ISerializationLinker() = default;
    ISerializationLinker(const ISerializationLinker&) = default;
    ISerializationLinker& operator=(const ISerializationLinker&) = default;
};

template <class T>
class ITypeCreator {
public:
    PLATFORM_INTERFACE(ITypeCreator, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T),
                       PLATFORM_ATTRIBUTES(std::make_shared<WayfoldTypeCreatorAttribute>()))

    // Gives a new object (a stream value of an ISerializable<T>).
    using ConstructorFunc = std::function<Platform::Any()>;
    // Writes or reads what a generic type adds to the object's own members.
    using GenericFunc = std::function<void(T& serializer, ISerializable<T>& object)>;

    virtual ~ITypeCreator() = default;
    // Marked WayfoldTypeCreatorAddTypeAttribute.
    virtual void AddType(std::int32_t typeId, const Platform::Type& type, ConstructorFunc constructor) = 0;
    // Marked WayfoldTypeCreatorAddGenericTypeAttribute.
    virtual void AddGenericType(std::int32_t typeId, const Platform::Type& type, ConstructorFunc constructor,
                                GenericFunc writeFunc, GenericFunc readFunc) = 0;

protected:
    ITypeCreator() = default;
    ITypeCreator(const ITypeCreator&) = default;
    ITypeCreator& operator=(const ITypeCreator&) = default;
};

}  // namespace Kestrel::Serialization
