#pragma once
// A value holding one reference whose equality is the identity of the reference: two pointers
// are equal when they refer to the same object (or both to none), whatever the objects' own
// equality says.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Any.h"

namespace Kestrel {

template <class T>
struct Pointer {
    std::shared_ptr<T> Item;

    bool Equals(const Pointer& other) const noexcept { return Item == other.Item; }

    // False when obj is not a Pointer<T>.
    bool Equals(const Platform::Any& obj) const {
        const Pointer* other = obj.TryAs<Pointer>();
        return other && Equals(*other);
    }

    // The identity hash of Item; 0 for none.
    int GetHashCode() const noexcept {
        if (!Item) return 0;
        const auto h = static_cast<std::uint64_t>(std::hash<const T*>{}(Item.get()));
        return static_cast<int>(static_cast<std::uint32_t>(h ^ (h >> 32)));
    }

    friend bool operator==(const Pointer& a, const Pointer& b) noexcept { return a.Item == b.Item; }
};

}  // namespace Kestrel
