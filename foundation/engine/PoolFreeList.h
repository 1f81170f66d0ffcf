#pragma once
// The stack of free objects shared by Pool and ResourcePool.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace Kestrel::Pooling::Detail {

template <class Ptr>
class FreeList {
public:
    // Room for max(1, slots) objects at first; the room doubles whenever it is full.
    explicit FreeList(int slots) { items_.reserve(static_cast<std::size_t>(std::max(1, slots))); }

    int Count() const noexcept { return static_cast<int>(items_.size()); }
    int SlotCount() const noexcept { return static_cast<int>(items_.capacity()); }
    bool HasFree() const noexcept { return !items_.empty(); }

    void Push(Ptr item) {
        if (items_.size() == items_.capacity()) items_.reserve(items_.capacity() * 2);
        items_.push_back(std::move(item));
    }

    // The object returned last. The list must not be empty.
    Ptr Pop() {
        assert(!items_.empty());
        Ptr item = std::move(items_.back());
        items_.pop_back();
        return item;
    }

    // True when raw is among the free objects (a linear scan, for debug checks).
    template <class Raw>
    bool Contains(const Raw* raw, const Raw* (*rawOf)(const Ptr&)) const noexcept {
        return std::any_of(items_.begin(), items_.end(), [&](const Ptr& p) { return rawOf(p) == raw; });
    }

private:
    std::vector<Ptr> items_;
};

}  // namespace Kestrel::Pooling::Detail
