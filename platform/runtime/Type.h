#pragma once
// Run-time type information of our own: names as the original runtime printed them, base
// types, interfaces, kind flags, generic arguments, attributes, fields, properties and a
// factory for the public parameterless constructor.
//
// Declaring a type (the macro also static_asserts that every named base really is a base):
//
//   class ServiceBase : public DisposableBase, public virtual IService {
//       PLATFORM_CLASS(ServiceBase, "Kestrel.Services", PLATFORM_BASE(DisposableBase),
//                      PLATFORM_INTERFACES(IService))
//       ...
//   };
//   class IService : public virtual IDisposable {                 // an interface
//       PLATFORM_INTERFACE(IService, "Kestrel.Services", PLATFORM_INTERFACES(IDisposable))
//   };
//   template <class T> class Pool : public Object {               // a generic type: "Pool`1"
//       PLATFORM_CLASS(Pool, "Kestrel", PLATFORM_GENERIC_ARGS(T))
//   };
//   struct Range { PLATFORM_STRUCT(Range, "Kestrel") float Min, Max; };   // value type
//   PLATFORM_ENUM(Side, "Kestrel", None, Top, Right, Bottom, Left)       // next to the enum
//   PLATFORM_FLAGS_ENUM(SideFlags, "Kestrel", None, Top, Right, Bottom, Left, All)
//
// PLATFORM_CLASS is for classes derived from Platform::Object; it overrides GetType() and
// leaves the body's access at private (as a class body starts). A class without a
// declaration inherits GetType() and so reports its nearest declared base; TypeOf<T>() of an
// undeclared T does not compile. The base class is the nearest declared class among the C++
// bases; PLATFORM_BASE is needed only when there are several, and when given must be that one.
// PLATFORM_STRUCT and PLATFORM_INTERFACE change no access. Types that cannot be edited are
// declared next to them (in their namespace) with PLATFORM_EXTERNAL_TYPE.
//
// Interface order of GetInterfaces(): the type's own declared interfaces in declaration order,
// each followed by the interfaces it extends (depth first), then the interfaces of the base
// class in its own order; a type reached twice is listed at its first place only.
//
// Fields, properties and methods are declared with the options of Members.h (PLATFORM_FIELD,
// PLATFORM_METHOD, ...) and looked up by name or by BindingFlags.
//
// Values made at run time: code that knows a type only by its Type (the content loader, the
// serializers) makes its values through it: DefaultValue() of value types, lists and references,
// EnumValue, MakeList of a std::vector<T>, MakeReference of a Platform::Ref<T>, and a record's
// fields through MemberInfo::GetValueIn / WithValueIn. The references a value holds (itself, in
// list items or record fields) are found and repointed with RemapReferences; ReferenceMembers
// lists the data members whose values may hold one (what Instantiate repoints in each copy).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"

namespace Platform {

class Attribute;
class FieldInfo;
class MethodInfo;
class Module;
class PropertyInfo;
class Type;

template <class T>
struct TypeTag {
    using type = T;
};

enum class TypeKind : std::uint8_t { Class, Interface, Struct, Enum };

enum class MemberAccess : std::uint8_t { Public, Protected, Private };

enum class MemberTypes : std::uint8_t { Field = 4, Method = 8, Property = 16 };

// Which members a lookup selects, with the original's values. A lookup needs Instance and/or
// Static and Public and/or NonPublic. Members of base classes are included unless DeclaredOnly:
// their public and protected instance members, and their public and protected static members
// only with FlattenHierarchy; private members of bases never. IgnoreCase matches names
// without regard to ASCII letter case.
enum class BindingFlags : std::uint32_t {
    Default = 0,
    IgnoreCase = 1,
    DeclaredOnly = 2,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
    FlattenHierarchy = 64,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) noexcept {
    return static_cast<BindingFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr BindingFlags operator&(BindingFlags a, BindingFlags b) noexcept {
    return static_cast<BindingFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) noexcept { return (flags & flag) == flag; }

// What the named serializer hands to a member's read hook: it reads one value of the asked
// type from its input. The serializer implements it; the hook picks the overload by the
// member's type and falls back to ReadValue for any other type.
class MemberReader {
public:
    virtual ~MemberReader() = default;
    virtual void Read(bool& value) = 0;
    virtual void Read(std::int32_t& value) = 0;
    virtual void Read(std::int64_t& value) = 0;
    virtual void Read(float& value) = 0;
    virtual void Read(double& value) = 0;
    virtual void Read(std::string& value) = 0;
    // Any other type (enums, records, arrays): the value boxed, of exactly that type.
    virtual Any ReadValue(const Type& type) = 0;
};

namespace Detail {

// Type-erased access to one field or property; Members.h implements it per member.
class MemberAccessor {
public:
    virtual ~MemberAccessor() = default;
    virtual const Type& ValueType() const = 0;
    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    // target is null for static members; otherwise an object of the declaring type.
    virtual Any Get(const Object* target) const = 0;
    virtual void Set(Object* target, const Any& value) const = 0;
    virtual void Read(Object* target, MemberReader& reader) const = 0;
    // Fields of value types: the member inside a boxed record, and a new box of the record with
    // the member set. Other members throw NotSupportedException.
    virtual Any GetIn(const Any& record) const;
    virtual Any SetIn(const Any& record, const Any& value) const;
};

// Type-erased call of one method; Members.h implements it per method.
class MethodInvoker {
public:
    virtual ~MethodInvoker() = default;
    // Null for a method returning nothing.
    virtual const Type* ReturnType() const = 0;
    virtual std::vector<const Type*> ParameterTypes() const = 0;
    // target is null for static methods; arguments hold exactly the parameter types.
    virtual Any Invoke(Object* target, std::span<const Any> arguments) const = 0;
};

struct MemberData {
    std::string name;
    MemberTypes kind = MemberTypes::Field;
    MemberAccess access = MemberAccess::Public;
    bool isStatic = false;
    std::vector<std::shared_ptr<const Attribute>> attributes;
    std::vector<std::string> formerNames;             // PLATFORM_FORMER_NAMES
    std::shared_ptr<const MemberAccessor> accessor;  // fields and properties
    std::shared_ptr<const MethodInvoker> invoker;    // methods
};

}  // namespace Detail

// A field, a property or a method: its name, access, declaring type and attributes.
class MemberInfo {
public:
    const std::string& Name() const noexcept { return data_.name; }
    MemberTypes MemberType() const noexcept { return data_.kind; }
    MemberAccess Access() const noexcept { return data_.access; }
    bool IsPublic() const noexcept { return data_.access == MemberAccess::Public; }
    bool IsStatic() const noexcept { return data_.isStatic; }
    const Type& DeclaringType() const noexcept { return *declaringType_; }

    const std::vector<std::shared_ptr<const Attribute>>& Attributes() const noexcept { return data_.attributes; }
    // The first attribute of kind A, or null.
    template <class A>
    std::shared_ptr<const A> GetAttribute() const;

    // The member's value of target (null for a static member), boxed. ArgumentNullException
    // for a missing target of an instance member, ArgumentException for a target that is not
    // of the declaring type, NotSupportedException for a write-only property or a method.
    Any GetValue(const Object* target) const;
    // Sets the member from a box holding exactly the member's type (InvalidCastException
    // otherwise); NotSupportedException for a read-only property or a method.
    void SetValue(Object* target, const Any& value) const;
    // Reads a value of the member's type from reader and stores it in target.
    void ReadFrom(Object* target, MemberReader& reader) const;

    // Fields of value types (PLATFORM_STRUCT): the member's value inside record (a box of the
    // declaring type), and a copy of record with the member set to value (a box of exactly the
    // member's type). InvalidCastException for a box of another type, NotSupportedException for
    // members of classes.
    Any GetValueIn(const Any& record) const;
    Any WithValueIn(const Any& record, const Any& value) const;

    // The names stored data may still use for this member (PLATFORM_FORMER_NAMES).
    const std::vector<std::string>& FormerNames() const noexcept { return data_.formerNames; }

    // A field's or property's type; NotSupportedException for a method.
    const Type& ValueType() const { return ValueAccessor().ValueType(); }

protected:
    explicit MemberInfo(Detail::MemberData data) : data_(std::move(data)) {}
    const Detail::MemberAccessor& Accessor() const noexcept { return *data_.accessor; }
    const Detail::MethodInvoker& Invoker() const noexcept { return *data_.invoker; }
    void CheckTarget(const Object* target) const;

private:
    friend class Type;
    // The field or property accessor; NotSupportedException for a method.
    const Detail::MemberAccessor& ValueAccessor() const;

    Detail::MemberData data_;
    const Type* declaringType_ = nullptr;
};

class FieldInfo : public MemberInfo {
public:
    explicit FieldInfo(Detail::MemberData data) : MemberInfo(std::move(data)) {}
    const Type& FieldType() const { return ValueType(); }
    // A const field, which can be read only.
    bool IsInitOnly() const { return !Accessor().CanWrite(); }
};

class PropertyInfo : public MemberInfo {
public:
    explicit PropertyInfo(Detail::MemberData data) : MemberInfo(std::move(data)) {}
    const Type& PropertyType() const { return ValueType(); }
    bool CanRead() const;
    bool CanWrite() const;
};

class MethodInfo : public MemberInfo {
public:
    explicit MethodInfo(Detail::MemberData data) : MemberInfo(std::move(data)) {}
    // Null for a method returning nothing.
    const Type* ReturnType() const { return Invoker().ReturnType(); }
    std::vector<const Type*> ParameterTypes() const { return Invoker().ParameterTypes(); }
    // Calls the method on target (null for a static method) with arguments boxed as exactly the
    // parameter types; the result boxed, empty for a method returning nothing. The target
    // errors of GetValue, ArgumentException for a wrong argument count, InvalidCastException
    // for an argument of another type; the method's own errors pass.
    Any Invoke(Object* target, std::span<const Any> arguments) const;
};

namespace Detail {

using TypeFn = const Type& (*)();

struct EnumData {
    bool flags = false;
    std::vector<std::string> names;
    std::vector<std::int64_t> values;
    TypeFn underlying = nullptr;
    Any (*box)(std::int64_t) = nullptr;  // the number as exactly this enum
};

// How values of a type are made by code that knows only its Type; null where it does not apply.
struct ValueOps {
    Any (*makeDefault)() = nullptr;  // value types, lists, references
    // Enums: false when value lies outside the underlying type.
    bool (*makeEnum)(std::int64_t value, Any& out) = nullptr;
    // std::vector<T>: each item a box of exactly T.
    Any (*makeList)(std::span<const Any> items) = nullptr;
    // Platform::Ref<T>: null gives an empty reference; InvalidCastException when not a T.
    Any (*makeReference)(Object* target) = nullptr;
    // Platform::Ref<T>: the object a boxed reference points at; null when empty or destroyed.
    Object* (*referenceTarget)(const Any& reference) = nullptr;
    // std::vector<T>: the items of a boxed list, each boxed as exactly T.
    std::vector<Any> (*listItems)(const Any& list) = nullptr;
};

// Everything a declaration says about a type; RegisterType turns it into the Type.
struct TypeData {
    std::type_index index = typeid(void);
    TypeKind kind = TypeKind::Class;
    std::string spelled;       // the C++ spelling given to the macro, e.g. "Pool" or "Kestrel::Node"
    std::string nameSpace;     // "Kestrel.Services" or "Kestrel::Services"
    std::string nameOverride;  // PLATFORM_NAME
    bool isAbstract = false;
    const Type* base = nullptr;
    std::vector<const Type*> interfaces;
    std::vector<TypeFn> genericArguments;  // resolved on first use: a generic argument may name the type itself
    std::vector<std::shared_ptr<const Attribute>> attributes;
    std::vector<FieldInfo> fields;
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    std::shared_ptr<Object> (*factory)() = nullptr;
    EnumData enumData;
    ValueOps ops;
};

const Type& RegisterType(TypeData data);
void SetTypeModule(const Type& type, const Module* module) noexcept;

}  // namespace Detail

class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    // "ServiceBase", "Pool`1".
    const std::string& Name() const noexcept { return name_; }
    // "Kestrel.Services"; empty when the type has no namespace.
    const std::string& Namespace() const noexcept { return namespace_; }
    // "Kestrel.Services.ServiceBase", "System.Object".
    const std::string& FullName() const noexcept { return fullName_; }
    std::type_index TypeIndex() const noexcept { return data_.index; }
    TypeKind Kind() const noexcept { return data_.kind; }

    // The base class; null for the root, interfaces, value types and enums.
    const Type* BaseType() const noexcept { return data_.base; }
    // Every interface, inherited ones included, in the order described at the top of this file.
    const std::vector<const Type*>& GetInterfaces() const noexcept { return interfaces_; }
    // The interfaces named in this type's own declaration.
    const std::vector<const Type*>& DeclaredInterfaces() const noexcept { return data_.interfaces; }

    bool IsClass() const noexcept { return data_.kind == TypeKind::Class; }
    bool IsInterface() const noexcept { return data_.kind == TypeKind::Interface; }
    bool IsEnum() const noexcept { return data_.kind == TypeKind::Enum; }
    bool IsValueType() const noexcept { return data_.kind == TypeKind::Struct || data_.kind == TypeKind::Enum; }
    // Interfaces are abstract; so are classes that C++ finds abstract or that say PLATFORM_ABSTRACT.
    bool IsAbstract() const noexcept { return data_.isAbstract; }
    bool IsGenericType() const noexcept { return !data_.genericArguments.empty(); }
    const std::vector<const Type*>& GenericArguments() const;

    // True when a value of other can be used as this type: the same type, a class derived
    // from this one, or a type implementing this interface. The root accepts every type.
    bool IsAssignableFrom(const Type& other) const noexcept;
    // True when this class derives (directly or not) from other; never for other == this.
    bool IsSubclassOf(const Type& other) const noexcept;
    // True when obj is non-null and its run-time class is assignable to this type.
    bool IsInstanceOfType(const Object* obj) const;

    // Attributes of this declaration; GetAttributes(true) appends those of the base classes.
    const std::vector<std::shared_ptr<const Attribute>>& DeclaredAttributes() const noexcept { return data_.attributes; }
    std::vector<std::shared_ptr<const Attribute>> GetAttributes(bool inherit = true) const;
    // The first attribute of kind A on this type (then its bases when inherit), or null.
    template <class A>
    std::shared_ptr<const A> GetAttribute(bool inherit = true) const;

    // Members declared on this type, in declaration order.
    const std::vector<FieldInfo>& DeclaredFields() const noexcept { return data_.fields; }
    const std::vector<PropertyInfo>& DeclaredProperties() const noexcept { return data_.properties; }
    const std::vector<MethodInfo>& DeclaredMethods() const noexcept { return data_.methods; }
    // The member of that name on this type or the nearest base declaring it, or null.
    const FieldInfo* GetField(std::string_view name) const noexcept;
    const PropertyInfo* GetProperty(std::string_view name) const noexcept;

    // The members that flags select (see BindingFlags): this type's own in declaration order,
    // then those of its base, and so on. GetMembers lists each level's fields, then its
    // properties, then its methods.
    std::vector<const FieldInfo*> GetFields(BindingFlags flags) const;
    std::vector<const PropertyInfo*> GetProperties(BindingFlags flags) const;
    std::vector<const MethodInfo*> GetMethods(BindingFlags flags) const;
    std::vector<const MemberInfo*> GetMembers(BindingFlags flags) const;
    // The selected members of that name, in the order of GetMembers.
    std::vector<const MemberInfo*> GetMember(std::string_view name, BindingFlags flags) const;
    // The first selected member of that name, or null.
    const FieldInfo* GetField(std::string_view name, BindingFlags flags) const;
    const PropertyInfo* GetProperty(std::string_view name, BindingFlags flags) const;

    // The public parameterless constructor, when the type has one (concrete Object classes).
    bool HasDefaultConstructor() const noexcept { return data_.factory != nullptr; }
    // A new instance, or null when there is no such constructor; the constructor's errors pass.
    std::shared_ptr<Object> CreateInstance() const;

    // Enums: names and values in declaration order (empty for other types).
    bool IsFlagsEnum() const noexcept { return data_.enumData.flags; }
    const std::vector<std::string>& GetEnumNames() const noexcept { return data_.enumData.names; }
    const std::vector<std::int64_t>& GetEnumValues() const noexcept { return data_.enumData.values; }
    // Enums: the integer type of the values. InvalidOperationException for other types.
    const Type& GetEnumUnderlyingType() const;
    // Enums: value boxed as exactly this enum type, keeping the bits the underlying type holds
    // (as a cast does). InvalidOperationException for other types.
    Any BoxEnum(std::int64_t value) const;

    // Lists (std::vector<T>, the generic List): T as the element type (the object type for a
    // std::vector<std::shared_ptr<T>>); null for other types.
    const Type* GetElementType() const;

    // ---- Values made at run time ----------------------------------------------------------------

    // A box of the default value of a value type (zero, an empty text, a default record), an
    // empty list or an empty reference; an empty Any for other types.
    Any DefaultValue() const;
    // An enum's value of that number (named or not), boxed as the enum. ArgumentOutOfRangeException
    // beyond the underlying type, InvalidOperationException for a type that is no enum.
    Any EnumValue(std::int64_t value) const;
    // A std::vector<T>: its element type is GenericArguments()[0].
    bool IsList() const noexcept { return data_.ops.makeList != nullptr; }
    // Lists: a boxed std::vector<T> of the items in order, each boxed as exactly T (an object
    // item: a T or derived from it; an empty item: T's default). InvalidCastException naming the
    // first item that is not, InvalidOperationException for other types.
    Any MakeList(std::span<const Any> items) const;
    // A Platform::Ref<T> (a weak handle to an engine object): T is GenericArguments()[0].
    bool IsReference() const noexcept { return data_.ops.makeReference != nullptr; }
    // A reference to target (null: an empty one); InvalidCastException when target is not a T,
    // InvalidOperationException for a type that is no reference.
    Any MakeReference(Object* target) const;
    // References: the object value (a boxed reference of this type) points at; null when it is
    // empty or destroyed. InvalidOperationException for a type that is no reference.
    Object* ReferenceTarget(const Any& value) const;
    // Lists: the items of value (a boxed list of this type), each boxed as exactly T.
    // InvalidOperationException for other types.
    std::vector<Any> ListItems(const Any& value) const;

    // True when a value of this type may hold a reference: a reference, or a list or record
    // whose items or fields may (at any depth). Objects held by shared_ptr do not count.
    bool HoldsReferences() const;
    // Points every reference that value holds (a box of this type: itself, list items, record
    // fields, at any depth) at map(target) where map gives an object; empty and destroyed
    // references are left. True when anything changed. InvalidCastException when map gives an
    // object of the wrong type.
    bool RemapReferences(Any& value, const std::function<Object*(Object*)>& map) const;
    // The instance fields and properties of this type and its bases (any access, readable and
    // writable) whose values may hold references, bases' members last.
    const std::vector<const MemberInfo*>& ReferenceMembers() const;

    // The member that stored data names: the instance field of that name on this type or its
    // bases (any access), else such a property, else the first of them listing the name among
    // its former names; null when none.
    const MemberInfo* FindDataMember(std::string_view name) const noexcept;

    // The module the type was registered with (the first one), or null.
    const Module* DeclaringModule() const noexcept { return module_; }

    friend bool operator==(const Type& a, const Type& b) noexcept { return &a == &b; }

private:
    friend const Type& Detail::RegisterType(Detail::TypeData data);
    friend void Detail::SetTypeModule(const Type& type, const Module* module) noexcept;
    explicit Type(Detail::TypeData data);

    Detail::TypeData data_;
    std::string name_;
    std::string namespace_;
    std::string fullName_;
    std::vector<const Type*> interfaces_;
    mutable std::vector<const Type*> genericArguments_;
    mutable bool genericResolved_ = false;
    // HoldsReferences and ReferenceMembers, found on first use.
    enum class ReferenceState : std::uint8_t { Unknown, None, Some };
    mutable ReferenceState references_ = ReferenceState::Unknown;
    mutable bool referenceMembersFound_ = false;
    mutable std::vector<const MemberInfo*> referenceMembers_;
    mutable const Module* module_ = nullptr;
};

// Base of the attributes attached to types and members.
class Attribute : public Object {
public:
    const Type& GetType() const override;
};

// Root and built-in types. Object is "System.Object"; numbers and text use the original's names.
Detail::TypeData PlatformDescribeType(TypeTag<Object>);
Detail::TypeData PlatformDescribeType(TypeTag<Attribute>);
Detail::TypeData PlatformDescribeType(TypeTag<bool>);
Detail::TypeData PlatformDescribeType(TypeTag<char>);
Detail::TypeData PlatformDescribeType(TypeTag<char16_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::int8_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::uint8_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::int16_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::uint16_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::int32_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::uint32_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::int64_t>);
Detail::TypeData PlatformDescribeType(TypeTag<std::uint64_t>);
Detail::TypeData PlatformDescribeType(TypeTag<float>);
Detail::TypeData PlatformDescribeType(TypeTag<double>);
Detail::TypeData PlatformDescribeType(TypeTag<std::string>);

// The candidates of the root and of Attribute for the nearest declared base (see
// Detail::NearestBase).
template <class D>
Object* PlatformNearestBase(D*, Object*)
    requires(!std::is_same_v<D, Object>);
template <class D>
Attribute* PlatformNearestBase(D*, Attribute*)
    requires(!std::is_same_v<D, Attribute>);

// True when T has a type declaration (found by argument-dependent lookup).
template <class T>
concept DeclaredType = requires { PlatformDescribeType(TypeTag<T>{}); };

// True when B may be named as a base or interface in T's declaration.
template <class T, class B>
concept IsValidBase = std::is_class_v<B> && !std::is_same_v<std::remove_cv_t<B>, std::remove_cv_t<T>> &&
                      std::is_base_of_v<B, T>;

namespace Detail {
template <class T>
const Type& TypeOfImpl() {
    static_assert(DeclaredType<T>, "TypeOf<T>: T has no type declaration (PLATFORM_CLASS, PLATFORM_ENUM, ...)");
    static const Type& type = RegisterType(PlatformDescribeType(TypeTag<T>{}));
    return type;
}
}  // namespace Detail

// The registered type of T, built on first use.
template <class T>
const Type& TypeOf() {
    return Detail::TypeOfImpl<std::remove_cvref_t<T>>();
}

// The registered type of obj's run-time class: obj.GetType(), with a null check.
inline const Type& TypeOfObject(const Object* obj) {
    ThrowIfNull(obj, "obj");
    return obj->GetType();
}

// ---- Declaration options -------------------------------------------------------------------

namespace Decl {
template <class B>
struct Base {};
template <class... I>
struct Interfaces {};
template <class... T>
struct GenericArgs {};
struct Abstract {};
struct Name {
    std::string_view value;
};
struct Attributes {
    std::vector<std::shared_ptr<const Attribute>> list;
};
// Built by the options of Members.h.
struct Field {
    Detail::MemberData data;
};
struct Property {
    Detail::MemberData data;
};
struct Method {
    Detail::MemberData data;
};
}  // namespace Decl

namespace Detail {

template <class Self, class B>
void Apply(TypeData& d, Decl::Base<B>) {
    static_assert(IsValidBase<Self, B>, "PLATFORM_BASE names a class that is not a base of the declared type");
    d.base = &TypeOf<B>();
}
template <class Self, class... I>
void Apply(TypeData& d, Decl::Interfaces<I...>) {
    static_assert((IsValidBase<Self, I> && ...), "PLATFORM_INTERFACES names a type that is not a base of the declared type");
    (d.interfaces.push_back(&TypeOf<I>()), ...);
}
template <class Self, class... T>
void Apply(TypeData& d, Decl::GenericArgs<T...>) {
    (d.genericArguments.push_back(&TypeOf<T>), ...);
}
template <class Self>
void Apply(TypeData& d, Decl::Abstract) {
    d.isAbstract = true;
}
template <class Self>
void Apply(TypeData& d, Decl::Name n) {
    d.nameOverride = n.value;
}
template <class Self>
void Apply(TypeData& d, Decl::Attributes a) {
    for (auto& attr : a.list) d.attributes.push_back(std::move(attr));
}
template <class Self>
void Apply(TypeData& d, Decl::Field f) {
    d.fields.emplace_back(std::move(f.data));
}
template <class Self>
void Apply(TypeData& d, Decl::Property p) {
    d.properties.emplace_back(std::move(p.data));
}
template <class Self>
void Apply(TypeData& d, Decl::Method m) {
    d.methods.emplace_back(std::move(m.data));
}

template <class Self>
std::shared_ptr<Object> MakeInstance() {
    return std::make_shared<Self>();
}

template <class V>
Any MakeDefault() {
    return Any(V{});
}

// The base named by PLATFORM_BASE among the options, or void.
template <class... Options>
struct ExplicitBase {
    using type = void;
};
template <class B, class... Rest>
struct ExplicitBase<Decl::Base<B>, Rest...> {
    using type = B;
};
template <class First, class... Rest>
struct ExplicitBase<First, Rest...> : ExplicitBase<Rest...> {};

// The nearest declared class among the bases of Self: every PLATFORM_CLASS adds a candidate
// PlatformNearestBase(D*, Class*) that argument-dependent lookup finds through Self's bases,
// and overload resolution prefers the most derived one. Two unrelated declared class bases
// leave it ambiguous; PLATFORM_BASE then says which one is meant.
template <class Self>
concept HasNearestBase = requires(Self* p) { PlatformNearestBase(p, p); };
template <class Self>
using NearestBase = std::remove_pointer_t<decltype(PlatformNearestBase(static_cast<Self*>(nullptr), static_cast<Self*>(nullptr)))>;

template <class Self, class... Options>
TypeData Describe(TypeKind kind, std::string_view spelled, std::string_view nameSpace, Options... options) {
    TypeData d;
    d.index = typeid(Self);
    d.kind = kind;
    d.spelled = spelled;
    d.nameSpace = nameSpace;
    d.isAbstract = kind == TypeKind::Interface || std::is_abstract_v<Self>;
    (Apply<Self>(d, std::move(options)), ...);
    if constexpr (std::is_base_of_v<Object, Self> && !std::is_same_v<Self, Object>) {
        using Explicit = typename ExplicitBase<Options...>::type;
        if constexpr (HasNearestBase<Self>) {
            static_assert(std::is_void_v<Explicit> || std::is_same_v<Explicit, NearestBase<Self>>,
                          "PLATFORM_BASE skips a declared class that lies between it and the declared type");
            if (kind == TypeKind::Class && d.base == nullptr) d.base = &TypeOf<NearestBase<Self>>();
        } else {
            static_assert(!std::is_void_v<Explicit>, "several declared base classes: name the base with PLATFORM_BASE");
        }
        if constexpr (!std::is_abstract_v<Self> && std::is_default_constructible_v<Self>) {
            if (kind == TypeKind::Class && !d.isAbstract) d.factory = &MakeInstance<Self>;
        }
    } else if constexpr (detail::BoxableValue<Self> && std::is_default_constructible_v<Self>) {
        if (kind == TypeKind::Struct) d.ops.makeDefault = &MakeDefault<Self>;
    }
    return d;
}

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
class EnumTable {
public:
    EnumTable(bool flags, std::initializer_list<EnumEntry<E>> entries) : flags_(flags) {
        for (const auto& e : entries) {
            names_.emplace_back(e.name);
            values_.push_back(e.value);
        }
    }
    bool flags_;
    std::vector<std::string> names_;
    std::vector<E> values_;
};

template <class E>
TypeData DescribeEnum(const EnumTable<E>& table, std::string_view spelled, std::string_view nameSpace) {
    TypeData d;
    d.index = typeid(E);
    d.kind = TypeKind::Enum;
    d.spelled = spelled;
    d.nameSpace = nameSpace;
    d.enumData.flags = table.flags_;
    d.enumData.names = table.names_;
    for (E v : table.values_) d.enumData.values.push_back(static_cast<std::int64_t>(v));
    d.enumData.underlying = &TypeOfImpl<detail::Boxed<std::underlying_type_t<E>>>;
    d.enumData.box = [](std::int64_t value) { return Any(static_cast<E>(static_cast<std::underlying_type_t<E>>(value))); };
    d.ops.makeDefault = &MakeDefault<E>;
    d.ops.makeEnum = [](std::int64_t value, Any& out) {
        if (!std::in_range<std::underlying_type_t<E>>(value)) return false;
        out = Any(static_cast<E>(value));
        return true;
    };
    return d;
}

}  // namespace Detail

// Names and values of a declared enum, in declaration order.
template <class E>
struct EnumTraits {
    static_assert(std::is_enum_v<E>);
    static const Detail::EnumTable<E>& Table() { return PlatformEnumTable(TypeTag<E>{}); }
    static bool IsFlags() { return Table().flags_; }
    static const std::vector<std::string>& Names() { return Table().names_; }
    static const std::vector<E>& Values() { return Table().values_; }
    // The name of the first enumerator with that value, or "" when none has it.
    static std::string_view NameOf(E value) {
        const auto& t = Table();
        for (std::size_t i = 0; i < t.values_.size(); ++i)
            if (t.values_[i] == value) return t.names_[i];
        return {};
    }
    static bool IsDefined(E value) {
        for (E v : Table().values_)
            if (v == value) return true;
        return false;
    }
    // The original's text of an enum value: its name; for a flags enum a combination of names
    // ("Top, Left"); else the number.
    static std::string ToString(E value) {
        const auto& t = Table();
        using U = std::underlying_type_t<E>;
        const U bits = static_cast<U>(value);
        if (auto name = NameOf(value); !name.empty()) return std::string(name);
        if (t.flags_ && bits != 0) {
            U remaining = bits;
            std::vector<std::size_t> picked;
            for (std::size_t k = t.values_.size(); k-- > 0;) {
                const U v = static_cast<U>(t.values_[k]);
                if (v != 0 && (remaining & v) == v) {
                    remaining = static_cast<U>(remaining & ~v);
                    picked.push_back(k);
                }
            }
            if (remaining == 0) {
                std::string out;
                for (std::size_t k = picked.size(); k-- > 0;) {
                    if (!out.empty()) out += ", ";
                    out += t.names_[picked[k]];
                }
                return out;
            }
        }
        return std::to_string(bits);
    }
    // Exact (case-sensitive) name lookup.
    static bool TryParse(std::string_view name, E& out) {
        const auto& t = Table();
        for (std::size_t i = 0; i < t.names_.size(); ++i)
            if (t.names_[i] == name) {
                out = t.values_[i];
                return true;
            }
        return false;
    }
};

// ---- Declaration macros --------------------------------------------------------------------

#define PLATFORM_BASE(...) ::Platform::Decl::Base<__VA_ARGS__>{}
#define PLATFORM_INTERFACES(...) ::Platform::Decl::Interfaces<__VA_ARGS__>{}
#define PLATFORM_GENERIC_ARGS(...) ::Platform::Decl::GenericArgs<__VA_ARGS__>{}
#define PLATFORM_ABSTRACT ::Platform::Decl::Abstract{}
// Replaces the name taken from the macro's first argument (arity suffix included).
#define PLATFORM_NAME(text) ::Platform::Decl::Name{text}
// PLATFORM_ATTRIBUTES(std::make_shared<ControllerFor>(...), ...)
#define PLATFORM_ATTRIBUTES(...) ::Platform::Decl::Attributes{{__VA_ARGS__}}

#define PLATFORM_DETAIL_DESCRIBE(Kind, Self, Ns, ...)                                                        \
    friend ::Platform::Detail::TypeData PlatformDescribeType(::Platform::TypeTag<Self>) {                    \
        using PlatformSelf [[maybe_unused]] = Self;                                                          \
        return ::Platform::Detail::Describe<Self>(::Platform::TypeKind::Kind, #Self, Ns __VA_OPT__(, ) __VA_ARGS__); \
    }

// In the body of a class derived from Platform::Object.
#define PLATFORM_CLASS(Self, Ns, ...)                                                                   \
public:                                                                                                 \
    const ::Platform::Type& GetType() const override { return ::Platform::TypeOf<Self>(); }             \
    template <class PlatformD>                                                                          \
    friend Self* PlatformNearestBase(PlatformD*, Self*)                                                 \
        requires(!std::is_same_v<PlatformD, Self>)                                                      \
    {                                                                                                   \
        return nullptr;                                                                                 \
    }                                                                                                   \
    PLATFORM_DETAIL_DESCRIBE(Class, Self, Ns __VA_OPT__(, ) __VA_ARGS__)                               \
private:

// In the body of an interface (an abstract class of pure virtual functions).
#define PLATFORM_INTERFACE(Self, Ns, ...) PLATFORM_DETAIL_DESCRIBE(Interface, Self, Ns __VA_OPT__(, ) __VA_ARGS__)

// In the body of a value type (not derived from Object).
#define PLATFORM_STRUCT(Self, Ns, ...) PLATFORM_DETAIL_DESCRIBE(Struct, Self, Ns __VA_OPT__(, ) __VA_ARGS__)

// At namespace scope, in the namespace of T, for a type whose body cannot carry a macro.
// Kind is Class, Interface or Struct.
#define PLATFORM_EXTERNAL_TYPE(T, Kind, Ns, ...)                                                       \
    inline ::Platform::Detail::TypeData PlatformDescribeType(::Platform::TypeTag<T>) {                 \
        using PlatformSelf [[maybe_unused]] = T;                                                       \
        return ::Platform::Detail::Describe<T>(::Platform::TypeKind::Kind, #T, Ns __VA_OPT__(, ) __VA_ARGS__); \
    }

// Enum declarations, at namespace scope in the enum's namespace (a nested enum: in the
// namespace of its class, with the qualified name). The enumerators are listed by name. The
// macro also defines ToString(E) in that namespace (EnumTraits<E>::ToString), which Any uses.
#define PLATFORM_ENUM(E, Ns, ...) PLATFORM_DETAIL_ENUM(E, Ns, false, __VA_ARGS__)
#define PLATFORM_FLAGS_ENUM(E, Ns, ...) PLATFORM_DETAIL_ENUM(E, Ns, true, __VA_ARGS__)

#define PLATFORM_DETAIL_ENUM(E, Ns, Flags, ...)                                                        \
    inline const ::Platform::Detail::EnumTable<E>& PlatformEnumTable(::Platform::TypeTag<E>) {         \
        static const ::Platform::Detail::EnumTable<E> table(                                           \
            Flags, {PLATFORM_DETAIL_FOR_EACH(PLATFORM_DETAIL_ENUM_ENTRY, E, __VA_ARGS__)});            \
        return table;                                                                                  \
    }                                                                                                  \
    inline ::Platform::Detail::TypeData PlatformDescribeType(::Platform::TypeTag<E>) {                 \
        return ::Platform::Detail::DescribeEnum<E>(PlatformEnumTable(::Platform::TypeTag<E>{}), #E, Ns); \
    }                                                                                                  \
    [[maybe_unused]] inline std::string ToString(E value) { return ::Platform::EnumTraits<E>::ToString(value); }
#define PLATFORM_DETAIL_ENUM_ENTRY(E, X) ::Platform::Detail::EnumEntry<E>{#X, E::X},

// A for-each over macro arguments (up to 256).
#define PLATFORM_DETAIL_PARENS ()
#define PLATFORM_DETAIL_EXPAND(...) PLATFORM_DETAIL_EXPAND4(PLATFORM_DETAIL_EXPAND4(PLATFORM_DETAIL_EXPAND4(PLATFORM_DETAIL_EXPAND4(__VA_ARGS__))))
#define PLATFORM_DETAIL_EXPAND4(...) PLATFORM_DETAIL_EXPAND3(PLATFORM_DETAIL_EXPAND3(PLATFORM_DETAIL_EXPAND3(PLATFORM_DETAIL_EXPAND3(__VA_ARGS__))))
#define PLATFORM_DETAIL_EXPAND3(...) PLATFORM_DETAIL_EXPAND2(PLATFORM_DETAIL_EXPAND2(PLATFORM_DETAIL_EXPAND2(PLATFORM_DETAIL_EXPAND2(__VA_ARGS__))))
#define PLATFORM_DETAIL_EXPAND2(...) PLATFORM_DETAIL_EXPAND1(PLATFORM_DETAIL_EXPAND1(PLATFORM_DETAIL_EXPAND1(PLATFORM_DETAIL_EXPAND1(__VA_ARGS__))))
#define PLATFORM_DETAIL_EXPAND1(...) __VA_ARGS__
#define PLATFORM_DETAIL_FOR_EACH(M, A, ...) __VA_OPT__(PLATFORM_DETAIL_EXPAND(PLATFORM_DETAIL_FOR_EACH_HELPER(M, A, __VA_ARGS__)))
#define PLATFORM_DETAIL_FOR_EACH_HELPER(M, A, X, ...) M(A, X) __VA_OPT__(PLATFORM_DETAIL_FOR_EACH_AGAIN PLATFORM_DETAIL_PARENS(M, A, __VA_ARGS__))
#define PLATFORM_DETAIL_FOR_EACH_AGAIN() PLATFORM_DETAIL_FOR_EACH_HELPER

// ---- Attribute lookups ---------------------------------------------------------------------

template <class A>
std::shared_ptr<const A> MemberInfo::GetAttribute() const {
    for (const auto& a : data_.attributes)
        if (auto typed = std::dynamic_pointer_cast<const A>(a)) return typed;
    return nullptr;
}

template <class A>
std::shared_ptr<const A> Type::GetAttribute(bool inherit) const {
    for (const Type* t = this; t != nullptr; t = inherit ? t->BaseType() : nullptr)
        for (const auto& a : t->data_.attributes)
            if (auto typed = std::dynamic_pointer_cast<const A>(a)) return typed;
    return nullptr;
}

}  // namespace Platform
