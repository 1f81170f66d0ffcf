#pragma once
// Three inline slots of references, addressed by index 0 to 2; searches compare identities.

#include <memory>
#include <type_traits>

#include "foundation/core/collections/ItemTraits.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Collections {

template <class T>
    requires ItemTraits::IsNullable<T>
struct FixedArray3 {
    // IndexOutOfRangeException for any index but 0, 1 and 2.
    T& operator[](int index) { return Slot(*this, index); }
    const T& operator[](int index) const { return Slot(*this, index); }

    bool Contains(const T& value) const noexcept { return IndexOf(value) >= 0; }

    // The first slot holding the very object value, -1 when none.
    int IndexOf(const T& value) const noexcept {
        if (Same(_0, value)) return 0;
        if (Same(_1, value)) return 1;
        if (Same(_2, value)) return 2;
        return -1;
    }

    void Clear() noexcept {
        _0 = T();
        _1 = T();
        _2 = T();
    }

private:
    template <class Self>
    static auto& Slot(Self& self, int index) {
        switch (index) {
            case 0: return self._0;
            case 1: return self._1;
            case 2: return self._2;
            default: throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
    }

    static bool Same(const T& a, const T& b) noexcept {
        if constexpr (std::is_same_v<T, Platform::Any>) return Platform::Any::ReferenceEquals(a, b);
        else return a == b;
    }

    T _0{};
    T _1{};
    T _2{};
};

}  // namespace Kestrel::Collections
