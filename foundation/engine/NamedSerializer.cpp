/*
 * Resolves a name to a registered field or property, has the derived reader produce a value of
 * that member's type, then stores it through reflection.
 */
#include "foundation/engine/NamedSerializer.h"

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Serialization {

void NamedSerializer::SetParameter(Platform::Object* obj, std::string_view name) {
    Platform::ThrowIfNull(obj, "obj");
    constexpr auto flags = Platform::BindingFlags::Instance | Platform::BindingFlags::Public | Platform::BindingFlags::NonPublic;
    const Platform::Type& type = obj->GetType();
    const Platform::MemberInfo* member = nullptr;
    const Platform::Type* valueType = nullptr;
    bool writable = false;
    // A field wins over a property of the same name, so a read-only field ends in CanNotWrite
    // without the property being tried.
    if (const auto* field = type.GetField(name, flags)) {
        member = field;
        valueType = &field->FieldType();
        writable = !field->IsInitOnly();
    } else if (const auto* property = type.GetProperty(name, flags)) {
        member = property;
        valueType = &property->PropertyType();
        writable = property->CanWrite();
    }
    if (member == nullptr) {
        Error = ErrorCode::WrongName;
        return;
    }
    if (!writable) {
        Error = ErrorCode::CanNotWrite;
        return;
    }
    const Platform::Any value = ReadTypedValue(*valueType);
    // An error left from an earlier call also blocks this store, even when the read succeeds.
    if (Error == ErrorCode::None) member->SetValue(obj, value);
}

}  // namespace Kestrel::Serialization
