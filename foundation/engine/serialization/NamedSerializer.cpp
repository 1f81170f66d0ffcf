/*
 * Stores values in registered objects by member name, choosing how to read each value from the
 * member's declared type. SetParameter finds a writable field or property, has ReadTypedValue
 * produce a value for its type, and stores it if Error is still None. ReadTypedValue sends enums
 * and lists to their own readers and the rest through a table of marked operations. That table is
 * static, so all serializers share it, and lookups extend it.
 */
#include "foundation/engine/serialization/NamedSerializer.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Serialization {

namespace {

// Lookups add to byType alone; entries stays as built, so the order in which fallbacks are tried
// never changes.
struct ReadTable {
    // The marked operations in declaration order, then what lookups added.
    std::vector<std::pair<const Platform::Type*, const Platform::MethodInfo*>> entries;
    // Every type asked for, with its operation or null.
    std::unordered_map<const Platform::Type*, const Platform::MethodInfo*> byType;
};

// Built once: the registered methods never change.
ReadTable& Table() {
    static ReadTable table = [] {
        ReadTable t;
        for (const Platform::MethodInfo& method : Platform::TypeOf<NamedSerializer>().DeclaredMethods()) {
            const auto mark = method.GetAttribute<SerializationMethodAttribute>();
            if (!mark || mark->MethodType != SerializationMethodAttribute::Type::Simple) continue;
            const Platform::Type* gives = method.ReturnType();
            // Read invokes with an empty argument list, so an operation with parameters cannot
            // serve. Of two operations that return the same type, the first declared wins.
            if (gives == nullptr || !method.ParameterTypes().empty() || t.byType.contains(gives)) continue;
            t.entries.emplace_back(gives, &method);
            t.byType.emplace(gives, &method);
        }
        return t;
    }();
    return table;
}

struct Member {
    const Platform::MemberInfo* info = nullptr;
    const Platform::Type* valueType = nullptr;
};

// The writable instance field name of obj, else such a property; otherwise none, with
// WrongName (no member) or CanNotWrite (a read-only one) recorded.
Member WritableMember(const Platform::Object& obj, std::string_view name, NamedSerializer::ErrorCode& error) {
    constexpr auto flags = Platform::BindingFlags::Instance | Platform::BindingFlags::Public | Platform::BindingFlags::NonPublic;
    const Platform::Type& type = obj.GetType();
    Member member;
    bool writable = false;
    // A field hides a property of the same name even when the field is read-only: the result is
    // then CanNotWrite, and the property is not tried.
    if (const auto* field = type.GetField(name, flags)) {
        member = {field, &field->FieldType()};
        writable = !field->IsInitOnly();
    } else if (const auto* property = type.GetProperty(name, flags)) {
        member = {property, &property->PropertyType()};
        writable = property->CanWrite();
    }
    if (member.info == nullptr) {
        error = NamedSerializer::ErrorCode::WrongName;
    } else if (!writable) {
        error = NamedSerializer::ErrorCode::CanNotWrite;
        // Emptied so that callers need to test info alone, whichever error was recorded.
        member = {};
    }
    return member;
}

}  // namespace

const Platform::MethodInfo* NamedSerializer::FindReadOperation(const Platform::Type& type) {
    ReadTable& table = Table();
    if (auto it = table.byType.find(&type); it != table.byType.end()) return it->second;
    const Platform::MethodInfo* found = nullptr;
    for (const auto& [entryType, operation] : table.entries) {
        if (entryType->IsAssignableFrom(type)) {
            found = operation;
            break;
        }
    }
    // A miss is kept too, as null, so the scan over entries runs once per type.
    table.byType.emplace(&type, found);
    return found;
}

Platform::Any NamedSerializer::ReadTypedValue(const Platform::Type& type) {
    if (type.IsEnum()) return ReadEnum(type);
    if (type.IsList()) return ReadArray(type);
    if (const Platform::MethodInfo* operation = FindReadOperation(type)) return Read(*operation);
    Error = ErrorCode::WrongValue;
    return {};
}

void NamedSerializer::SetParameter(Platform::Object* obj, std::string_view name) {
    Platform::ThrowIfNull(obj, "obj");
    const Member member = WritableMember(*obj, name, Error);
    if (member.info == nullptr) return;
    const Platform::Any value = ReadTypedValue(*member.valueType);
    // An error left from an earlier read also blocks the store, which is why the current input
    // must be set, and Error cleared, before each call. An exception from the read leaves the
    // member as it was.
    if (Error == ErrorCode::None) member.info->SetValue(obj, value);
}

void NamedSerializer::SetParameter(Platform::Object* obj, std::string_view name, const Platform::Any& value) {
    Platform::ThrowIfNull(obj, "obj");
    Error = ErrorCode::None;
    const Member member = WritableMember(*obj, name, Error);
    if (member.info != nullptr) member.info->SetValue(obj, value);
}

}  // namespace Kestrel::Serialization
