#pragma once
// The named serializer: data objects take values by member name. A reader sets the current
// input; SetParameter then reads a value of the member's type from it and stores it.
//
// Only members registered with the object's type (PLATFORM_FIELD, PLATFORM_PROPERTY) can be set
// this way, so data text reaches no member that was not registered on purpose: register the
// data fields only.

#include <cstdint>
#include <string_view>

#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

class NamedSerializer : public Platform::Object {
    PLATFORM_CLASS(NamedSerializer, "Kestrel.Serialization")

public:
    enum class ErrorCode : std::int32_t { None = 0, WrongName = 1, WrongValue = 2, CanNotWrite = 3 };

    // The outcome of the last read or set. Not cleared by SetParameter: whoever sets the
    // current input clears it.
    ErrorCode Error = ErrorCode::None;

    // Stores in the member name of obj a value read for the member's type: the instance field
    // of that name (any access on obj's own class, public or protected on its bases), else
    // such a property. No member records WrongName, a read-only one CanNotWrite; when the read
    // records an error, the member keeps its value. ArgumentNullException for a null obj.
    void SetParameter(Platform::Object* obj, std::string_view name);

    // A value of type from the current input, boxed as exactly that type; on failure Error is
    // set and the value is ignored.
    virtual Platform::Any ReadTypedValue(const Platform::Type& type) = 0;
};

}  // namespace Kestrel::Serialization
