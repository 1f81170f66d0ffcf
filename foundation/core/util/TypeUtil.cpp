/*
 * Lists modules and types and walks a type's ancestors, fields and properties through the
 * platform's reflection data. The type and member walks are generators that yield pointers to
 * descriptors they do not own. The default module list leaves out the platform's own modules by
 * name prefix, and the search for real types draws on that list. The field and property walks
 * share one template, which takes its levels from the base-type walk and so inherits its order and
 * its stop below the root.
 */
#include "foundation/core/util/TypeUtil.h"

#include <array>
#include <cstdio>
#include <functional>

#include "foundation/core/services/LogUtil.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel {

namespace {

using Platform::Type;

// The name prefixes of the platform's own modules (see the header).
const std::array<std::string_view, 9>& PlatformModulePrefixes() {
    // Matched with starts_with, so an entry also covers longer names: "System" excludes
    // "System.Text" and equally "SystemTools". Adding a prefix here removes the matching modules
    // from GetAllRealTypes as well. The array size must follow the number of entries.
    static const std::array<std::string_view, 9> prefixes = {
        "Platform.Engine", "Platform.Runtime",      "System",               "std",    "__gnu_cxx",
        "__cxxabiv1",      "Platform.EditorBridge", "Platform.StyleSheets", "testing",
    };
    return prefixes;
}

bool IsPlatformModule(const Platform::Module& module) {
    for (std::string_view prefix : PlatformModulePrefixes())
        if (module.FullName().starts_with(prefix)) return true;
    return false;
}

// Null is not the root, so loops that climb the base types must test for null separately.
bool IsRoot(const Type* type) noexcept { return type != nullptr && *type == Platform::TypeOf<Platform::Object>(); }

// The levels of the fields and properties walks: type and its bases below the root, up to but
// without stopAncestor.
template <class Info, class Pick>
Platform::Sequence<const Info*> MembersIncludingBaseClasses(const Type& type, const Type* stopAncestor,
                                                            Platform::BindingFlags options, Pick pick) {
    // Captures stopAncestor as a bare pointer, so the type behind it must outlive the sequence.
    return Platform::Sequence<const Info*>([levels = TypeUtil::GetAllBaseTypes(type, true), stopAncestor, options,
                                            pick]() -> Platform::Generator<const Info*> {
        for (const Type* level : levels) {
            // The break comes before the level's members are read, so stopAncestor adds none and
            // neither do the levels above it. When type is itself stopAncestor the result is
            // empty; when stopAncestor is not among the levels, the walk runs on to the root.
            if (stopAncestor != nullptr && *level == *stopAncestor) break;
            for (const Info* member : pick(*level, options)) co_yield member;
        }
    });
}

// Cuts a generic name at its backtick, "Pair`2" to "Pair"; a name without one comes back whole.
// The view points into name, so callers copy it into a string before the name can go away.
std::string_view UpToArity(const std::string& name) {
    return std::string_view(name).substr(0, name.find('`'));
}

}  // namespace

// An empty optional means the attributes could not be read, which differs from a type that has
// none. Only platform exceptions are turned into it; others pass through to the caller.
std::optional<std::vector<std::shared_ptr<const Platform::Attribute>>> Detail::ReadTypeAttributes(const Type& type) {
    try {
        return type.GetAttributes(true);
    } catch (const Platform::Exception& error) {
        const std::string trace = LogUtil::ToFullStackTrace(&error, 50) + "\n";
        std::fwrite(trace.data(), 1, trace.size(), stdout);
        return std::nullopt;
    }
}

std::vector<const Platform::Module*> TypeUtil::ListAssemblies(const ModuleFilter& filter) {
    // Checked up front, so an empty filter throws even when there is no module to test.
    Platform::ThrowIfNull(filter, "filter");
    std::vector<const Platform::Module*> kept;
    for (const Platform::Module* module : Platform::Modules())
        if (filter(*module)) kept.push_back(module);
    return kept;
}

std::vector<const Platform::Module*> TypeUtil::ListAssemblies() {
    return ListAssemblies([](const Platform::Module& module) { return !IsPlatformModule(module); });
}

Platform::Sequence<const Type*> TypeUtil::GetAllRealTypes(TypePredicate predicate) {
    // Stands outside the generator so that an empty predicate throws at the call itself and not
    // later, during iteration.
    Platform::ThrowIfNull(predicate, "predicate");
    return Platform::Sequence<const Type*>([predicate = std::move(predicate)]() -> Platform::Generator<const Type*> {
        for (const Platform::Module* module : ListAssemblies())
            for (const Type* type : module->Types())
                if (!type->IsAbstract() && predicate(*type)) co_yield type;
    });
}

// Goes from the derived type upwards and leaves out the root. The generator keeps the address of
// type, which must therefore outlive the sequence.
Platform::Sequence<const Type*> TypeUtil::GetAllBaseTypes(const Type& type, bool includingCurrent) {
    return Platform::Sequence<const Type*>([start = &type, includingCurrent]() -> Platform::Generator<const Type*> {
        // A type directly below the root yields itself, whatever includingCurrent says.
        if (IsRoot(start->BaseType())) {
            co_yield start;
            co_return;
        }
        for (const Type* current = includingCurrent ? start : start->BaseType(); current != nullptr && !IsRoot(current);
             current = current->BaseType())
            co_yield current;
    });
}

// Unlike GetAllBaseTypes, this leaves out type itself and includes the root, after the interfaces.
// A null type gives an empty sequence.
Platform::Sequence<const Type*> TypeUtil::GetBaseTypesAndInterfaces(const Type* type) {
    return Platform::Sequence<const Type*>([type]() -> Platform::Generator<const Type*> {
        if (type == nullptr) co_return;
        for (const Type* interface : type->GetInterfaces()) co_yield interface;
        for (const Type* base = type->BaseType(); base != nullptr; base = base->BaseType()) co_yield base;
    });
}

Platform::Sequence<const Platform::FieldInfo*> TypeUtil::GetFieldsIncludingBaseClasses(const Type& type,
                                                                                       const Type* stopAncestor,
                                                                                       Platform::BindingFlags options) {
    return MembersIncludingBaseClasses<Platform::FieldInfo>(
        type, stopAncestor, options, [](const Type& level, Platform::BindingFlags flags) { return level.GetFields(flags); });
}

Platform::Sequence<const Platform::PropertyInfo*> TypeUtil::GetPropertiesIncludingBaseClasses(
    const Type& type, const Type* stopAncestor, Platform::BindingFlags options) {
    return MembersIncludingBaseClasses<Platform::PropertyInfo>(
        type, stopAncestor, options,
        [](const Type& level, Platform::BindingFlags flags) { return level.GetProperties(flags); });
}

const Type* TypeUtil::GetFieldOrPropertyType(const Type& type, std::string_view name) {
    constexpr auto flags = Platform::BindingFlags::Instance | Platform::BindingFlags::Public | Platform::BindingFlags::NonPublic;
    // A field wins over a property of the same name. The flags ask for instance members only,
    // public or not.
    if (const auto* field = type.GetField(name, flags)) return &field->FieldType();
    if (const auto* property = type.GetProperty(name, flags)) return &property->PropertyType();
    return nullptr;
}

// Builds the name recursively, so generic arguments are spelled out too: a "Pair`2" of Int32 and a
// "List`1" of String becomes "Pair<Int32,List<String>>", with no blank after the comma.
std::string TypeUtil::ReadableName(const Type& type) {
    if (!type.IsGenericType()) return type.Name();
    std::string name(UpToArity(type.Name()));
    name += '<';
    bool first = true;
    for (const Type* argument : type.GenericArguments()) {
        if (!first) name += ',';
        first = false;
        name += ReadableName(*argument);
    }
    name += '>';
    return name;
}

std::string TypeUtil::ReadableMainName(const Type& type) {
    return type.IsGenericType() ? std::string(UpToArity(type.Name())) : type.Name();
}

// A field is identified by its declaring type and name, so same-named fields declared by a base
// and a derived class stay distinct.
bool TypeUtil::FieldInfoComparer::Equals(const Platform::FieldInfo& x, const Platform::FieldInfo& y) const noexcept {
    return x.DeclaringType() == y.DeclaringType() && x.Name() == y.Name();
}

std::size_t TypeUtil::FieldInfoComparer::GetHashCode(const Platform::FieldInfo& field) const noexcept {
    // Uses the same two parts as Equals, since equal fields must hash alike. The declaring type
    // enters by address, which relies on equal types sharing one descriptor object.
    return std::hash<std::string>{}(field.Name()) ^ std::hash<const Type*>{}(&field.DeclaringType());
}

}  // namespace Kestrel
