#pragma once
// The reading side of the named serializer for values given as text. A reader sets the current
// input (a text, or a ready object: an object or an ObjectList) and asks a data object to take
// it by member name; the member's type picks the read operation, which converts the text.
// Numbers are invariant, parts of a value are separated by "|", list items by ",". Writes do
// nothing.
//
// Two kinds of failure: a soft one sets Error = WrongValue (the member keeps its value), a
// raised one (a Platform::Exception) ends the current read:
//   ReadString  the text itself
//   ReadBool    true or false in any case, blanks around; else FormatException
//   ReadByte    0 to 255, ReadUShort 0 to 65535; FormatException or OverflowException
//   ReadInt, ReadUInt, ReadLong  decimal integers of the range, sign and blanks allowed; else
//               WrongValue and 0
//   ReadFloat   any invariant number form; else WrongValue and 0
//   ReadScalar, ReadInteger2 ("x|y"), ReadScalar2 ("x|y"), ReadRangedProperty ("v", "v|max",
//               "v|min|max"), ReadModifiedProperty ("initial" or "initial:modifier"),
//               ReadScalarCheckerProperty ("delta" or "delta|value"), ReadGuid: their parsers'
//               errors are raised
//   ReadRangeSingle, ReadRangeInt  "min|max", else "min-max", else one number, in the current
//               culture's number format; else WrongValue
//   ReadEnum    names in any case or numbers, combined by "|" or ","; ArgumentException for a
//               part that names nothing

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/engine/serialization/NameTypeCreator.h"
#include "foundation/engine/serialization/NamedSerializer.h"
#include "foundation/engine/serialization/ObjectValue.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

class NamedStringValueSerializer : public NamedSerializer {
    PLATFORM_CLASS(NamedStringValueSerializer, "Kestrel.Serialization")

public:
    // How the readers built on this class create objects by type name.
    std::shared_ptr<INameTypeCreator> NameTypeCreator;

    void SetCurrentStringValue(std::string value);
    // An object, or an ObjectList of objects or texts.
    void SetCurrentObjectValue(Platform::Any value);

    // The object input when it is a `type`; a list input for a list member, item by item; else
    // the base behaviour over the text input.
    Platform::Any ReadTypedValue(const Platform::Type& type) override;

    using NamedSerializer::ReadArray;
    using NamedSerializer::ReadObject;
    using NamedSerializer::WriteArray;
    using NamedSerializer::WriteEnum;
    using NamedSerializer::WriteObject;

    void WriteObject(const Platform::Any&, std::string_view, const Platform::Type&) override {}
    Platform::Any ReadObject(const Platform::Type& type) override;
    void WriteArray(const Platform::Any&, std::string_view, const Platform::Type&, const Platform::Type&) override {}
    Platform::Any ReadArray(const Platform::Type&, const Platform::Type&) override { return {}; }
    void ReadArray(Platform::Any&, const Platform::Type&) override {}
    // An object input as it is when it is a list, else a list of that one object; otherwise
    // the text split on every "," and each part read as the element type.
    Platform::Any ReadArray(const Platform::Type& arrayType) override;
    void WriteEnum(const Platform::Any&, std::string_view, const Platform::Type&) override {}
    Platform::Any ReadEnum(const Platform::Type& enumType) override;

    void Write(const std::string&, std::string_view) override {}
    std::string ReadString() override;
    void Write(bool, std::string_view) override {}
    bool ReadBool() override;
    void Write(std::uint8_t, std::string_view) override {}
    std::uint8_t ReadByte() override;
    void Write(std::uint16_t, std::string_view) override {}
    std::uint16_t ReadUShort() override;
    void Write(std::int32_t, std::string_view) override {}
    std::int32_t ReadInt() override;
    void Write(float, std::string_view) override {}
    float ReadFloat() override;
    void Write(std::uint32_t, std::string_view) override {}
    std::uint32_t ReadUInt() override;
    void Write(std::int64_t, std::string_view) override {}
    std::int64_t ReadLong() override;
    void Write(FInt, std::string_view) override {}
    FInt ReadScalar() override;
    void Write(const Integer2&, std::string_view) override {}
    Integer2 ReadInteger2() override;
    void Write(const Scalar2&, std::string_view) override {}
    Scalar2 ReadScalar2() override;
    void Write(const RangedProperty&, std::string_view) override {}
    RangedProperty ReadRangedProperty() override;
    void Write(const ModifiablePropertyScalar&, std::string_view) override {}
    ModifiablePropertyScalar ReadModifiedProperty() override;
    void Write(const ScalarChecker&, std::string_view) override {}
    ScalarChecker ReadScalarCheckerProperty() override;
    void Write(const RangeFloat&, std::string_view) override {}
    RangeFloat ReadRangeSingle() override;
    void Write(const RangeInt&, std::string_view) override {}
    RangeInt ReadRangeInt() override;
    void Write(const Platform::Guid&, std::string_view) override {}
    Platform::Guid ReadGuid() override;

private:
    // The text input; "" when there is none.
    const std::string& CurrentText() const;
    // The items of a list, each through the element type's read operation (the text input
    // set to each in turn); WrongValue and nothing when the element type has none.
    Platform::Any ReadItems(const Platform::Type& arrayType, const ObjectList& items);

    std::optional<std::string> _value;
    Platform::Any _object;
};

}  // namespace Kestrel::Serialization
