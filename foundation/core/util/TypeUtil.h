#pragma once
// Queries over the run-time type information: the loaded modules, their concrete types, base
// types, interfaces, fields and properties, the types and members that carry an attribute, a
// readable generic type name and creation of an instance from a type.
//
// Module-wide queries skip the platform's own modules: those whose full name begins with one
// of "Platform.Engine" (the engine), "Platform.Runtime", "System", "std", "__gnu_cxx",
// "__cxxabiv1" (the language runtime and standard library), "Platform.EditorBridge" (the
// development environment's bridge), "Platform.StyleSheets" (the style-sheet parser) or
// "testing" (the unit-test framework). The platform registers its modules under such names.
//
// The sequences are lazy: nothing is read until they are enumerated, and every enumeration
// walks the registry afresh (nothing is cached), so callers that need a result more than once
// keep a copy. Types and members live as long as the process; a module list changed while a
// sequence over it is being enumerated must not be relied on.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/util/Tuple.h"
#include "platform/runtime/Generator.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

namespace Detail {

// The type's attributes, inherited ones included. When reading them fails, the error's full
// stack trace goes to standard output and the result is empty.
std::optional<std::vector<std::shared_ptr<const Platform::Attribute>>> ReadTypeAttributes(const Platform::Type& type);

template <class T>
std::shared_ptr<const T> FirstOfKind(const std::vector<std::shared_ptr<const Platform::Attribute>>& attributes) {
    for (const auto& attribute : attributes)
        if (auto typed = std::dynamic_pointer_cast<const T>(attribute)) return typed;
    return nullptr;
}

}  // namespace Detail

class TypeUtil {
public:
    using ModuleFilter = std::function<bool(const Platform::Module&)>;
    using TypePredicate = std::function<bool(const Platform::Type&)>;
    template <class T>
    using AttributePredicate = std::function<bool(const T&)>;
    template <class M, class T>
    using MemberWithAttribute = Pair<const M*, std::shared_ptr<const T>>;

    static constexpr Platform::BindingFlags DeclaredMembers = Platform::BindingFlags::DeclaredOnly |
                                                              Platform::BindingFlags::Instance |
                                                              Platform::BindingFlags::Public | Platform::BindingFlags::NonPublic;
    static constexpr Platform::BindingFlags PublicInstance = Platform::BindingFlags::Instance | Platform::BindingFlags::Public;

    // The loaded modules, in load order, that filter keeps. ArgumentNullException for no filter.
    static std::vector<const Platform::Module*> ListAssemblies(const ModuleFilter& filter);
    // Every loaded module but the platform's own.
    static std::vector<const Platform::Module*> ListAssemblies();

    // The concrete types (neither abstract nor interfaces) of the kept modules, in module order,
    // that predicate accepts. (Only closed generic types are ever registered.)
    static Platform::Sequence<const Platform::Type*> GetAllRealTypes(TypePredicate predicate);
    // The concrete types assignable to T.
    template <class T>
    static Platform::Sequence<const Platform::Type*> GetAllRealTypes() {
        const Platform::Type* target = &Platform::TypeOf<T>();
        return GetAllRealTypes([target](const Platform::Type& type) { return target->IsAssignableFrom(type); });
    }

    // type (when includingCurrent) and its bases below the root object type. A type whose base
    // is the root gives itself alone.
    static Platform::Sequence<const Platform::Type*> GetAllBaseTypes(const Platform::Type& type, bool includingCurrent = true);
    // Every interface of type, then its base, the base's base, ... up to the root object type;
    // nothing for no type.
    static Platform::Sequence<const Platform::Type*> GetBaseTypesAndInterfaces(const Platform::Type* type);

    // The fields that options select of type and of each base, level by level, stopping below
    // stopAncestor (which is left out with everything above it) or below the root.
    static Platform::Sequence<const Platform::FieldInfo*> GetFieldsIncludingBaseClasses(
        const Platform::Type& type, const Platform::Type* stopAncestor = nullptr, Platform::BindingFlags options = DeclaredMembers);
    static Platform::Sequence<const Platform::PropertyInfo*> GetPropertiesIncludingBaseClasses(
        const Platform::Type& type, const Platform::Type* stopAncestor = nullptr, Platform::BindingFlags options = DeclaredMembers);

    // The types of the kept modules (abstract and generic ones too) that carry an attribute of
    // kind T (inherited ones included) which predicate, when given, accepts.
    template <class T>
    static Platform::Sequence<const Platform::Type*> GetTypesWithAttribute(AttributePredicate<T> predicate = {}) {
        return Platform::Sequence<const Platform::Type*>([predicate]() -> Platform::Generator<const Platform::Type*> {
            for (const Platform::Module* module : ListAssemblies())
                for (const Platform::Type* type : module->Types())
                    if (Accepts(*type, predicate)) co_yield type;
        });
    }

    // As above, with the attribute found.
    template <class T>
    static Platform::Sequence<std::pair<const Platform::Type*, std::shared_ptr<const T>>> GetTypesWithAttributeStore(
        AttributePredicate<T> predicate = {}) {
        using Couple = std::pair<const Platform::Type*, std::shared_ptr<const T>>;
        return Platform::Sequence<Couple>([predicate]() -> Platform::Generator<Couple> {
            for (const Platform::Module* module : ListAssemblies())
                for (const Platform::Type* type : module->Types())
                    if (auto attribute = Accepted(*type, predicate)) co_yield Couple(type, std::move(attribute));
        });
    }

    // As GetTypesWithAttribute over the one module given, whatever its name.
    template <class T>
    static Platform::Sequence<const Platform::Type*> GetTypesWithAttribute(const Platform::Module& executingAssembly,
                                                                           AttributePredicate<T> predicate = {}) {
        const Platform::Module* module = &executingAssembly;
        return Platform::Sequence<const Platform::Type*>([module, predicate]() -> Platform::Generator<const Platform::Type*> {
            for (const Platform::Type* type : module->Types())
                if (Accepts(*type, predicate)) co_yield type;
        });
    }

    // The members that options select, each with its attribute of kind T, in GetMembers order.
    template <class T>
    static Platform::Sequence<MemberWithAttribute<Platform::MemberInfo, T>> GetMembersWithAttribute(
        const Platform::Type& type, Platform::BindingFlags options = PublicInstance) {
        return WithAttribute<Platform::MemberInfo, T>([t = &type, options] { return t->GetMembers(options); });
    }
    template <class T>
    static Platform::Sequence<MemberWithAttribute<Platform::MethodInfo, T>> GetMethodsWithAttribute(const Platform::Type& type) {
        return WithAttribute<Platform::MethodInfo, T>([t = &type] { return t->GetMethods(PublicInstance); });
    }
    template <class T>
    static Platform::Sequence<MemberWithAttribute<Platform::FieldInfo, T>> GetFieldsWithAttribute(const Platform::Type& type) {
        return WithAttribute<Platform::FieldInfo, T>([t = &type] { return t->GetFields(PublicInstance); });
    }
    template <class T>
    static Platform::Sequence<MemberWithAttribute<Platform::PropertyInfo, T>> GetPropertiesWithAttribute(
        const Platform::Type& type) {
        return WithAttribute<Platform::PropertyInfo, T>([t = &type] { return t->GetProperties(PublicInstance); });
    }

    // The attribute of kind T on the first instance member named fieldName (any access, any
    // letter case), or null.
    template <class T>
    static std::shared_ptr<const T> MemberAttribute(const Platform::Type& type, std::string_view fieldName) {
        const auto members = type.GetMember(fieldName, Platform::BindingFlags::Instance | Platform::BindingFlags::Public |
                                                           Platform::BindingFlags::NonPublic |
                                                           Platform::BindingFlags::IgnoreCase);
        return members.empty() ? nullptr : members.front()->GetAttribute<T>();
    }

    // The type of the instance field named name (any access), else of such a property, else null.
    static const Platform::Type* GetFieldOrPropertyType(const Platform::Type& type, std::string_view name);

    // "Dictionary<String,Int32>": the name without its arity suffix, then the readable names of
    // the generic arguments; the plain name for a type that is not generic.
    static std::string ReadableName(const Platform::Type& type);
    // The name up to its arity suffix.
    static std::string ReadableMainName(const Platform::Type& type);

    // A new instance by the public parameterless constructor when it is a T; null on any
    // failure (no such constructor, the constructor failing, another type), never an error.
    template <class T>
    static std::shared_ptr<T> New(const Platform::Type& type) noexcept {
        try {
            return std::dynamic_pointer_cast<T>(type.CreateInstance());
        } catch (...) {
            return nullptr;
        }
    }

    // Two fields are equal when declared by the same type under the same name.
    class FieldInfoComparer {
    public:
        bool Equals(const Platform::FieldInfo& x, const Platform::FieldInfo& y) const noexcept;
        std::size_t GetHashCode(const Platform::FieldInfo& field) const noexcept;
    };

private:
    template <class T>
    static std::shared_ptr<const T> Accepted(const Platform::Type& type, const AttributePredicate<T>& predicate) {
        const auto attributes = Detail::ReadTypeAttributes(type);
        if (!attributes) return nullptr;
        auto attribute = Detail::FirstOfKind<T>(*attributes);
        if (!attribute || (predicate && !predicate(*attribute))) return nullptr;
        return attribute;
    }

    template <class T>
    static bool Accepts(const Platform::Type& type, const AttributePredicate<T>& predicate) {
        return Accepted(type, predicate) != nullptr;
    }

    template <class M, class T, class F>
    static Platform::Sequence<MemberWithAttribute<M, T>> WithAttribute(F members) {
        using Result = MemberWithAttribute<M, T>;
        return Platform::Sequence<Result>([members]() -> Platform::Generator<Result> {
            for (const M* member : members())
                if (auto attribute = member->template GetAttribute<T>()) co_yield Result(member, std::move(attribute));
        });
    }
};

}  // namespace Kestrel
