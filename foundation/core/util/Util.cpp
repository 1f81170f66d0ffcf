#include "foundation/core/util/Util.h"

#include "platform/runtime/Type.h"

namespace Kestrel {

namespace {

template <class Info>
const Info* FindPublic(const Platform::Type& type, std::string_view name,
                       const std::vector<Info>& (Platform::Type::*members)() const noexcept) {
    for (const Platform::Type* t = &type; t != nullptr; t = t->BaseType())
        for (const Info& m : (t->*members)())
            if (m.IsPublic() && m.Name() == name) return &m;
    return nullptr;
}

const Platform::FieldInfo* PublicField(const Platform::Type& type, std::string_view name) {
    return FindPublic(type, name, &Platform::Type::DeclaredFields);
}

const Platform::PropertyInfo* PublicProperty(const Platform::Type& type, std::string_view name) {
    return FindPublic(type, name, &Platform::Type::DeclaredProperties);
}

}  // namespace

Platform::Any Util::GetField(const Platform::Object* obj, std::string_view name) {
    const Platform::Type& type = Platform::TypeOfObject(obj);
    const Platform::FieldInfo* field = PublicField(type, name);
    if (field == nullptr)
        throw Platform::ArgumentException("Type '" + type.FullName() + "' has no public field '" + std::string(name) + "'.");
    return field->GetValue(field->IsStatic() ? nullptr : obj);
}

void Util::CopyFieldOrProperty(Platform::Object* obj, const Platform::Object* copyFrom, std::string_view name) {
    const Platform::Type& type = Platform::TypeOfObject(obj);
    if (const Platform::FieldInfo* field = PublicField(type, name)) {
        field->SetValue(obj, field->GetValue(copyFrom));
    } else if (const Platform::PropertyInfo* property = PublicProperty(type, name)) {
        property->SetValue(obj, property->GetValue(copyFrom));
    }
}

}  // namespace Kestrel
