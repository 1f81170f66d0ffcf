#pragma once
// Field, property and method declarations for PLATFORM_CLASS (and the other type macros):
//
//   class Settings : public Platform::Object {
//       PLATFORM_CLASS(Settings, "Kestrel",
//                      PLATFORM_FIELD(Volume),
//                      PLATFORM_FIELD(secret_, PLATFORM_PRIVATE),
//                      PLATFORM_FIELD(Instances),                       // a static member
//                      PLATFORM_PROPERTY(Name, GetName, SetName),
//                      PLATFORM_READONLY_PROPERTY(Count, GetCount),
//                      PLATFORM_METHOD(Reload, PLATFORM_ATTRIBUTES(...)))
//   public:
//       float Volume = 1;
//       static int Instances;
//       ...
//   };
//
// Member options: PLATFORM_PUBLIC (the default), PLATFORM_PROTECTED, PLATFORM_PRIVATE,
// PLATFORM_ATTRIBUTES(...), PLATFORM_NAME("name") (the member's name when it is not the C++
// one) and PLATFORM_FORMER_NAMES("old", ...) (names stored data may still use). Members are
// listed in declaration order. Instance members need a declaring type derived from Object, except
// fields of value types (PLATFORM_STRUCT), which are read and set inside boxed records
// (MemberInfo::GetValueIn / WithValueIn). The member's type must itself be declared (a
// std::shared_ptr<T> member has the type of T). A const field is read-only. A method is named
// by an unambiguous member function (not an overload set); its parameter and result types are
// declared types or Any (which stands for the root object type); one of several overloads is
// named with PLATFORM_METHOD_OVERLOAD and its function type.
//
// Data members (what content files and serializers set), in short:
//
//   struct Entry {                                          // a record: a value type
//       PLATFORM_STRUCT(Entry, "Kestrel", PLATFORM_FIELD(id), PLATFORM_FIELD(weight))
//       std::string id;
//       int weight = 1;
//   };
//   PLATFORM_ENUM(Mode, "Kestrel", Off, On)                 // enums by name or number
//   class Board : public Platform::ComponentT<Board> {
//       PLATFORM_CLASS(Board, "Kestrel", PLATFORM_BASE(Platform::Behaviour),
//                      PLATFORM_FIELD(m_Sprite, PLATFORM_FORMER_NAMES("m_Frame")),
//                      PLATFORM_FIELD(entries_, PLATFORM_NAME("entries")),
//                      PLATFORM_PROPERTY(mode, mode, SetMode))
//       Platform::Ref<Platform::Sprite> m_Sprite;            // references to engine objects
//       std::vector<Entry> entries_;                         // lists of values, records, refs
//       ...
//   };
//
// Numbers, bool, std::string, enums, records, std::vector of any of them and Platform::Ref<T>
// (declared in platform/engine/Ref.h) can be set; so can the engine's value types (Vector2/3/4,
// Vector2Int/3Int, Color, Color32, Quaternion, Rect, Bounds), which declare their fields.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Platform {

namespace Decl {
struct FormerNames {
    std::vector<std::string_view> names;
};
}  // namespace Decl

namespace Detail {

template <class V>
struct MemberValue {
    using type = V;
};
template <class U>
struct MemberValue<std::shared_ptr<U>> {
    using type = U;
};

template <class V>
const Type& MemberValueType() {
    return TypeOf<typename MemberValue<V>::type>();
}

template <class Self>
const Self* CastTarget(const Object* target) {
    static_assert(std::is_base_of_v<Object, Self>, "instance members need a declaring type derived from Platform::Object");
    const Self* self = dynamic_cast<const Self*>(target);
    if (self == nullptr) throw InvalidCastException("The target is not a " + TypeOf<Self>().FullName());
    return self;
}

template <class V>
V Unbox(const Any& value) {
    if constexpr (std::is_same_v<V, Any>) {
        return value;
    } else if constexpr (detail::IsObjectRef<V>) {
        return value.As<V>();
    } else {
        if (!value.HasValue()) {
            if constexpr (std::is_default_constructible_v<V>) return V{};
        }
        return value.As<V>();
    }
}

template <class T>
Any MakeList(std::span<const Any> items) {
    std::vector<T> list;
    list.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            list.push_back(Unbox<T>(items[i]));
        } catch (const InvalidCastException& e) {
            throw InvalidCastException("Item " + std::to_string(i) + " of the list is not a " +
                                       MemberValueType<T>().FullName() + ": " + e.Message());
        }
    }
    return Any(std::move(list));
}

}  // namespace Detail

// A std::vector<T> is the original's generic list (of the objects themselves for a
// std::vector<std::shared_ptr<T>>).
template <class T>
Detail::TypeData PlatformDescribeType(TypeTag<std::vector<T>>) {
    Detail::TypeData d;
    d.index = typeid(std::vector<T>);
    d.kind = TypeKind::Class;
    d.spelled = "List";
    d.nameSpace = "System.Collections.Generic";
    d.genericArguments.push_back(&Detail::MemberValueType<T>);
    d.ops.makeDefault = [] { return Any(std::vector<T>()); };
    d.ops.makeList = &Detail::MakeList<T>;
    d.ops.listItems = [](const Any& list) {
        const std::vector<T>* values = list.TryAs<std::vector<T>>();
        if (values == nullptr) throw InvalidCastException("The value is not a " + TypeOf<std::vector<T>>().FullName());
        std::vector<Any> items;
        items.reserve(values->size());
        for (const auto& v : *values) items.push_back(Any(static_cast<T>(v)));
        return items;
    };
    return d;
}

namespace Detail {

template <class V>
inline constexpr bool ReaderNative = std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> ||
                                     std::is_same_v<V, std::int64_t> || std::is_same_v<V, float> ||
                                     std::is_same_v<V, double> || std::is_same_v<V, std::string>;

template <class V>
V ReadValue(MemberReader& reader) {
    if constexpr (ReaderNative<V>) {
        V v{};
        reader.Read(v);
        return v;
    } else {
        return Unbox<V>(reader.ReadValue(MemberValueType<V>()));
    }
}

// One accessor class per value type: the field itself is found by a small function made per
// field, so a declaration costs one tiny function instead of a class of its own per field.
template <class V>
class FieldAccessor final : public MemberAccessor {
public:
    // The field in its target (a static field ignores the target).
    using Locate = V* (*)(const Object* target);
    explicit FieldAccessor(Locate locate) : locate_(locate) {}
    const Type& ValueType() const override { return MemberValueType<std::remove_cv_t<V>>(); }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return !std::is_const_v<V>; }

    Any Get(const Object* target) const override { return Any(*locate_(target)); }
    void Set(Object* target, const Any& value) const override { Store(target, Unbox<std::remove_cv_t<V>>(value)); }
    void Read(Object* target, MemberReader& reader) const override {
        Store(target, ReadValue<std::remove_cv_t<V>>(reader));
    }

private:
    void Store(Object* target, std::remove_cv_t<V> value) const {
        if constexpr (std::is_const_v<V>) {
            (void)target;
            (void)value;
            throw NotSupportedException("The field is read-only.");
        } else {
            *locate_(target) = std::move(value);
        }
    }
    Locate locate_;
};

// A field of a value type (Self is not an Object): set inside boxed records of Self.
template <class Self, class V>
class RecordFieldAccessor final : public MemberAccessor {
public:
    explicit RecordFieldAccessor(V Self::*ptr) : ptr_(ptr) {}
    const Type& ValueType() const override { return MemberValueType<std::remove_cv_t<V>>(); }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return !std::is_const_v<V>; }

    Any Get(const Object*) const override { throw NotOnRecord(); }
    void Set(Object*, const Any&) const override { throw NotOnRecord(); }
    void Read(Object*, MemberReader&) const override { throw NotOnRecord(); }

    Any GetIn(const Any& record) const override { return Any(Record(record).*ptr_); }
    Any SetIn(const Any& record, const Any& value) const override {
        if constexpr (std::is_const_v<V>) {
            (void)record;
            (void)value;
            throw NotSupportedException("The field is read-only.");
        } else {
            Self copy = Record(record);
            copy.*ptr_ = Unbox<V>(value);
            return Any(std::move(copy));
        }
    }

private:
    static const Self& Record(const Any& record) {
        const Self* self = record.TryAs<Self>();
        if (self == nullptr) throw InvalidCastException("The record is not a " + TypeOf<Self>().FullName());
        return *self;
    }
    static NotSupportedException NotOnRecord() {
        return NotSupportedException("A field of a value type is read and set inside its record (GetValueIn, WithValueIn).");
    }
    V Self::*ptr_;
};

// Getter: V (Self::*)() const or V (*)(); Setter: void (Self::*)(V) or void (*)(V), or nullptr.
template <class Self, class V, class Getter, class Setter>
class PropertyAccessor final : public MemberAccessor {
public:
    PropertyAccessor(Getter g, Setter s) : get_(g), set_(s) {}
    const Type& ValueType() const override { return MemberValueType<V>(); }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return !std::is_null_pointer_v<Setter>; }

    Any Get(const Object* target) const override {
        if constexpr (std::is_member_function_pointer_v<Getter>) return Any((CastTarget<Self>(target)->*get_)());
        else return Any(get_());
    }
    void Set(Object* target, const Any& value) const override { Store(target, Unbox<V>(value)); }
    void Read(Object* target, MemberReader& reader) const override { Store(target, ReadValue<V>(reader)); }

private:
    void Store(Object* target, V value) const {
        if constexpr (std::is_null_pointer_v<Setter>) {
            (void)target;
            (void)value;
            throw NotSupportedException("The property has no setter.");
        } else if constexpr (std::is_member_function_pointer_v<Setter>) {
            (const_cast<Self*>(CastTarget<Self>(target))->*set_)(std::move(value));
        } else {
            (void)target;
            set_(std::move(value));
        }
    }
    Getter get_;
    Setter set_;
};

inline void ApplyMember(MemberData& d, MemberAccess access) { d.access = access; }
inline void ApplyMember(MemberData& d, Decl::Attributes a) {
    for (auto& attr : a.list) d.attributes.push_back(std::move(attr));
}
inline void ApplyMember(MemberData& d, Decl::Name n) { d.name = n.value; }
inline void ApplyMember(MemberData& d, Decl::FormerNames n) {
    for (std::string_view name : n.names) d.formerNames.emplace_back(name);
}

template <class Self, auto Ptr, class... Options>
Decl::Field MakeField(const char* name, Options... options) {
    using P = decltype(Ptr);
    Decl::Field f;
    f.data.name = name;
    f.data.kind = MemberTypes::Field;
    if constexpr (std::is_member_object_pointer_v<P>) {
        using V = std::remove_reference_t<decltype(std::declval<Self&>().*Ptr)>;
        if constexpr (std::is_base_of_v<Object, Self>) {
            f.data.accessor = std::make_shared<FieldAccessor<V>>(+[](const Object* target) -> V* {
                return &(const_cast<Self*>(CastTarget<Self>(target))->*Ptr);
            });
        } else {
            f.data.accessor = std::make_shared<RecordFieldAccessor<Self, V>>(Ptr);
        }
    } else {
        static_assert(std::is_pointer_v<P>, "PLATFORM_FIELD names a data member");
        using V = std::remove_pointer_t<P>;
        f.data.isStatic = true;
        f.data.accessor = std::make_shared<FieldAccessor<V>>(+[](const Object*) -> V* { return Ptr; });
    }
    (ApplyMember(f.data, std::move(options)), ...);
    return f;
}

template <class Self, class Getter>
struct PropertyValue {
    using type = std::remove_cvref_t<std::invoke_result_t<Getter>>;
};
template <class Self, class Getter>
    requires std::is_member_function_pointer_v<Getter>
struct PropertyValue<Self, Getter> {
    using type = std::remove_cvref_t<std::invoke_result_t<Getter, const Self&>>;
};

template <class Self, class Getter, class Setter, class... Options>
Decl::Property MakeProperty(const char* name, Getter getter, Setter setter, Options... options) {
    Decl::Property p;
    p.data.name = name;
    p.data.kind = MemberTypes::Property;
    using V = typename PropertyValue<Self, Getter>::type;
    p.data.isStatic = !std::is_member_function_pointer_v<Getter>;
    p.data.accessor = std::make_shared<PropertyAccessor<Self, V, Getter, Setter>>(getter, setter);
    (ApplyMember(p.data, std::move(options)), ...);
    return p;
}

// The type of a method's parameter or result; null for void.
template <class V>
const Type* CallType() {
    if constexpr (std::is_void_v<V>) return nullptr;
    else if constexpr (std::is_same_v<V, Any>) return &TypeOf<Object>();
    else return &MemberValueType<V>();
}

template <class R, class... A>
struct Signature {};
template <class C, class R, class... A>
Signature<R, A...> SignatureOf(R (C::*)(A...));
template <class C, class R, class... A>
Signature<R, A...> SignatureOf(R (C::*)(A...) const);
template <class C, class R, class... A>
Signature<R, A...> SignatureOf(R (C::*)(A...) noexcept);
template <class C, class R, class... A>
Signature<R, A...> SignatureOf(R (C::*)(A...) const noexcept);
template <class R, class... A>
Signature<R, A...> SignatureOf(R (*)(A...));
template <class R, class... A>
Signature<R, A...> SignatureOf(R (*)(A...) noexcept);

// Fn is a member function pointer (instance) or a function pointer (static).
template <class Self, class Fn, class R, class... A>
class MethodCall final : public MethodInvoker {
public:
    explicit MethodCall(Fn fn) : fn_(fn) {}
    const Type* ReturnType() const override { return CallType<std::remove_cvref_t<R>>(); }
    std::vector<const Type*> ParameterTypes() const override { return {CallType<std::remove_cvref_t<A>>()...}; }
    Any Invoke(Object* target, std::span<const Any> arguments) const override {
        if (arguments.size() != sizeof...(A)) throw ArgumentException("Parameter count mismatch.");
        return Call(target, arguments, std::index_sequence_for<A...>{});
    }

private:
    template <std::size_t... I>
    Any Call(Object* target, [[maybe_unused]] std::span<const Any> arguments, std::index_sequence<I...>) const {
        // Every argument is converted before the call, so a bad one changes nothing.
        [[maybe_unused]] std::tuple<std::remove_cvref_t<A>...> values{Unbox<std::remove_cvref_t<A>>(arguments[I])...};
        const auto call = [&]() -> decltype(auto) {
            if constexpr (std::is_member_function_pointer_v<Fn>) {
                Self* self = const_cast<Self*>(CastTarget<Self>(target));
                return std::invoke(fn_, self, static_cast<A&&>(std::get<I>(values))...);
            } else {
                (void)target;
                return std::invoke(fn_, static_cast<A&&>(std::get<I>(values))...);
            }
        };
        if constexpr (std::is_void_v<R>) {
            call();
            return Any();
        } else {
            return Any(call());
        }
    }
    Fn fn_;
};

template <class Self, class Fn, class R, class... A>
std::shared_ptr<const MethodInvoker> MakeInvoker(Fn fn, Signature<R, A...>) {
    return std::make_shared<MethodCall<Self, Fn, R, A...>>(fn);
}

// A pointer to a member function of C of the function type F (const-qualified types included).
template <class C, class F>
using MemberFunction = F C::*;

template <class Self, class Fn, class... Options>
Decl::Method MakeMethod(const char* name, Fn fn, Options... options) {
    static_assert(std::is_member_function_pointer_v<Fn> || std::is_pointer_v<Fn>, "PLATFORM_METHOD names a function");
    Decl::Method m;
    m.data.name = name;
    m.data.kind = MemberTypes::Method;
    m.data.isStatic = !std::is_member_function_pointer_v<Fn>;
    m.data.invoker = MakeInvoker<Self>(fn, decltype(SignatureOf(fn)){});
    (ApplyMember(m.data, std::move(options)), ...);
    return m;
}

}  // namespace Detail

// PLATFORM_FIELD(m_Sprite, PLATFORM_FORMER_NAMES("m_Frame")): stored data may name the member so.
#define PLATFORM_FORMER_NAMES(...) ::Platform::Decl::FormerNames{{__VA_ARGS__}}

#define PLATFORM_PUBLIC ::Platform::MemberAccess::Public
#define PLATFORM_PROTECTED ::Platform::MemberAccess::Protected
#define PLATFORM_PRIVATE ::Platform::MemberAccess::Private

#define PLATFORM_FIELD(name, ...) \
    ::Platform::Detail::MakeField<PlatformSelf, &PlatformSelf::name>(#name __VA_OPT__(, ) __VA_ARGS__)
#define PLATFORM_PROPERTY(name, getter, setter, ...)                                                  \
    ::Platform::Detail::MakeProperty<PlatformSelf>(#name, &PlatformSelf::getter, &PlatformSelf::setter \
                                                   __VA_OPT__(, ) __VA_ARGS__)
#define PLATFORM_READONLY_PROPERTY(name, getter, ...) \
    ::Platform::Detail::MakeProperty<PlatformSelf>(#name, &PlatformSelf::getter, nullptr __VA_OPT__(, ) __VA_ARGS__)
#define PLATFORM_METHOD(name, ...) \
    ::Platform::Detail::MakeMethod<PlatformSelf>(#name, &PlatformSelf::name __VA_OPT__(, ) __VA_ARGS__)
// One overload of a name, picked by its function type: PLATFORM_METHOD_OVERLOAD(Write, void(const Point&)).
#define PLATFORM_METHOD_OVERLOAD(name, signature, ...)                                                      \
    ::Platform::Detail::MakeMethod<PlatformSelf>(#name, static_cast<::Platform::Detail::MemberFunction<PlatformSelf, signature>>(&PlatformSelf::name) \
                                                 __VA_OPT__(, ) __VA_ARGS__)

}  // namespace Platform
