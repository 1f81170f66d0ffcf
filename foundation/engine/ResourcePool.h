#pragma once
// ResourcePool<T>: the stack pool of Pool<T> for objects that know nothing of pooling (meshes,
// materials, scene nodes, plain buffers). It calls nothing on its objects, never destroys one
// and does not limit how many exist. Engine objects destroyed while free are skipped by Get.

#include <functional>
#include <span>
#include <utility>

#include "foundation/engine/IPool.h"
#include "foundation/engine/PoolFreeList.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Pooling {

template <class T>
class ResourcePool final : public IPool {
    using Traits = Detail::PoolTraits<T>;

public:
    using Ptr = PoolPtr<T>;
    using Constructor = std::function<Ptr(ResourcePool&)>;

    // Fills min(max(1, poolSize), initialSizedObjectCount) objects at once. ArgumentNullException
    // without a constructor.
    explicit ResourcePool(Constructor constructor, int poolSize = 32, int initialSizedObjectCount = 0)
        : _reserved(poolSize), _constructor(std::move(constructor)) {
        Platform::ThrowIfNull(_constructor, "constructor");
        _reserved.Fill(initialSizedObjectCount, [this] { return Make(); });
    }

    // The object returned last, or a new one.
    Ptr Get() {
        if (Ptr item = _reserved.Pop()) return item;
        return Make();
    }

    // ArgumentNullException for null or a destroyed engine object.
    void Return(Ptr item) { _reserved.Return(std::move(item)); }
    // Appends the first count objects of items, in order; the slot array grows to the next power
    // of two of the new total (at least 4) unless that total stays below the slot count.
    // ArgumentOutOfRangeException for a count outside 0..items.size(), ArgumentNullException for
    // a null or destroyed object; nothing is taken in then.
    void Return(std::span<const Ptr> items, int count) { _reserved.Return(items, count); }

    // action(T&) on each free object, slot 0 first.
    template <class F>
    void ForEach(F&& action) const {
        _reserved.ForEach([&action](const Ptr& item) { action(*item); });
    }
    void Clear() override { _reserved.Clear(); }

    // The free object in slot index; IndexOutOfRangeException outside 0..Count()-1.
    const Ptr& operator[](int index) const { return _reserved.At(index); }
    int Count() const noexcept { return _reserved.Count(); }
    bool HasFree() const noexcept { return _reserved.HasFree(); }
    int SlotCount() const noexcept { return _reserved.SlotCount(); }

protected:
    Platform::Any GetObject() override { return Traits::Box(Get()); }
    void ReturnObject(const Platform::Any& item) override { Return(Traits::Unbox(item)); }
    void ForEachObject(const std::function<void(const Platform::Any&)>& action) override {
        _reserved.ForEach([&action](const Ptr& item) { action(Traits::Box(item)); });
    }

private:
    Ptr Make() { return Detail::CheckConstructed(_constructor(*this)); }

    Detail::FreeList<T> _reserved;
    Constructor _constructor;
};

}  // namespace Kestrel::Pooling
