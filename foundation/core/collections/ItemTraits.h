#pragma once
// How the collections compare, box, type-test and print their items.
//
// References are std::shared_ptr (or Platform::Any). Equality is "the item's own equality":
// two null references are equal, the same reference is equal to itself, and two different
// objects are equal when the pointee offers Equals(const U&) or operator==; a pointee with
// neither compares by identity. Floats are equal to themselves also when NaN, so a NaN can be
// found, as the original runtime's Equals did.

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/runtime/Any.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Kestrel::Collections {

namespace Detail {

template <class T>
struct SharedPointee {
    using type = void;
};
template <class U>
struct SharedPointee<std::shared_ptr<U>> {
    using type = U;
};

template <class T>
inline constexpr bool IsSharedPtr = !std::is_void_v<typename SharedPointee<T>::type>;

}  // namespace Detail

// What converting a value to another item type gave.
enum class ConvertResult {
    Ok,         // converted
    Null,       // the value was a null reference (the result holds null when the target can)
    WrongType,  // the value is of another type
};

struct ItemTraits {
    // Item types that can hold a null reference.
    template <class T>
    static constexpr bool IsNullable =
        Detail::IsSharedPtr<T> || std::is_same_v<T, Platform::Any> || std::is_pointer_v<T>;

    template <class T>
    static bool IsNull(const T& value) noexcept {
        if constexpr (std::is_same_v<T, Platform::Any>) return !value.HasValue();
        else if constexpr (IsNullable<T>) return value == nullptr;
        else return false;
    }

    // The general item equality (see the header comment).
    template <class T>
    static bool Equals(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Platform::Any>) {
            return Platform::Any::Equals(a, b);
        } else if constexpr (Detail::IsSharedPtr<T> || std::is_pointer_v<T>) {
            if (a == b) return true;
            if (a == nullptr || b == nullptr) return false;
            if constexpr (requires { { a->Equals(*b) } -> std::convertible_to<bool>; }) {
                return static_cast<bool>(a->Equals(*b));
            } else if constexpr (requires { { *a == *b } -> std::convertible_to<bool>; }) {
                return static_cast<bool>(*a == *b);
            } else {
                return false;
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            return a == b || (a != a && b != b);
        } else if constexpr (requires { { a == b } -> std::convertible_to<bool>; }) {
            return static_cast<bool>(a == b);
        } else {
            static_assert(requires { { a.Equals(b) } -> std::convertible_to<bool>; },
                          "the item type needs operator== or Equals");
            return static_cast<bool>(a.Equals(b));
        }
    }

    // The item as a general object: references keep their identity, values are boxed.
    template <class T>
    static Platform::Any Box(const T& value) {
        if constexpr (std::is_same_v<T, Platform::Any>) return value;
        else if constexpr (Detail::IsSharedPtr<T>) return value ? Platform::Any(value) : Platform::Any();
        else return Platform::Any(value);
    }

    // Converts value to R by a type test, not a conversion of numbers: a 32-bit integer is no
    // 64-bit one. References convert to their base and derived classes. On Null, result is set
    // to null when R can hold it; on WrongType it is left alone.
    template <class R, class T>
    static ConvertResult TryConvert(const T& value, R& result) {
        if (IsNull(value)) {
            if constexpr (IsNullable<R>) result = R();
            return ConvertResult::Null;
        }
        if constexpr (std::is_same_v<T, R>) {
            result = value;
            return ConvertResult::Ok;
        } else if constexpr (std::is_same_v<R, Platform::Any>) {
            result = Box(value);
            return ConvertResult::Ok;
        } else if constexpr (std::is_same_v<T, Platform::Any>) {
            if constexpr (Detail::IsSharedPtr<R> &&
                          std::is_base_of_v<Platform::Object, typename Detail::SharedPointee<R>::type>) {
                auto object = value.template TryAs<typename Detail::SharedPointee<R>::type>();
                if (!object) return ConvertResult::WrongType;
                result = std::move(object);
                return ConvertResult::Ok;
            } else if constexpr (requires { value.template TryAs<R>(); }) {
                const auto* boxed = value.template TryAs<R>();
                if (!boxed) return ConvertResult::WrongType;
                result = static_cast<R>(*boxed);
                return ConvertResult::Ok;
            } else {
                return ConvertResult::WrongType;
            }
        } else if constexpr (Detail::IsSharedPtr<T> && Detail::IsSharedPtr<R>) {
            using From = typename Detail::SharedPointee<T>::type;
            using To = typename Detail::SharedPointee<R>::type;
            if constexpr (std::is_base_of_v<To, From>) {
                result = value;
                return ConvertResult::Ok;
            } else if constexpr (std::is_polymorphic_v<From>) {
                auto cast = std::dynamic_pointer_cast<To>(value);
                if (!cast) return ConvertResult::WrongType;
                result = std::move(cast);
                return ConvertResult::Ok;
            } else {
                return ConvertResult::WrongType;
            }
        } else {
            return ConvertResult::WrongType;
        }
    }

    // A general object stored into a collection of T: a value of another type is an
    // InvalidCastException, null for a type that cannot hold it an ArgumentNullException.
    template <class T>
    static T Unbox(const Platform::Any& value) {
        T result{};
        switch (TryConvert(value, result)) {
            case ConvertResult::Ok:
                return result;
            case ConvertResult::Null:
                if constexpr (IsNullable<T>) return result;
                throw Platform::ArgumentNullException("value");
            case ConvertResult::WrongType:
                break;
        }
        throw Platform::InvalidCastException("Specified cast is not valid.");
    }

    // The standard text form of an item, numbers in the current culture as the device shows
    // them; "" for a null reference.
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (Detail::IsSharedPtr<T> &&
                             requires { { value->ToString() } -> std::convertible_to<std::string>; }) {
            return value ? std::string(value->ToString()) : std::string();
        } else {
            return Platform::FormatValue(Box(value), "", Platform::Culture::Current());
        }
    }
};

}  // namespace Kestrel::Collections
