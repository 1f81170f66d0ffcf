/*
 * Keeps the runtime's reflection data: type descriptions become Type objects owned by one
 * process-wide registry, and lookups, member access and reference rewriting work from them.
 * RegisterType must come first, since RegisterModule only groups existing Types and makes them
 * findable by name. A Type's constructor settles names, the flattened interface list and member
 * back pointers, while generic arguments and reference questions are answered on first use and
 * cached. Callers hold plain pointers to Types, members and modules, so the containers here are
 * chosen and filled to keep those addresses fixed.
 */
#include "platform/runtime/TypeRegistry.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "platform/runtime/Any.h"

namespace Platform {

namespace {

// Together with std::equal_to<> this lets byName be searched with a string_view, without building
// a temporary std::string for the lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

struct Registry {
    // Types are held through unique_ptr, so a rehash moves only the pointers and a reference
    // returned by RegisterType stays valid.
    std::unordered_map<std::type_index, std::unique_ptr<Type>> types;
    // A deque keeps existing elements in place on emplace_back. A vector would move modules as it
    // grew, and the pointers in moduleList and in the types would dangle.
    std::deque<Module> modules;
    std::vector<const Module*> moduleList;
    // Full names of the module types, the first registration of a name kept (content looks
    // types up by name for every component it makes).
    std::unordered_map<std::string, const Type*, NameHash, std::equal_to<>> byName;
};

Registry& TheRegistry() {
    // Built on the first call, so code that registers types during static initialization finds it
    // ready whatever the order of translation units.
    static Registry registry;
    return registry;
}

// "Kestrel::Services" and "Kestrel.Services" both give "Kestrel.Services".
std::string DotNamespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Spaces are dropped wherever they occur, so "A :: B" also becomes "A.B". A lone colon is
        // copied as it is.
        if (text[i] == ' ') continue;
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Keeps the order of first appearance. The search is linear.
void AddUnique(std::vector<const Type*>& list, const Type* t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}

Detail::TypeData Builtin(const std::type_info& id, TypeKind kind, const char* name, const char* ns) {
    Detail::TypeData d;
    d.index = id;
    d.kind = kind;
    d.spelled = name;
    d.nameSpace = ns;
    return d;
}

}  // namespace

// ---- Type ----------------------------------------------------------------------------------

Type::Type(Detail::TypeData data) : data_(std::move(data)) {
    // The spelling may be qualified ("Kestrel::Node"): the name is its last part and the
    // qualification is the namespace unless one was given.
    std::string_view spelled = data_.spelled;
    while (!spelled.empty() && spelled.back() == ' ') spelled.remove_suffix(1);
    // The last "::" splits the spelling: in "Kestrel::Node" cut is 7, so the name starts at 9 as
    // "Node" and the first 7 characters are the namespace.
    const auto cut = spelled.rfind("::");
    std::string_view shortName = cut == std::string_view::npos ? spelled : spelled.substr(cut + 2);
    while (!shortName.empty() && shortName.front() == ' ') shortName.remove_prefix(1);

    namespace_ = DotNamespace(data_.nameSpace);
    if (namespace_.empty() && cut != std::string_view::npos) namespace_ = DotNamespace(spelled.substr(0, cut));

    // An override is taken whole. Otherwise the argument count is appended after a backtick, so
    // "Map" with two generic arguments is named "Map`2". Only the count is needed, so the
    // arguments are not resolved yet.
    if (!data_.nameOverride.empty()) {
        name_ = data_.nameOverride;
    } else {
        name_ = shortName;
        if (!data_.genericArguments.empty()) name_ += '`' + std::to_string(data_.genericArguments.size());
    }
    fullName_ = namespace_.empty() ? name_ : namespace_ + "." + name_;

    // Throwing here aborts construction, and RegisterType has not yet inserted anything, so a
    // rejected description leaves no entry behind.
    if (data_.base != nullptr && !data_.base->IsClass())
        throw InvalidOperationException("Type " + fullName_ + ": base " + data_.base->FullName() + " is not a class");
    for (const Type* i : data_.interfaces) {
        if (!i->IsInterface())
            throw InvalidOperationException("Type " + fullName_ + ": " + i->FullName() + " is not an interface");
        // The list is flattened: an interface is followed by those it inherits, and the base's
        // come last. IsAssignableFrom relies on this and searches just this one list. The base and
        // the interfaces must therefore be complete before this type is built.
        AddUnique(interfaces_, i);
        for (const Type* inherited : i->GetInterfaces()) AddUnique(interfaces_, inherited);
    }
    if (data_.base != nullptr)
        for (const Type* inherited : data_.base->GetInterfaces()) AddUnique(interfaces_, inherited);

    // Members point back at this object, so a Type has to stay at the address where it was
    // constructed.
    for (auto& f : data_.fields) f.declaringType_ = this;
    for (auto& p : data_.properties) p.declaringType_ = this;
    for (auto& m : data_.methods) m.declaringType_ = this;
}

const std::vector<const Type*>& Type::GenericArguments() const {
    // Resolving waits until someone asks, because fn() may lead to other types, even one that is
    // still being described. If fn() throws, the flag stays false and the clear lets the next call
    // start from an empty list.
    if (!genericResolved_) {
        genericArguments_.clear();
        for (Detail::TypeFn fn : data_.genericArguments) genericArguments_.push_back(&fn());
        genericResolved_ = true;
    }
    return genericArguments_;
}

bool Type::IsAssignableFrom(const Type& other) const noexcept {
    if (&other == this) return true;
    // Object accepts any type, including structs and interfaces that have no base chain leading to
    // it.
    if (BaseType() == nullptr && IsClass() && data_.index == typeid(Object)) return true;
    if (IsInterface()) {
        const auto& list = other.interfaces_;
        return std::find(list.begin(), list.end(), this) != list.end();
    }
    return other.IsSubclassOf(*this);
}

// Strict: the walk starts at the base, so a type is not a subclass of itself.
bool Type::IsSubclassOf(const Type& other) const noexcept {
    for (const Type* t = BaseType(); t != nullptr; t = t->BaseType())
        if (t == &other) return true;
    return false;
}

bool Type::IsInstanceOfType(const Object* obj) const {
    return obj != nullptr && IsAssignableFrom(obj->GetType());
}

std::vector<std::shared_ptr<const Attribute>> Type::GetAttributes(bool inherit) const {
    std::vector<std::shared_ptr<const Attribute>> out;
    // Own attributes come before those of the base. Without inherit the loop ends after the first
    // type. Interfaces are not visited.
    for (const Type* t = this; t != nullptr; t = inherit ? t->BaseType() : nullptr)
        out.insert(out.end(), t->data_.attributes.begin(), t->data_.attributes.end());
    return out;
}

// The nearest declaration wins, so a derived field hides a base field of the same name. Access and
// static are ignored here, unlike in the overload that takes flags.
const FieldInfo* Type::GetField(std::string_view name) const noexcept {
    for (const Type* t = this; t != nullptr; t = t->BaseType())
        for (const auto& f : t->data_.fields)
            if (f.Name() == name) return &f;
    return nullptr;
}

const PropertyInfo* Type::GetProperty(std::string_view name) const noexcept {
    for (const Type* t = this; t != nullptr; t = t->BaseType())
        for (const auto& p : t->data_.properties)
            if (p.Name() == name) return &p;
    return nullptr;
}

namespace {

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) noexcept {
    if (!ignoreCase) return a == b;
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only and does not depend on the locale; other bytes must match
        // exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Whether flags select member m found on a type inherited (true) or declared (false).
bool Selects(const MemberInfo& m, BindingFlags flags, bool inherited) noexcept {
    // Flags must name a side of both pairs: Static or Instance, and Public or NonPublic. With
    // Public alone nothing is selected, since neither Static nor Instance is set.
    if (!HasFlag(flags, m.IsStatic() ? BindingFlags::Static : BindingFlags::Instance)) return false;
    if (!HasFlag(flags, m.IsPublic() ? BindingFlags::Public : BindingFlags::NonPublic)) return false;
    if (!inherited) return true;
    // An inherited private member is left out even when NonPublic is asked for. Inherited statics
    // need FlattenHierarchy as well.
    if (m.Access() == MemberAccess::Private) return false;
    return !m.IsStatic() || HasFlag(flags, BindingFlags::FlattenHierarchy);
}

// Visits the members that flags select from the lists that pick(type) gives, level by level,
// until visit returns true.
template <class Info, class Pick, class Visit>
void Collect(const Type& type, BindingFlags flags, Pick pick, Visit visit) {
    for (const Type* t = &type; t != nullptr; t = t->BaseType()) {
        for (const Info& m : pick(*t))
            if (Selects(m, flags, t != &type) && visit(m)) return;
        // Tested after the first level, so the type's own members are still visited under
        // DeclaredOnly.
        if (HasFlag(flags, BindingFlags::DeclaredOnly)) break;
    }
}

template <class Info, class Pick>
std::vector<const Info*> CollectAll(const Type& type, BindingFlags flags, Pick pick) {
    std::vector<const Info*> out;
    // The visitor returns false throughout, so the walk reaches the end of the chain. A base
    // member hidden by a derived one of the same name is still listed, after it.
    Collect<Info>(type, flags, pick, [&](const Info& m) {
        out.push_back(&m);
        return false;
    });
    return out;
}

// Stops at the match: the serializer looks a member up for every value it reads.
template <class Info, class Pick>
const Info* CollectFirst(const Type& type, std::string_view name, BindingFlags flags, Pick pick) {
    const bool ignoreCase = HasFlag(flags, BindingFlags::IgnoreCase);
    const Info* found = nullptr;
    Collect<Info>(type, flags, pick, [&](const Info& m) {
        if (SameName(m.Name(), name, ignoreCase)) found = &m;
        return found != nullptr;
    });
    return found;
}

// The spelled-out reference return type matters: a deduced one would copy the vector, and the
// member pointers collected from it would dangle.
const auto kFields = [](const Type& t) -> const std::vector<FieldInfo>& { return t.DeclaredFields(); };
const auto kProperties = [](const Type& t) -> const std::vector<PropertyInfo>& { return t.DeclaredProperties(); };
const auto kMethods = [](const Type& t) -> const std::vector<MethodInfo>& { return t.DeclaredMethods(); };

}  // namespace

std::vector<const FieldInfo*> Type::GetFields(BindingFlags flags) const {
    return CollectAll<FieldInfo>(*this, flags, kFields);
}

std::vector<const PropertyInfo*> Type::GetProperties(BindingFlags flags) const {
    return CollectAll<PropertyInfo>(*this, flags, kProperties);
}

std::vector<const MethodInfo*> Type::GetMethods(BindingFlags flags) const {
    return CollectAll<MethodInfo>(*this, flags, kMethods);
}

std::vector<const MemberInfo*> Type::GetMembers(BindingFlags flags) const {
    std::vector<const MemberInfo*> out;
    const auto add = [&](const MemberInfo& m) { out.push_back(&m); };
    // Walks the levels itself to keep fields, properties and methods of one type together before
    // moving to its base. Three Collect calls would group the result by kind instead.
    for (const Type* t = this; t != nullptr; t = t->BaseType()) {
        const bool inherited = t != this;
        for (const auto& m : t->DeclaredFields())
            if (Selects(m, flags, inherited)) add(m);
        for (const auto& m : t->DeclaredProperties())
            if (Selects(m, flags, inherited)) add(m);
        for (const auto& m : t->DeclaredMethods())
            if (Selects(m, flags, inherited)) add(m);
        if (HasFlag(flags, BindingFlags::DeclaredOnly)) break;
    }
    return out;
}

// Returns the matches of any kind, so overloaded methods and hidden base members can give several
// entries.
std::vector<const MemberInfo*> Type::GetMember(std::string_view name, BindingFlags flags) const {
    const bool ignoreCase = HasFlag(flags, BindingFlags::IgnoreCase);
    std::vector<const MemberInfo*> out;
    for (const MemberInfo* m : GetMembers(flags))
        if (SameName(m->Name(), name, ignoreCase)) out.push_back(m);
    return out;
}

const FieldInfo* Type::GetField(std::string_view name, BindingFlags flags) const {
    return CollectFirst<FieldInfo>(*this, name, flags, kFields);
}

const PropertyInfo* Type::GetProperty(std::string_view name, BindingFlags flags) const {
    return CollectFirst<PropertyInfo>(*this, name, flags, kProperties);
}

std::shared_ptr<Object> Type::CreateInstance() const {
    // A type registered without a factory gives null rather than an exception, so callers must
    // check the result.
    return data_.factory ? data_.factory() : nullptr;
}

const Type& Type::GetEnumUnderlyingType() const {
    if (!IsEnum()) throw InvalidOperationException("Type " + fullName_ + " is not an enum");
    return data_.enumData.underlying();
}

// Makes no range check of its own; EnumValue is the variant that reports a value outside the
// range.
Any Type::BoxEnum(std::int64_t value) const {
    if (!IsEnum()) throw InvalidOperationException("Type " + fullName_ + " is not an enum");
    return data_.enumData.box(value);
}

// The element type is the list's first generic argument, so a list description must supply at
// least one.
const Type* Type::GetElementType() const { return IsList() ? GenericArguments().front() : nullptr; }

Any Type::DefaultValue() const { return data_.ops.makeDefault ? data_.ops.makeDefault() : Any(); }

Any Type::EnumValue(std::int64_t value) const {
    if (data_.ops.makeEnum == nullptr) throw InvalidOperationException(fullName_ + " is not an enum");
    Any out;
    // makeEnum signals an unrepresentable value by returning false, which becomes the exception
    // here; out is returned only on success.
    if (!data_.ops.makeEnum(value, out))
        throw ArgumentOutOfRangeException(std::to_string(value) + " lies outside the range of " + fullName_);
    return out;
}

Any Type::MakeList(std::span<const Any> items) const {
    if (data_.ops.makeList == nullptr) throw InvalidOperationException(fullName_ + " is not a list");
    return data_.ops.makeList(items);
}

Any Type::MakeReference(Object* target) const {
    if (data_.ops.makeReference == nullptr) throw InvalidOperationException(fullName_ + " is not a reference");
    return data_.ops.makeReference(target);
}

Object* Type::ReferenceTarget(const Any& value) const {
    if (data_.ops.referenceTarget == nullptr) throw InvalidOperationException(fullName_ + " is not a reference");
    return data_.ops.referenceTarget(value);
}

std::vector<Any> Type::ListItems(const Any& value) const {
    if (data_.ops.listItems == nullptr) throw InvalidOperationException(fullName_ + " is not a list");
    return data_.ops.listItems(value);
}

bool Type::HoldsReferences() const {
    // The answer is computed once and kept in a three-state field, so "none" can be told apart
    // from "not asked yet".
    if (references_ == ReferenceState::Unknown) {
        // Whether a reference type is reached through list items and record fields; a record may
        // reach itself (through a list of itself), so only this type's answer is kept.
        std::vector<const Type*> seen{this}, pending{this};
        bool holds = false;
        while (!holds && !pending.empty()) {
            const Type& t = *pending.back();
            pending.pop_back();
            // A type already known to reach no reference adds nothing, so its fields need not be
            // walked again.
            if (t.references_ == ReferenceState::None) continue;
            holds = t.references_ == ReferenceState::Some || t.IsReference();
            const auto reach = [&](const Type& next) {
                // Stops cycles. For a record S with an Int32 and a list of S, S queues both; the
                // list leads back to S, which is already seen, and Int32 leads nowhere. The queue
                // empties and the answer is None.
                if (std::find(seen.begin(), seen.end(), &next) != seen.end()) return;
                seen.push_back(&next);
                pending.push_back(&next);
            };
            // Only list items and instance fields of structs are followed. A class is not entered,
            // so the search covers what a value itself contains.
            if (t.IsList()) reach(*t.GenericArguments().front());
            else if (t.Kind() == TypeKind::Struct)
                for (const FieldInfo& f : t.data_.fields)
                    if (!f.IsStatic()) reach(f.ValueType());
        }
        references_ = holds ? ReferenceState::Some : ReferenceState::None;
    }
    return references_ == ReferenceState::Some;
}

// Returns whether value was replaced. Lists and records are taken apart, remapped recursively and
// rebuilt only if something inside changed.
bool Type::RemapReferences(Any& value, const std::function<Object*(Object*)>& map) const {
    if (!value.HasValue() || !HoldsReferences()) return false;
    if (IsReference()) {
        Object* target = ReferenceTarget(value);
        Object* mapped = target != nullptr ? map(target) : nullptr;
        // A null from map means "leave as it is", so this cannot clear a reference.
        if (mapped == nullptr || mapped == target) return false;
        value = MakeReference(mapped);
        return true;
    }
    if (IsList()) {
        const Type& element = *GenericArguments().front();
        std::vector<Any> items = ListItems(value);
        bool changed = false;
        // The recursive call stands before the ||, otherwise the items after the first changed one
        // would be skipped.
        for (Any& item : items) changed = element.RemapReferences(item, map) || changed;
        if (changed) value = MakeList(items);
        return changed;
    }
    bool changed = false;
    // What remains is a struct, since HoldsReferences is true only for references, lists and
    // structs. Init-only fields keep their old targets.
    for (const FieldInfo& f : data_.fields) {
        if (f.IsStatic() || f.IsInitOnly() || !f.ValueType().HoldsReferences()) continue;
        Any inner = f.GetValueIn(value);
        if (!f.ValueType().RemapReferences(inner, map)) continue;
        // Each replacement builds on the record from the previous step, so changes to several
        // fields accumulate.
        value = f.WithValueIn(value, inner);
        changed = true;
    }
    return changed;
}

const std::vector<const MemberInfo*>& Type::ReferenceMembers() const {
    // A separate flag marks the search as done, because an empty list is a valid answer.
    if (!referenceMembersFound_) {
        const auto fits = [](const MemberInfo& m) {
            // Both directions are required, so that a reference can be read, remapped and written
            // back.
            return !m.IsStatic() && m.Accessor().CanRead() && m.Accessor().CanWrite() && m.ValueType().HoldsReferences();
        };
        for (const Type* t = this; t != nullptr; t = t->BaseType()) {
            for (const FieldInfo& f : t->data_.fields)
                if (fits(f)) referenceMembers_.push_back(&f);
            for (const PropertyInfo& p : t->data_.properties)
                if (fits(p)) referenceMembers_.push_back(&p);
        }
        referenceMembersFound_ = true;
    }
    return referenceMembers_;
}

// Searches in three passes over the whole chain: fields by current name, properties by current
// name, then former names. A base field thus wins over a derived property of the same name.
const MemberInfo* Type::FindDataMember(std::string_view name) const noexcept {
    const auto named = [](const MemberInfo& m, std::string_view n) { return !m.IsStatic() && m.Name() == n; };
    for (const Type* t = this; t != nullptr; t = t->BaseType())
        for (const auto& f : t->data_.fields)
            if (named(f, name)) return &f;
    for (const Type* t = this; t != nullptr; t = t->BaseType())
        for (const auto& p : t->data_.properties)
            if (named(p, name)) return &p;
    // Comes last so that a current name beats an old one: if a derived field was formerly "speed"
    // and the base has a property "speed", the base property is found.
    const auto formerly = [name](const MemberInfo& m) {
        const auto& former = m.FormerNames();
        return !m.IsStatic() && std::find(former.begin(), former.end(), name) != former.end();
    };
    for (const Type* t = this; t != nullptr; t = t->BaseType()) {
        for (const auto& f : t->data_.fields)
            if (formerly(f)) return &f;
        for (const auto& p : t->data_.properties)
            if (formerly(p)) return &p;
    }
    return nullptr;
}

// ---- Members -------------------------------------------------------------------------------

void MemberInfo::CheckTarget(const Object* target) const {
    // Static members accept any target, null included. For the others an object of a derived type
    // passes too.
    if (data_.isStatic) return;
    if (target == nullptr) throw ArgumentNullException("target", "Non-static member '" + data_.name + "' requires a target.");
    if (!declaringType_->IsInstanceOfType(target))
        throw ArgumentException("Member '" + data_.name + "' defined on type '" + declaringType_->FullName() +
                                "' is not a member of the target object which is of type '" +
                                target->GetType().FullName() + "'.");
}

const Detail::MemberAccessor& MemberInfo::ValueAccessor() const {
    if (!data_.accessor) throw NotSupportedException("Member '" + data_.name + "' is a method.");
    return *data_.accessor;
}

Any MemberInfo::GetValue(const Object* target) const {
    // Methods have no accessor, so they are refused before the target is looked at. A wrong target
    // is in turn reported before a missing getter.
    const auto& accessor = ValueAccessor();
    CheckTarget(target);
    if (!accessor.CanRead()) throw NotSupportedException("Member '" + data_.name + "' cannot be read.");
    return accessor.Get(target);
}

void MemberInfo::SetValue(Object* target, const Any& value) const {
    const auto& accessor = ValueAccessor();
    CheckTarget(target);
    if (!accessor.CanWrite()) throw NotSupportedException("Member '" + data_.name + "' cannot be written.");
    accessor.Set(target, value);
}

void MemberInfo::ReadFrom(Object* target, MemberReader& reader) const {
    const auto& accessor = ValueAccessor();
    CheckTarget(target);
    // Reading from the reader assigns the member, so it is writability that is required, not
    // readability.
    if (!accessor.CanWrite()) throw NotSupportedException("Member '" + data_.name + "' cannot be written.");
    accessor.Read(target, reader);
}

Any MemberInfo::GetValueIn(const Any& record) const { return ValueAccessor().GetIn(record); }

// The record comes in as const and the changed one is the return value; the caller must store it,
// as RemapReferences does.
Any MemberInfo::WithValueIn(const Any& record, const Any& value) const {
    const auto& accessor = ValueAccessor();
    if (!accessor.CanWrite()) throw NotSupportedException("Member '" + data_.name + "' cannot be written.");
    return accessor.SetIn(record, value);
}

// The default for accessors that do not work on a record held in an Any.
Any Detail::MemberAccessor::GetIn(const Any&) const {
    throw NotSupportedException("Only fields of value types are read inside a record.");
}
Any Detail::MemberAccessor::SetIn(const Any&, const Any&) const {
    throw NotSupportedException("Only fields of value types are set inside a record.");
}

Any MethodInfo::Invoke(Object* target, std::span<const Any> arguments) const {
    // Only the target is checked here; the arguments go to the invoker as they are.
    CheckTarget(target);
    return Invoker().Invoke(target, arguments);
}

bool PropertyInfo::CanRead() const { return Accessor().CanRead(); }
bool PropertyInfo::CanWrite() const { return Accessor().CanWrite(); }

// ---- Registration --------------------------------------------------------------------------

const Type& Detail::RegisterType(TypeData data) {
    auto& types = TheRegistry().types;
    // Copied out first, because data is moved into the new Type before the index is used as the
    // key.
    const std::type_index index = data.index;
    // Registering the same C++ type again returns the existing Type and drops the new description,
    // so the first one stands.
    if (auto it = types.find(index); it != types.end()) return *it->second;
    auto type = std::unique_ptr<Type>(new Type(std::move(data)));
    return *types.emplace(index, std::move(type)).first->second;
}

void Detail::SetTypeModule(const Type& type, const Module* module) noexcept { type.module_ = module; }

const Module& RegisterModule(std::string name, const std::vector<const Type*>& types) {
    auto& r = TheRegistry();
    // Checked before anything is stored, as are null types below, so a refused module leaves the
    // registry unchanged.
    if (FindModule(name) != nullptr) throw ArgumentException("Module " + name + " is already registered");
    std::vector<const Type*> unique;
    for (const Type* t : types) {
        ThrowIfNull(t, "types");
        AddUnique(unique, t);
    }
    const Module& module = r.modules.emplace_back(std::move(name), std::move(unique));
    r.moduleList.push_back(&module);
    for (const Type* t : module.Types()) {
        // The first module to list a type remains its declaring module; a later module may still
        // list it. Names follow the same rule through try_emplace.
        if (t->DeclaringModule() == nullptr) Detail::SetTypeModule(*t, &module);
        r.byName.try_emplace(t->FullName(), t);
    }
    return module;
}

const Module& RegisterModule(std::string name, std::initializer_list<std::reference_wrapper<const Type>> types) {
    std::vector<const Type*> list;
    list.reserve(types.size());
    for (const Type& t : types) list.push_back(&t);
    return RegisterModule(std::move(name), list);
}

const std::vector<const Module*>& Modules() { return TheRegistry().moduleList; }

const Module* FindModule(std::string_view name) noexcept {
    for (const Module* m : TheRegistry().moduleList)
        if (m->FullName() == name) return m;
    return nullptr;
}

void ResetModules() {
    auto& r = TheRegistry();
    // The types outlive their modules, so their links are cleared while the modules still exist.
    // Afterwards FindType by index still works, but by name it finds nothing until modules are
    // registered again.
    for (const Module& m : r.modules)
        for (const Type* t : m.Types()) Detail::SetTypeModule(*t, nullptr);
    r.moduleList.clear();
    r.modules.clear();
    r.byName.clear();
}

const Type* FindType(std::type_index index) noexcept {
    auto& types = TheRegistry().types;
    auto it = types.find(index);
    return it == types.end() ? nullptr : it->second.get();
}

// Knows only types listed in a module. One that was merely registered is found by its type_index
// but not here.
const Type* FindType(std::string_view fullName) noexcept {
    const auto& byName = TheRegistry().byName;
    const auto it = byName.find(fullName);
    return it == byName.end() ? nullptr : it->second;
}

// ---- Root and built-in types ---------------------------------------------------------------

const Type& Object::GetType() const { return TypeOf<Object>(); }
std::string Object::ToString() const {
    // An undeclared class would otherwise print its declared base's name.
    const Type& type = GetType();
    return type.TypeIndex() == std::type_index(typeid(*this)) ? type.FullName() : detail::TypeName(typeid(*this));
}
// Hashes the address, so the value follows the object's identity and not its content.
std::size_t Object::GetHashCode() const { return std::hash<const void*>{}(this); }
const Type& Attribute::GetType() const { return TypeOf<Attribute>(); }

Detail::TypeData PlatformDescribeType(TypeTag<Object>) {
    Detail::TypeData d = Builtin(typeid(Object), TypeKind::Class, "Object", "System");
    d.factory = &Detail::MakeInstance<Object>;
    return d;
}
Detail::TypeData PlatformDescribeType(TypeTag<Attribute>) {
    Detail::TypeData d = Builtin(typeid(Attribute), TypeKind::Class, "Attribute", "System");
    // Asking for Object's Type here makes the base available before Attribute's own Type is
    // constructed. No factory is set, so CreateInstance gives null.
    d.base = &TypeOf<Object>();
    d.isAbstract = true;
    return d;
}

// Built-ins get a default value but no base and no factory: DefaultValue works, CreateInstance
// returns null.
#define PLATFORM_DETAIL_BUILTIN(T, Kind, Name)                                        \
    Detail::TypeData PlatformDescribeType(TypeTag<T>) {                               \
        Detail::TypeData d = Builtin(typeid(T), TypeKind::Kind, Name, "System");      \
        d.ops.makeDefault = &Detail::MakeDefault<T>;                                  \
        return d;                                                                     \
    }
// char and char16_t share the full name "System.Char" but have different type indexes. If modules
// list both, the name finds the one registered first.
PLATFORM_DETAIL_BUILTIN(bool, Struct, "Boolean")
PLATFORM_DETAIL_BUILTIN(char, Struct, "Char")
PLATFORM_DETAIL_BUILTIN(char16_t, Struct, "Char")
PLATFORM_DETAIL_BUILTIN(std::int8_t, Struct, "SByte")
PLATFORM_DETAIL_BUILTIN(std::uint8_t, Struct, "Byte")
PLATFORM_DETAIL_BUILTIN(std::int16_t, Struct, "Int16")
PLATFORM_DETAIL_BUILTIN(std::uint16_t, Struct, "UInt16")
PLATFORM_DETAIL_BUILTIN(std::int32_t, Struct, "Int32")
PLATFORM_DETAIL_BUILTIN(std::uint32_t, Struct, "UInt32")
PLATFORM_DETAIL_BUILTIN(std::int64_t, Struct, "Int64")
PLATFORM_DETAIL_BUILTIN(std::uint64_t, Struct, "UInt64")
PLATFORM_DETAIL_BUILTIN(float, Struct, "Single")
PLATFORM_DETAIL_BUILTIN(double, Struct, "Double")
PLATFORM_DETAIL_BUILTIN(std::string, Class, "String")
#undef PLATFORM_DETAIL_BUILTIN

}  // namespace Platform
