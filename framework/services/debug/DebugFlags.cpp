/*
 * Collects marked fields by reflection and carries values between them and the preference store.
 * Key ties both directions together: SetBool writes under the name that InitDebugFlags later
 * reads, so after a class or member is registered under a new name its old value is no longer
 * found. The field list serves restoring; SetBool takes a single field.
 */
#include "framework/services/debug/DebugFlags.h"

#include <cstdint>

#include "foundation/core/util/TypeUtil.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Services {

std::vector<const Platform::FieldInfo*> DebugFlagsUtils::GenerateFlagFieldList() {
    Platform::Debug::Log("GenerateFlagFieldList");
    std::vector<const Platform::FieldInfo*> flags;
    const auto all = Kestrel::TypeUtil::GetAllRealTypes([](const Platform::Type&) { return true; });
    for (const Platform::Type* type : all)
        for (const Platform::FieldInfo& field : type->DeclaredFields())
            if (field.IsStatic() && field.IsPublic() && field.GetAttribute<DebugFlagAttribute>() != nullptr) flags.push_back(&field);
    return flags;
}

std::string DebugFlagsUtils::Key(const Platform::FieldInfo& fieldInfo) {
    return fieldInfo.DeclaringType().FullName() + "." + fieldInfo.Name();
}

void DebugFlagsUtils::InitDebugFlags(const std::vector<const Platform::FieldInfo*>& flagFields) {
    for (const Platform::FieldInfo* field : flagFields) {
        if (field == nullptr) continue;
        const std::string key = Key(*field);
        // A missing key leaves the declared value alone, so a flag declared true stays true until
        // something is stored for it.
        if (!Platform::Preferences::HasKey(key)) continue;
        const std::int32_t stored = Platform::Preferences::GetInt(key);
        Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Find data for {0} {1}", key, stored));
        const Platform::Type& type = field->ValueType();
        // Types are compared by the address of their descriptor. A stored 2 gives 2 != 0, so true;
        // the null argument stands for the instance that a static field lacks.
        if (&type == &Platform::TypeOf<bool>())
            field->SetValue(nullptr, Platform::Any(stored != 0));
        else if (type.IsEnum())
            field->SetValue(nullptr, type.EnumValue(stored));
    }
}

void DebugFlagsUtils::SetBool(const Platform::FieldInfo& fieldInfo, bool value) {
    // Checked before anything is written, so a refused field changes neither the member nor the
    // store.
    if (!fieldInfo.IsStatic() || &fieldInfo.ValueType() != &Platform::TypeOf<bool>())
        throw Platform::ArgumentException(Key(fieldInfo) + " is no static flag", "fieldInfo");
    fieldInfo.SetValue(nullptr, Platform::Any(value));
    Platform::Preferences::SetInt(Key(fieldInfo), value ? 1 : 0);
    Platform::Preferences::Save();
}

}  // namespace Corvane::Services
