#pragma once
// Small value holders whose fields are named by letters from A on, and their factories.
//
// Pair<T> and Pair<T1, T2> (likewise Trio, Quat) are distinct types, as the one-type forms add an
// indexer. Indexers map 0 to A, 1 to B, ... and every other index to the last field. The two
// pairs compare item-wise by general equality (two absent references are equal) and hash as
// (hash of A) * 397 ^ (hash of B) in wrapping 32-bit arithmetic, an absent item hashing as 0.
//
// The untyped indexers of Quat<T1..T4> and Penta read an item boxed (GetItem) and write by
// converting a boxed value to the item's type (SetItem): a value of another type is an
// InvalidCastException and leaves the item as it was; an absent value stores null in a
// reference item.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/runtime/Any.h"
#include "platform/runtime/Arithmetic.h"

namespace Kestrel {

namespace TupleDetail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

// Equality of two items as the original runtime's object.Equals(a, b): references by their
// target's own equality when it has one (identity otherwise), floats with NaN equal to NaN.
template <class T>
bool ItemEquals(const T& a, const T& b) {
    if constexpr (IsSharedPtr<T>::value) {
        if (a == nullptr || b == nullptr) return a == b;
        if (a == b) return true;
        using U = typename T::element_type;
        if constexpr (requires(const U& x) { { x.Equals(x) } -> std::convertible_to<bool>; }) return a->Equals(*b);
        else if constexpr (requires(const U& x) { { x == x } -> std::convertible_to<bool>; }) return *a == *b;
        else return false;
    } else if constexpr (std::is_same_v<T, Platform::Any>) {
        return Platform::Any::Equals(a, b);
    } else if constexpr (std::is_floating_point_v<T>) {
        return a == b || (a != a && b != b);
    } else if constexpr (requires { { a.Equals(b) } -> std::convertible_to<bool>; }) {
        return a.Equals(b);
    } else {
        return a == b;
    }
}

// 32-bit hash of an item; integers hash as themselves (64-bit ones as low ^ high), null as 0.
template <class T>
std::int32_t ItemHash(const T& x) {
    if constexpr (IsSharedPtr<T>::value) {
        if (x == nullptr) return 0;
        using U = typename T::element_type;
        if constexpr (requires(const U& u) { { u.GetHashCode() } -> std::convertible_to<std::int64_t>; })
            return static_cast<std::int32_t>(x->GetHashCode());
        else return static_cast<std::int32_t>(std::hash<const void*>{}(x.get()));
    } else if constexpr (std::is_same_v<T, Platform::Any>) {
        return static_cast<std::int32_t>(x.GetHashCode());
    } else if constexpr (std::is_enum_v<T>) {
        return ItemHash(static_cast<std::underlying_type_t<T>>(x));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
        const auto u = static_cast<std::uint64_t>(x);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int32_t>(x);
    } else if constexpr (requires { { x.GetHashCode() } -> std::convertible_to<std::int64_t>; }) {
        return static_cast<std::int32_t>(x.GetHashCode());
    } else {
        return static_cast<std::int32_t>(std::hash<T>{}(x));
    }
}

template <class A, class B>
std::int32_t PairHash(const A& a, const B& b) {
    return Platform::WrapMul(ItemHash(a), std::int32_t{397}) ^ ItemHash(b);
}

// An item boxed for an untyped read.
template <class T>
Platform::Any Box(const T& item) {
    if constexpr (std::is_same_v<T, Platform::Any>) return item;
    else return Platform::Any(item);
}

// A boxed value converted to an item's type; InvalidCastException for another type.
template <class T>
T Unbox(const Platform::Any& value) {
    if constexpr (std::is_same_v<T, Platform::Any>) {
        return value;
    } else if constexpr (IsSharedPtr<T>::value) {
        return value.As<typename T::element_type>();  // empty gives null
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.HasValue() ? value.As<std::string>() : std::string();
    } else {
        return static_cast<T>(value.As<T>());
    }
}

}  // namespace TupleDetail

// ---- Pair ----

template <class... Ts>
struct Pair;

template <class T>
struct Pair<T> {
    T A{};
    T B{};

    constexpr Pair() = default;
    constexpr Pair(T a, T b) : A(std::move(a)), B(std::move(b)) {}

    T& operator[](int index) { return index == 0 ? A : B; }
    const T& operator[](int index) const { return index == 0 ? A : B; }

    bool Equals(const Pair& other) const { return TupleDetail::ItemEquals(A, other.A) && TupleDetail::ItemEquals(B, other.B); }
    // False for an empty box and for a box of any other type.
    bool Equals(const Platform::Any& obj) const {
        const Pair* other = obj.TryAs<Pair>();
        return other != nullptr && Equals(*other);
    }
    std::int32_t GetHashCode() const { return TupleDetail::PairHash(A, B); }

    friend bool operator==(const Pair& a, const Pair& b) { return a.Equals(b); }
};

template <class T1, class T2>
struct Pair<T1, T2> {
    T1 A{};
    T2 B{};

    constexpr Pair() = default;
    constexpr Pair(T1 a, T2 b) : A(std::move(a)), B(std::move(b)) {}

    bool Equals(const Pair& other) const { return TupleDetail::ItemEquals(A, other.A) && TupleDetail::ItemEquals(B, other.B); }
    bool Equals(const Platform::Any& obj) const {
        const Pair* other = obj.TryAs<Pair>();
        return other != nullptr && Equals(*other);
    }
    std::int32_t GetHashCode() const { return TupleDetail::PairHash(A, B); }

    friend bool operator==(const Pair& a, const Pair& b) { return a.Equals(b); }
};

// ---- Trio ----

template <class... Ts>
struct Trio;

template <class T>
struct Trio<T> {
    T A{};
    T B{};
    T C{};

    constexpr Trio() = default;
    constexpr Trio(T a, T b, T c) : A(std::move(a)), B(std::move(b)), C(std::move(c)) {}

    T& operator[](int index) { return index == 0 ? A : index == 1 ? B : C; }
    const T& operator[](int index) const { return index == 0 ? A : index == 1 ? B : C; }

    bool Contains(const T& value) const { return IndexOf(value) >= 0; }
    // The first of A, B, C equal to value, or -1.
    int IndexOf(const T& value) const {
        if (TupleDetail::ItemEquals(A, value)) return 0;
        if (TupleDetail::ItemEquals(B, value)) return 1;
        if (TupleDetail::ItemEquals(C, value)) return 2;
        return -1;
    }
    void Clear() { A = B = C = T{}; }
};

template <class T1, class T2, class T3>
struct Trio<T1, T2, T3> {
    T1 A{};
    T2 B{};
    T3 C{};

    constexpr Trio() = default;
    constexpr Trio(T1 a, T2 b, T3 c) : A(std::move(a)), B(std::move(b)), C(std::move(c)) {}
};

// ---- Quat ----

// Quat<> holds the factory: Quat<>::New(a, b, c, d).
template <class... Ts>
struct Quat;

template <class T>
struct Quat<T> {
    T A{};
    T B{};
    T C{};
    T D{};

    constexpr Quat() = default;
    constexpr Quat(T a, T b, T c, T d) : A(std::move(a)), B(std::move(b)), C(std::move(c)), D(std::move(d)) {}

    T& operator[](int index) { return index == 0 ? A : index == 1 ? B : index == 2 ? C : D; }
    const T& operator[](int index) const { return index == 0 ? A : index == 1 ? B : index == 2 ? C : D; }
};

template <class T1, class T2, class T3, class T4>
struct Quat<T1, T2, T3, T4> {
    T1 A{};
    T2 B{};
    T3 C{};
    T4 D{};

    constexpr Quat() = default;
    constexpr Quat(T1 a, T2 b, T3 c, T4 d) : A(std::move(a)), B(std::move(b)), C(std::move(c)), D(std::move(d)) {}

    Platform::Any GetItem(int index) const {
        switch (index) {
            case 0: return TupleDetail::Box(A);
            case 1: return TupleDetail::Box(B);
            case 2: return TupleDetail::Box(C);
            default: return TupleDetail::Box(D);
        }
    }
    void SetItem(int index, const Platform::Any& value) {
        switch (index) {
            case 0: A = TupleDetail::Unbox<T1>(value); break;
            case 1: B = TupleDetail::Unbox<T2>(value); break;
            case 2: C = TupleDetail::Unbox<T3>(value); break;
            default: D = TupleDetail::Unbox<T4>(value); break;
        }
    }
};

template <>
struct Quat<> {
    Quat() = delete;

    template <class T1, class T2, class T3, class T4>
    static Quat<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>, std::decay_t<T4>> New(T1&& a, T2&& b, T3&& c, T4&& d) {
        return {std::forward<T1>(a), std::forward<T2>(b), std::forward<T3>(c), std::forward<T4>(d)};
    }
};

// ---- Penta ----

template <class T1, class T2, class T3, class T4, class T5>
struct Penta {
    T1 A{};
    T2 B{};
    T3 C{};
    T4 D{};
    T5 E{};

    constexpr Penta() = default;
    constexpr Penta(T1 a, T2 b, T3 c, T4 d, T5 e)
        : A(std::move(a)), B(std::move(b)), C(std::move(c)), D(std::move(d)), E(std::move(e)) {}

    Platform::Any GetItem(int index) const {
        switch (index) {
            case 0: return TupleDetail::Box(A);
            case 1: return TupleDetail::Box(B);
            case 2: return TupleDetail::Box(C);
            case 3: return TupleDetail::Box(D);
            default: return TupleDetail::Box(E);
        }
    }
    void SetItem(int index, const Platform::Any& value) {
        switch (index) {
            case 0: A = TupleDetail::Unbox<T1>(value); break;
            case 1: B = TupleDetail::Unbox<T2>(value); break;
            case 2: C = TupleDetail::Unbox<T3>(value); break;
            case 3: D = TupleDetail::Unbox<T4>(value); break;
            default: E = TupleDetail::Unbox<T5>(value); break;
        }
    }
};

// ---- Factories ----

struct Tuple {
    Tuple() = delete;

    template <class T1, class T2>
    static Pair<std::decay_t<T1>, std::decay_t<T2>> New(T1&& a, T2&& b) {
        return {std::forward<T1>(a), std::forward<T2>(b)};
    }
    template <class T1, class T2, class T3>
    static Trio<std::decay_t<T1>, std::decay_t<T2>, std::decay_t<T3>> New(T1&& a, T2&& b, T3&& c) {
        return {std::forward<T1>(a), std::forward<T2>(b), std::forward<T3>(c)};
    }
};

}  // namespace Kestrel

// The pairs serve as hash keys.
template <class... Ts>
struct std::hash<Kestrel::Pair<Ts...>> {
    std::size_t operator()(const Kestrel::Pair<Ts...>& p) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
    }
};
