#pragma once
// Marks of the serializers. Only SerializationMethodAttribute is read at run time: the named
// serializer builds its read-operation table from the marks on its registered read
// operations. The others annotate classes and members for a generator of stream-serializer
// members (the Wayfold marks) and are read by nothing in the running system.
//
// What each may mark, by the original's rules:
//   class, property, field:   NamedSerializer, GenerateNamedSerialization
//   class, property, field, event: OmitSerialization
//   method:                   SerializationMethod, ObjectSerializationMethod,
//                             EventSerializationMethod, AddOnReadingCompleteMethod,
//                             InvokeAfterDeserialization, WayfoldWrite, WayfoldRead,
//                             WayfoldCollectLinks, WayfoldLinkerAdd, WayfoldLinkerGet,
//                             WayfoldTypeCreatorAddType, WayfoldTypeCreatorAddGenericType,
//                             WayfoldOnBeforeSerialization, WayfoldOnSerialization
//   class, struct:            GenerateWayfoldInterface
//   interface, class:         GenerateWayfoldPointerInterface, WayfoldLinker
//   interface:                WayfoldInterface, WayfoldPointer, WayfoldTypeCreator
//   property:                 WayfoldTypeId, WayfoldIndex
//   property, field:          WayfoldWriteToExistingValue

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

// How a state is kept; declared for the generator, used by nothing.
enum class SerializationStyle : std::int32_t { State = 0, Template = 1 };
PLATFORM_ENUM(SerializationStyle, "Kestrel.Serialization", State, Template)

// The kind of value a serializer operation writes or reads.
class SerializationMethodAttribute : public Platform::Attribute {
    PLATFORM_CLASS(SerializationMethodAttribute, "Kestrel.Serialization", PLATFORM_BASE(Platform::Attribute))

public:
    enum class Type : std::int32_t { Simple = 0, Enum = 1, Object = 2, Array = 3 };

    SerializationMethodAttribute() = default;
    explicit SerializationMethodAttribute(Type methodType) : MethodType(methodType) {}

    Type MethodType = Type::Simple;
};
PLATFORM_ENUM(SerializationMethodAttribute::Type, "Kestrel.Serialization.SerializationMethodAttribute", Simple, Enum, Object, Array)

// Marks without data.
#define KESTREL_SERIALIZATION_MARK(Name)                                                             \
    class Name : public Platform::Attribute {                                                        \
        PLATFORM_CLASS(Name, "Kestrel.Serialization", PLATFORM_BASE(Platform::Attribute))            \
    };

KESTREL_SERIALIZATION_MARK(NamedSerializerAttribute)
KESTREL_SERIALIZATION_MARK(ObjectSerializationMethodAttribute)
KESTREL_SERIALIZATION_MARK(EventSerializationMethodAttribute)
KESTREL_SERIALIZATION_MARK(OmitSerializationAttribute)
KESTREL_SERIALIZATION_MARK(AddOnReadingCompleteMethodAttribute)
KESTREL_SERIALIZATION_MARK(InvokeAfterDeserializationAttribute)
KESTREL_SERIALIZATION_MARK(GenerateWayfoldInterfaceAttribute)
KESTREL_SERIALIZATION_MARK(GenerateWayfoldPointerInterfaceAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldInterfaceAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldTypeIdAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldWriteAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldReadAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldCollectLinksAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldPointerAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldIndexAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldLinkerAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldLinkerAddAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldLinkerGetAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldTypeCreatorAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldTypeCreatorAddTypeAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldTypeCreatorAddGenericTypeAttribute)
KESTREL_SERIALIZATION_MARK(WayfoldOnBeforeSerialization)
KESTREL_SERIALIZATION_MARK(WayfoldOnSerialization)
KESTREL_SERIALIZATION_MARK(WayfoldWriteToExistingValueAttribute)

#undef KESTREL_SERIALIZATION_MARK

namespace Detail {
// The marks as member options: a typed value operation (it enters the named serializer's
// read-operation table), an object reference operation and an event operation.
inline Platform::Decl::Attributes SimpleOperation() {
    return PLATFORM_ATTRIBUTES(std::make_shared<SerializationMethodAttribute>());
}
inline Platform::Decl::Attributes ObjectOperation() {
    return PLATFORM_ATTRIBUTES(std::make_shared<ObjectSerializationMethodAttribute>());
}
inline Platform::Decl::Attributes EventOperation() {
    return PLATFORM_ATTRIBUTES(std::make_shared<EventSerializationMethodAttribute>());
}
}  // namespace Detail

// Asks for generated named-serialization members; the additional names are not kept.
class GenerateNamedSerializationAttribute : public Platform::Attribute {
    PLATFORM_CLASS(GenerateNamedSerializationAttribute, "Kestrel.Serialization", PLATFORM_BASE(Platform::Attribute))

public:
    GenerateNamedSerializationAttribute() = default;
    explicit GenerateNamedSerializationAttribute(const std::vector<std::string>& additionalNames) {
        static_cast<void>(additionalNames);
    }
};

}  // namespace Kestrel::Serialization
