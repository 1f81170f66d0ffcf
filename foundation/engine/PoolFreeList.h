#pragma once
// The stack of free objects shared by Pool and ResourcePool.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "foundation/engine/IPool.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Pooling::Detail {

template <class T>
class FreeList {
    using Traits = PoolTraits<T>;

public:
    using Ptr = typename Traits::Ptr;

    // Room for max(1, slots) objects at first; the room doubles whenever it is full.
    explicit FreeList(int slots) { items_.reserve(static_cast<std::size_t>(std::max(1, slots))); }

    int Count() const noexcept { return static_cast<int>(items_.size()); }
    int SlotCount() const noexcept { return static_cast<int>(items_.capacity()); }
    bool HasFree() const noexcept { return !items_.empty(); }

    // Pushes min(SlotCount(), count) objects from make.
    template <class Make>
    void Fill(int count, Make&& make) {
        const int initial = std::min(SlotCount(), count);
        for (int i = 0; i < initial; ++i) Push(make());
    }

    void Push(Ptr item) {
        if (items_.size() == items_.capacity()) items_.reserve(items_.capacity() * 2);
        items_.push_back(std::move(item));
    }

    // Pushes an object handed back. Handing back an object twice, or one made elsewhere, is the
    // caller's fault (debug builds assert the first). ArgumentNullException for null or a
    // destroyed engine object.
    void Return(Ptr item) {
        if (!item) throw Platform::ArgumentNullException("item");
        assert(!Contains(Traits::Raw(item)) && "Return: the object is already free");
        Push(std::move(item));
    }

    // The object returned last. The list must not be empty.
    Ptr Pop() {
        assert(!items_.empty());
        Ptr item = std::move(items_.back());
        items_.pop_back();
        return item;
    }

    // True when raw is among the free objects (a linear scan, for debug checks).
    bool Contains(const T* raw) const noexcept {
        return std::any_of(items_.begin(), items_.end(), [&](const Ptr& p) { return Traits::Raw(p) == raw; });
    }

private:
    std::vector<Ptr> items_;
};

// What a pool's constructor gave; InvalidOperationException when it gave no object.
template <class Ptr>
Ptr CheckConstructed(Ptr item) {
    if (!item) throw Platform::InvalidOperationException("The pool's constructor gave no object");
    return item;
}

}  // namespace Kestrel::Pooling::Detail
