#pragma once
// The named serializer: data objects take values by member name. A reader sets the current
// input; SetParameter then reads a value of the member's type from it and stores it.
//
// Only members registered with the object's type (PLATFORM_FIELD, PLATFORM_PROPERTY) can be set
// this way, so data text reaches no member that was not registered on purpose: register the
// data fields only.
//
// The generic operations of the original (WriteObject<T>, ReadArray<T, E>, ...) are virtual
// operations over Any values and registered types; the template wrappers of the same names
// name the types. Values are boxed as exactly the member's type; an array member is a
// std::vector<T>.
//
// Reading a member's value (ReadTypedValue): an enum member goes to ReadEnum, a list member to
// ReadArray(arrayType), any other to the read operation the table gives for the member's type.
// The table holds the parameterless read operations marked SerializationMethodAttribute
// (Simple) among the registered methods of this class, in declaration order; a type without an
// entry takes the first entry whose type accepts it (and keeps it), else Error is WrongValue.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/engine/serialization/SerializationAttributes.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/ModifiablePropertyScalar.h"
#include "foundation/math/numbers/RangeFloat.h"
#include "foundation/math/numbers/RangeInt.h"
#include "foundation/math/numbers/RangedProperty.h"
#include "foundation/math/numbers/Scalar2.h"
#include "foundation/math/numbers/ScalarChecker.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

class NamedSerializer : public Platform::Object {
    PLATFORM_CLASS(NamedSerializer, "Kestrel.Serialization",
                   PLATFORM_ATTRIBUTES(std::make_shared<NamedSerializerAttribute>()),
                   PLATFORM_METHOD(ReadString, Detail::SimpleOperation()), PLATFORM_METHOD(ReadBool, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadByte, Detail::SimpleOperation()), PLATFORM_METHOD(ReadUShort, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadInt, Detail::SimpleOperation()), PLATFORM_METHOD(ReadFloat, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadUInt, Detail::SimpleOperation()), PLATFORM_METHOD(ReadLong, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadScalar, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadInteger2, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadScalar2, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadRangedProperty, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadModifiedProperty, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadScalarCheckerProperty, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadRangeSingle, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadRangeInt, Detail::SimpleOperation()),
                   PLATFORM_METHOD(ReadGuid, Detail::SimpleOperation()))

public:
    enum class ErrorCode : std::int32_t { None = 0, WrongName = 1, WrongValue = 2, CanNotWrite = 3 };

    // The outcome of the last read or set. Not cleared by SetParameter(obj, name): whoever sets
    // the current input clears it.
    ErrorCode Error = ErrorCode::None;

    // ---- Generic operations ----------------------------------------------------------------

    virtual void WriteObject(const Platform::Any& value, std::string_view property, const Platform::Type& type) = 0;
    template <class T>
    void WriteObject(const Platform::Any& value, std::string_view property) {
        WriteObject(value, property, Platform::TypeOf<T>());
    }
    // The next object value when it is a `type`, else nothing.
    virtual Platform::Any ReadObject(const Platform::Type& type) = 0;
    template <class T>
    Platform::Any ReadObject() {
        return ReadObject(Platform::TypeOf<T>());
    }
    // Reads the next object value and drops it; field is left as it is.
    template <class T>
    void ReadObject(Platform::Any& field) {
        static_cast<void>(field);
        static_cast<void>(ReadObject<T>());
    }

    virtual void WriteArray(const Platform::Any& value, std::string_view property, const Platform::Type& arrayType,
                            const Platform::Type& elementType) = 0;
    template <class T, class E>
    void WriteArray(const Platform::Any& value, std::string_view property) {
        WriteArray(value, property, Platform::TypeOf<T>(), Platform::TypeOf<E>());
    }
    virtual Platform::Any ReadArray(const Platform::Type& arrayType, const Platform::Type& elementType) = 0;
    template <class T, class E>
    Platform::Any ReadArray() {
        return ReadArray(Platform::TypeOf<T>(), Platform::TypeOf<E>());
    }
    virtual void ReadArray(Platform::Any& field, const Platform::Type& elementType) = 0;
    template <class T>
    void ReadArray(Platform::Any& field) {
        ReadArray(field, Platform::TypeOf<T>());
    }
    // A value of the list type arrayType.
    virtual Platform::Any ReadArray(const Platform::Type& arrayType) = 0;

    virtual void WriteEnum(const Platform::Any& value, std::string_view property, const Platform::Type& enumType) = 0;
    template <class T>
    void WriteEnum(T value, std::string_view property) {
        WriteEnum(Platform::Any(value), property, Platform::TypeOf<T>());
    }
    // A value boxed as exactly enumType.
    virtual Platform::Any ReadEnum(const Platform::Type& enumType) = 0;

    // ---- Typed operations, in table order ----------------------------------------------------

    virtual void Write(const std::string& value, std::string_view property) = 0;
    virtual std::string ReadString() = 0;
    virtual void Write(bool value, std::string_view property) = 0;
    virtual bool ReadBool() = 0;
    virtual void Write(std::uint8_t value, std::string_view property) = 0;
    virtual std::uint8_t ReadByte() = 0;
    virtual void Write(std::uint16_t value, std::string_view property) = 0;
    virtual std::uint16_t ReadUShort() = 0;
    virtual void Write(std::int32_t value, std::string_view property) = 0;
    virtual std::int32_t ReadInt() = 0;
    virtual void Write(float value, std::string_view property) = 0;
    virtual float ReadFloat() = 0;
    virtual void Write(std::uint32_t value, std::string_view property) = 0;
    virtual std::uint32_t ReadUInt() = 0;
    virtual void Write(std::int64_t value, std::string_view property) = 0;
    virtual std::int64_t ReadLong() = 0;
    virtual void Write(FInt value, std::string_view property) = 0;
    virtual FInt ReadScalar() = 0;
    virtual void Write(const Integer2& value, std::string_view property) = 0;
    virtual Integer2 ReadInteger2() = 0;
    virtual void Write(const Scalar2& value, std::string_view property) = 0;
    virtual Scalar2 ReadScalar2() = 0;
    virtual void Write(const RangedProperty& value, std::string_view property) = 0;
    virtual RangedProperty ReadRangedProperty() = 0;
    virtual void Write(const ModifiablePropertyScalar& value, std::string_view property) = 0;
    virtual ModifiablePropertyScalar ReadModifiedProperty() = 0;
    virtual void Write(const ScalarChecker& value, std::string_view property) = 0;
    virtual ScalarChecker ReadScalarCheckerProperty() = 0;
    virtual void Write(const RangeFloat& value, std::string_view property) = 0;
    virtual RangeFloat ReadRangeSingle() = 0;
    virtual void Write(const RangeInt& value, std::string_view property) = 0;
    virtual RangeInt ReadRangeInt() = 0;
    virtual void Write(const Platform::Guid& value, std::string_view property) = 0;
    virtual Platform::Guid ReadGuid() = 0;

    // A value of type from the current input, boxed as exactly that type (see the top of this
    // file); on failure Error is set and the value is ignored.
    virtual Platform::Any ReadTypedValue(const Platform::Type& type);

    // ---- Setting members -------------------------------------------------------------------

    // Stores in the member name of obj a value read for the member's type: the instance field
    // of that name (any access on obj's own class, public or protected on its bases), else
    // such a property. No member records WrongName, a read-only one CanNotWrite; when the read
    // records an error, the member keeps its value. ArgumentNullException for a null obj.
    void SetParameter(Platform::Object* obj, std::string_view name);
    // Error = None, then stores value (boxed as exactly the member's type; InvalidCastException
    // otherwise) in the member name as above, or records WrongName or CanNotWrite.
    void SetParameter(Platform::Object* obj, std::string_view name, const Platform::Any& value);
    // For value converters of containers.
    void InvokeErrorOnSettingParameter(ErrorCode errorCode) noexcept { Error = errorCode; }

protected:
    // The table's read operation for exactly type, else the first entry whose type accepts
    // type; null when there is none.
    static const Platform::MethodInfo* FindReadOperation(const Platform::Type& type);
    // Calls a read operation of the table on this serializer.
    Platform::Any Read(const Platform::MethodInfo& operation) { return operation.Invoke(this, {}); }
};

}  // namespace Kestrel::Serialization
