#pragma once
// A boxed value with identity: what the system's general "object" values are.
//
// An Any is empty, or holds one of
// - a value box: numbers, bool, characters, std::string, enums, plain structs. The value is
//   copied into a shared, immutable box; copies of the Any share that box, so identity behaves
//   like a reference to the box (ReferenceEquals of two copies is true, of two separately boxed
//   equal values false);
// - an object reference: a std::shared_ptr<T> with T derived from Platform::Object. Its identity
//   is the object's; Is/As/TryAs test against base and derived classes (dynamic_pointer_cast).
//   A null shared_ptr gives an empty Any.
//
// Boxed types are exact: an int box is not a long box and As<double>() of an int box fails.
// Integer types are named by width (long long and long box the same 64-bit type); char pointers,
// char arrays and std::string_view box as std::string.
//
// Equality (Equals, operator==): both empty; same identity; else the same boxed type and that
// type's operator== (floats: NaN equals NaN, as the original runtime's Equals); objects through
// Object::Equals(const Object&) when Object offers one, else identity. Value types without
// operator== compare by identity.
//
// Hooks picked up when present: a member `ToString()`, `Equals(const T&)` or `GetHashCode()` on
// a boxed type or on Platform::Object, and a free `ToString(const T&)` found by argument-dependent
// lookup (e.g. to give an enum its names).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"

namespace Platform {

class Any;

namespace detail {

// Readable C++ name of a type ("Platform::Foo", "int").
std::string TypeName(const std::type_info& type);

// Invariant-culture texts of the built-in value kinds. Floats use the general form (7
// significant digits for float, 15 for double: "0.1", "1E+20", "NaN", "Infinity").
std::string InvariantText(std::int64_t value);
std::string InvariantText(std::uint64_t value);
std::string InvariantText(double value, bool singlePrecision);
std::string CharText(char32_t c);

[[noreturn]] void ThrowInvalidCast(const std::type_info* from, const std::type_info& to);

template <std::size_t Size, bool Signed>
struct IntOfSize;
template <> struct IntOfSize<1, true> { using type = std::int8_t; };
template <> struct IntOfSize<2, true> { using type = std::int16_t; };
template <> struct IntOfSize<4, true> { using type = std::int32_t; };
template <> struct IntOfSize<8, true> { using type = std::int64_t; };
template <> struct IntOfSize<1, false> { using type = std::uint8_t; };
template <> struct IntOfSize<2, false> { using type = std::uint16_t; };
template <> struct IntOfSize<4, false> { using type = std::uint32_t; };
template <> struct IntOfSize<8, false> { using type = std::uint64_t; };

template <class T>
inline constexpr bool IsCharType = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                                   std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
                                   std::is_same_v<T, char32_t>;

template <class T>
struct SharedTarget { using type = void; };
template <class U>
struct SharedTarget<std::shared_ptr<U>> { using type = U; };

// T is (or is a shared_ptr to) a class derived from Object: boxed as an object reference.
template <class T>
using ObjectTarget = std::remove_const_t<std::conditional_t<
    std::is_base_of_v<Object, std::remove_cv_t<T>>, std::remove_cv_t<T>,
    typename SharedTarget<std::remove_cv_t<T>>::type>>;
template <class T>
inline constexpr bool IsObjectRef = std::is_base_of_v<Object, ObjectTarget<T>>;

template <class T>
struct Canonical { using type = T; };
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !IsCharType<T>)
struct Canonical<T> { using type = typename IntOfSize<sizeof(T), std::is_signed_v<T>>::type; };
template <> struct Canonical<std::string_view> { using type = std::string; };
template <> struct Canonical<const char*> { using type = std::string; };
template <> struct Canonical<char*> { using type = std::string; };

// The type a value of T is boxed as.
template <class T>
using Boxed = typename Canonical<std::remove_cv_t<std::decay_t<T>>>::type;

template <class T>
concept BoxableValue = !IsObjectRef<T> && !std::is_same_v<Boxed<T>, Any> &&
                       !std::is_same_v<Boxed<T>, std::nullptr_t> && !std::is_pointer_v<Boxed<T>> &&
                       !std::is_base_of_v<Object, Boxed<T>> && std::is_copy_constructible_v<Boxed<T>> &&
                       std::is_object_v<Boxed<T>>;

struct BoxOps {
    const std::type_info* type;  // null for object references (the dynamic type is asked)
    bool (*equals)(const void* a, const void* b);
    std::size_t (*hash)(const void* a);
    std::string (*text)(const void* a);
};

// T has an operator== that compiles; a vector's is declared for every element type, so it
// counts only when its elements have one.
template <class T>
struct HasEquality : std::bool_constant<requires(const T& x) {
    { x == x } -> std::convertible_to<bool>;
}> {};
template <class U, class A>
struct HasEquality<std::vector<U, A>> : HasEquality<U> {};

template <class T>
bool ValueEquals(const void* a, const void* b) {
    const T& x = *static_cast<const T*>(a);
    const T& y = *static_cast<const T*>(b);
    if constexpr (std::is_floating_point_v<T>) {
        return x == y || (x != x && y != y);
    } else if constexpr (HasEquality<T>::value) {
        return static_cast<bool>(x == y);
    } else if constexpr (requires { { x.Equals(y) } -> std::convertible_to<bool>; }) {
        return static_cast<bool>(x.Equals(y));
    } else {
        return a == b;
    }
}

template <class T>
std::size_t ValueHash(const void* a) {
    const T& x = *static_cast<const T*>(a);
    if constexpr (std::is_floating_point_v<T>) {
        return x != x ? std::size_t{0x7ff8} : std::hash<T>{}(x);  // every NaN alike
    } else if constexpr (requires { { std::hash<T>{}(x) } -> std::convertible_to<std::size_t>; }) {
        return std::hash<T>{}(x);
    } else if constexpr (requires { { x.GetHashCode() } -> std::convertible_to<std::size_t>; }) {
        return static_cast<std::size_t>(x.GetHashCode());
    } else if constexpr (HasEquality<T>::value) {
        return typeid(T).hash_code();  // equal values must hash alike; nothing finer is known
    } else {
        return std::hash<const void*>{}(a);
    }
}

template <class T>
std::string ValueText(const void* a) {
    const T& x = *static_cast<const T*>(a);
    if constexpr (std::is_same_v<T, std::string>) {
        return x;
    } else if constexpr (requires { { x.ToString() } -> std::convertible_to<std::string>; }) {
        return x.ToString();
    } else if constexpr (requires { { ToString(x) } -> std::convertible_to<std::string>; }) {
        return ToString(x);
    } else if constexpr (std::is_same_v<T, bool>) {
        return x ? "True" : "False";
    } else if constexpr (IsCharType<T>) {
        return CharText(static_cast<char32_t>(x));
    } else if constexpr (std::is_floating_point_v<T>) {
        return InvariantText(static_cast<double>(x), std::is_same_v<T, float>);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return InvariantText(static_cast<std::int64_t>(x));
    } else if constexpr (std::is_integral_v<T>) {
        return InvariantText(static_cast<std::uint64_t>(x));
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) return InvariantText(static_cast<std::int64_t>(x));
        else return InvariantText(static_cast<std::uint64_t>(x));
    } else {
        return TypeName(typeid(T));
    }
}

template <class T>
inline constexpr BoxOps kValueOps{&typeid(T), &ValueEquals<T>, &ValueHash<T>, &ValueText<T>};

// Object hooks, found when Object (or a later version of it) declares them.
template <class O>
bool ObjectEquals(const void* a, const void* b) {
    const O& x = *static_cast<const O*>(a);
    const O& y = *static_cast<const O*>(b);
    if constexpr (requires { { x.Equals(y) } -> std::convertible_to<bool>; }) return static_cast<bool>(x.Equals(y));
    else return a == b;
}
template <class O>
std::size_t ObjectHash(const void* a) {
    const O& x = *static_cast<const O*>(a);
    if constexpr (requires { { x.GetHashCode() } -> std::convertible_to<std::size_t>; })
        return static_cast<std::size_t>(x.GetHashCode());
    else return std::hash<const void*>{}(a);
}
template <class O>
std::string ObjectText(const void* a) {
    const O& x = *static_cast<const O*>(a);
    if constexpr (requires { { x.ToString() } -> std::convertible_to<std::string>; }) return x.ToString();
    else return TypeName(typeid(x));
}

inline constexpr BoxOps kObjectOps{nullptr, &ObjectEquals<Object>, &ObjectHash<Object>, &ObjectText<Object>};

}  // namespace detail

class Any {
public:
    Any() noexcept = default;
    Any(std::nullptr_t) noexcept {}

    // Boxes a copy of a value.
    template <class T>
        requires detail::BoxableValue<T>
    Any(T&& value) {  // NOLINT: implicit, like boxing
        using B = detail::Boxed<T>;
        if constexpr (std::is_pointer_v<std::remove_cvref_t<T>>) {
            if (value == nullptr) return;  // a null char pointer is no string
        }
        ptr_ = std::make_shared<B>(std::forward<T>(value));
        ops_ = &detail::kValueOps<B>;
    }

    // Refers to an object (null gives an empty Any).
    template <class T>
        requires std::is_base_of_v<Object, T>
    Any(std::shared_ptr<T> object) noexcept {  // NOLINT: implicit, like an upcast
        if (!object) return;
        Object* raw = const_cast<Object*>(static_cast<const Object*>(object.get()));
        ptr_ = std::shared_ptr<void>(std::move(object), raw);
        ops_ = &detail::kObjectOps;
    }

    template <class T>
    static Any From(T&& value) { return Any(std::forward<T>(value)); }

    bool HasValue() const noexcept { return ops_ != nullptr; }
    explicit operator bool() const noexcept { return HasValue(); }
    bool IsObject() const noexcept { return ops_ == &detail::kObjectOps; }

    // The boxed type, or the object's dynamic type; typeid(void) when empty.
    const std::type_info& TypeInfo() const noexcept {
        if (!ops_) return typeid(void);
        if (ops_->type) return *ops_->type;
        return typeid(*static_cast<const Object*>(ptr_.get()));
    }

    // What identity means: the box's or the object's address; null when empty.
    const void* Identity() const noexcept { return ptr_.get(); }

    // T is a value type (exact boxed type), or a class derived from Object or a shared_ptr to
    // one (the object is a T or derives from it).
    template <class T>
    bool Is() const noexcept {
        if constexpr (detail::IsObjectRef<T>) {
            return IsObject() && dynamic_cast<const detail::ObjectTarget<T>*>(RawObject()) != nullptr;
        } else {
            return ops_ == &detail::kValueOps<detail::Boxed<T>>;
        }
    }

    // Checked cast. Values: a copy of the boxed value; InvalidCastException when the box holds
    // another type or the Any is empty. Objects: std::shared_ptr<T>; empty gives null (as a
    // cast of a null reference), another class throws InvalidCastException.
    template <class T>
    auto As() const {
        if constexpr (detail::IsObjectRef<T>) {
            using U = detail::ObjectTarget<T>;
            if (!ops_) return std::shared_ptr<U>();
            auto result = TryAs<T>();
            if (!result) detail::ThrowInvalidCast(&TypeInfo(), typeid(U));
            return result;
        } else {
            using B = detail::Boxed<T>;
            if (const B* p = TryAs<T>()) return B(*p);
            detail::ThrowInvalidCast(ops_ ? &TypeInfo() : nullptr, typeid(B));
        }
    }

    // Values: a pointer to the boxed value (valid while a copy of this Any lives), or null.
    // Objects: std::shared_ptr<T>, or null.
    template <class T>
    auto TryAs() const noexcept {
        if constexpr (detail::IsObjectRef<T>) {
            using U = detail::ObjectTarget<T>;
            if (!IsObject()) return std::shared_ptr<U>();
            return std::dynamic_pointer_cast<U>(AsObject());
        } else {
            using B = detail::Boxed<T>;
            return Is<T>() ? static_cast<const B*>(ptr_.get()) : nullptr;
        }
    }

    // The referenced object, or null (also for value boxes).
    std::shared_ptr<Object> AsObject() const noexcept {
        if (!IsObject()) return nullptr;
        return std::shared_ptr<Object>(ptr_, static_cast<Object*>(ptr_.get()));
    }

    static bool ReferenceEquals(const Any& a, const Any& b) noexcept { return a.ptr_ == b.ptr_; }

    static bool Equals(const Any& a, const Any& b) {
        if (a.ptr_ == b.ptr_) return true;
        if (!a.ops_ || a.ops_ != b.ops_) return false;
        return a.ops_->equals(a.ptr_.get(), b.ptr_.get());
    }
    bool Equals(const Any& other) const { return Equals(*this, other); }

    // 0 when empty.
    std::size_t GetHashCode() const { return ops_ ? ops_->hash(ptr_.get()) : 0; }

    // Text for logs and formatters: numbers in the invariant form, bool "True"/"False", strings
    // as they are, enums as their number unless a ToString hook names them, objects and other
    // values through their ToString hook or else their type name; "" when empty.
    std::string ToString() const { return ops_ ? ops_->text(ptr_.get()) : std::string(); }

    friend bool operator==(const Any& a, const Any& b) { return Equals(a, b); }

private:
    const Object* RawObject() const noexcept { return static_cast<const Object*>(ptr_.get()); }

    std::shared_ptr<void> ptr_;
    const detail::BoxOps* ops_ = nullptr;
};

}  // namespace Platform

template <>
struct std::hash<Platform::Any> {
    std::size_t operator()(const Platform::Any& a) const { return a.GetHashCode(); }
};
