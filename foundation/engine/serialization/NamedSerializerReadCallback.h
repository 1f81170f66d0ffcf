/*
 * Lets outside code take over the reading of a single member from its text. A hook gets the
 * serializer, the object, the member name and the text, and answers with a FieldReadResult.
 * NamedSerializerReadCallback adapts a plain function to the interface and passes arguments and
 * result through unchanged.
 */
#pragma once
// Hooks that may take a member's value before the default setter does.

#include <functional>
#include <string_view>
#include <utility>

#include "foundation/engine/serialization/NamedSerializer.h"
#include "foundation/engine/serialization/PropertyReader.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

// The default value means the hook declined and has no error to report, so a hook can return {}
// for members it does not know.
struct FieldReadResult {
    bool Handled = false;
    PropertyReader::ErrorCode Error = PropertyReader::ErrorCode::None;
};

class INamedSerializerReadCallback {
public:
    PLATFORM_INTERFACE(INamedSerializerReadCallback, "Kestrel.Serialization")

    virtual ~INamedSerializerReadCallback() = default;
    // Handled when the hook took the text value of obj's member fieldName.
    virtual FieldReadResult TryReadField(NamedSerializer& serializer, const Platform::Any& obj, std::string_view fieldName,
                                         std::string_view value) = 0;

protected:
    INamedSerializerReadCallback() = default;
    INamedSerializerReadCallback(const INamedSerializerReadCallback&) = default;
    INamedSerializerReadCallback& operator=(const INamedSerializerReadCallback&) = default;
};

// The hook as a function.
class NamedSerializerReadCallback : public Platform::Object, public virtual INamedSerializerReadCallback {
    PLATFORM_CLASS(NamedSerializerReadCallback, "Kestrel.Serialization", PLATFORM_INTERFACES(INamedSerializerReadCallback))

public:
    using Function = std::function<FieldReadResult(NamedSerializer&, const Platform::Any&, std::string_view, std::string_view)>;

    // ArgumentNullException for an empty function.
    explicit NamedSerializerReadCallback(Function onFieldRead) : _onFieldRead(std::move(onFieldRead)) {
        // Tests the member, not the parameter, which has already been moved from. An empty
        // function thus fails here at construction instead of at the first TryReadField.
        Platform::ThrowIfNull(_onFieldRead, "onFieldRead");
    }

    FieldReadResult TryReadField(NamedSerializer& serializer, const Platform::Any& obj, std::string_view fieldName,
                                 std::string_view value) override {
        return _onFieldRead(serializer, obj, fieldName, value);
    }

private:
    Function _onFieldRead;
};

}  // namespace Kestrel::Serialization
