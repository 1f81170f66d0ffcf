#pragma once
// The stack of free objects shared by Pool and ResourcePool: a slot array whose first Count()
// slots hold the free objects, the one returned last on top.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/engine/IPool.h"
#include "platform/engine/FloatMath.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Pooling::Detail {

template <class T>
class FreeList {
    using Traits = PoolTraits<T>;
    static constexpr bool kMarksFree = std::is_base_of_v<PoolFreeState, T>;

public:
    using Ptr = typename Traits::Ptr;

    // max(1, slots) slots at first.
    explicit FreeList(int slots) : slots_(std::max(1, slots)) { items_.reserve(static_cast<std::size_t>(slots_)); }

    FreeList(const FreeList&) = delete;
    FreeList& operator=(const FreeList&) = delete;
    ~FreeList() { Clear(); }

    int Count() const noexcept { return static_cast<int>(items_.size()); }
    int SlotCount() const noexcept { return slots_; }
    bool HasFree() const noexcept { return !items_.empty(); }

    // The free object in slot index; IndexOutOfRangeException outside 0..Count()-1.
    const Ptr& At(int index) const {
        Platform::CheckIndex(index, items_.size());
        return items_[static_cast<std::size_t>(index)];
    }

    // Pushes min(SlotCount(), count) objects from make.
    template <class Make>
    void Fill(int count, Make&& make) {
        const int initial = std::min(SlotCount(), count);
        for (int i = 0; i < initial; ++i) Push(make());
    }

    // Pushes an object handed back; a full slot array doubles first. Handing back an object
    // twice, or one made elsewhere, is the caller's fault (debug builds assert the first).
    // ArgumentNullException for null or a destroyed engine object.
    void Return(Ptr item) {
        if (!item) throw Platform::ArgumentNullException("item");
        assert(!Contains(Traits::Raw(item)) && "Return: the object is already free");
        Push(std::move(item));
    }

    // Appends the first count objects of items in order. Unless the new total stays below the
    // slot count, the slot array first becomes max(4, NextPowerOfTwo(total)) long. Every object is
    // checked before the first is taken in: ArgumentOutOfRangeException for a count outside
    // 0..items.size(), ArgumentNullException for a null or destroyed object.
    void Return(std::span<const Ptr> items, int count) {
        if (count < 0 || static_cast<std::size_t>(count) > items.size())
            throw Platform::ArgumentOutOfRangeException("count");
        const std::span<const Ptr> taken = items.first(static_cast<std::size_t>(count));
        for (const Ptr& item : taken)
            if (!item) throw Platform::ArgumentNullException("items");
        const int total = Count() + count;
        if (total >= slots_) Resize(std::max(4, Platform::FloatMath::NextPowerOfTwo(total)));
        for (const Ptr& item : taken) Append(item);
    }

    // The object returned last, or an empty Ptr when none is free. Engine objects destroyed while
    // free (a parked node whose scene was unloaded, say) are dropped on the way: they are never
    // handed out again.
    Ptr Pop() {
        while (!items_.empty()) {
            Ptr item = std::move(items_.back());
            items_.pop_back();
            if (T* raw = Traits::Raw(item)) {
                Mark(*raw, false);
                return item;
            }
        }
        return Ptr();
    }

    // Calls action(const Ptr&) on each free object that still exists, slot 0 first, over the
    // objects free when the walk began (the action may take or return objects).
    template <class F>
    void ForEach(F&& action) const {
        const std::vector<Ptr> snapshot = items_;
        for (const Ptr& item : snapshot)
            if (Traits::Raw(item) != nullptr) action(item);
    }

    // Forgets every free object (the slot count stays); none is told or destroyed.
    void Clear() noexcept {
        for (const Ptr& item : items_)
            if (T* raw = Traits::Raw(item)) Mark(*raw, false);
        items_.clear();
    }

    // True when raw is among the free objects (a linear scan, for debug checks).
    bool Contains(const T* raw) const noexcept {
        return std::any_of(items_.begin(), items_.end(), [&](const Ptr& p) { return Traits::Raw(p) == raw; });
    }

private:
    void Push(Ptr item) {
        if (Count() == slots_) Resize(slots_ * 2);
        Append(std::move(item));
    }

    void Append(Ptr item) {
        Mark(*Traits::Raw(item), true);
        items_.push_back(std::move(item));
    }

    void Resize(int slots) {
        slots_ = slots;
        items_.reserve(static_cast<std::size_t>(slots_));
    }

    static void Mark(T& item, bool free) noexcept {
        if constexpr (kMarksFree) static_cast<PoolFreeState&>(item).free_ = free;
        else (void)item, (void)free;
    }

    std::vector<Ptr> items_;
    int slots_;
};

// What a pool's constructor gave; InvalidOperationException when it gave no object.
template <class Ptr>
Ptr CheckConstructed(Ptr item) {
    if (!item) throw Platform::InvalidOperationException("The pool's constructor gave no object");
    return item;
}

}  // namespace Kestrel::Pooling::Detail
