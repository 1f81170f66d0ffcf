#pragma once
// Pool<T>: a stack of free IPoolable objects, last returned first taken. Taking never fails: an
// empty pool makes a new object with its constructor. The room for free objects doubles when a
// return finds it full, so the size given is a starting size, not a limit. Engine objects that
// were destroyed while free are skipped by Get, which builds a new object instead.
//
//   Pool<Shape> pool([](Pool<Shape>&) { return std::make_shared<Shape>(); }, 8);
//   std::shared_ptr<Shape> shape = pool.Get();
//   ...
//   shape->Dispose();  // a Pooled object goes back to the pool that made it
//
// Objects are held as PoolPtr<T> (IPool.h): Ref<T> for engine objects, std::shared_ptr<T> for
// everything else.

#include <functional>
#include <type_traits>
#include <utility>

#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/PoolFreeList.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Pooling {

template <class T>
class Pool final : public IPool {
    static_assert(std::is_base_of_v<IPoolable, T>, "Pool<T>: T must be IPoolable (use ResourcePool for other objects)");
    using Traits = Detail::PoolTraits<T>;

public:
    using Ptr = PoolPtr<T>;
    using Constructor = std::function<Ptr(Pool&)>;
    using TakenCallback = std::function<void(Pool&, T&)>;

    // Fills min(max(1, poolSize), initialSizedObjectCount) objects at once, each told OnCreated.
    // ArgumentNullException without a constructor.
    explicit Pool(Constructor constructor, int poolSize = 32, int initialSizedObjectCount = 0, TakenCallback onTaken = {})
        : _reserved(poolSize), _constructor(std::move(constructor)), _onTaken(std::move(onTaken)) {
        Platform::ThrowIfNull(_constructor, "constructor");
        _reserved.Fill(initialSizedObjectCount, [this] { return Make(); });
    }

    // The object returned last (onTaken, then its OnTaken), or a new one (its OnCreated, then
    // onTaken; no OnTaken). The constructor's errors pass.
    Ptr Get() {
        if (Ptr item = _reserved.Pop()) {
            if (_onTaken) _onTaken(*this, *item);
            item->OnTaken();
            return item;
        }
        Ptr item = Make();
        if (_onTaken) _onTaken(*this, *item);
        return item;
    }

    // Pushes the object as the next free one; nothing is called on it. Handing back an object
    // twice, or one made elsewhere, is the caller's fault (debug builds assert the first).
    // ArgumentNullException for null or a destroyed engine object.
    void Return(Ptr item) { _reserved.Return(std::move(item)); }

    // action(T&) on each free object, slot 0 first.
    template <class F>
    void ForEach(F&& action) const {
        _reserved.ForEach([&action](const Ptr& item) { action(*item); });
    }
    void Clear() override { _reserved.Clear(); }

    // The free object in slot index (0 returned first of those present); IndexOutOfRangeException
    // outside 0..Count()-1.
    const Ptr& operator[](int index) const { return _reserved.At(index); }
    // Free objects.
    int Count() const noexcept { return _reserved.Count(); }
    bool HasFree() const noexcept { return _reserved.HasFree(); }
    // Room for free objects before the next doubling.
    int SlotCount() const noexcept { return _reserved.SlotCount(); }

protected:
    Platform::Any GetObject() override { return Traits::Box(Get()); }
    void ReturnObject(const Platform::Any& item) override { Return(Traits::Unbox(item)); }
    void ForEachObject(const std::function<void(const Platform::Any&)>& action) override {
        _reserved.ForEach([&action](const Ptr& item) { action(Traits::Box(item)); });
    }

private:
    Ptr Make() {
        Ptr item = Detail::CheckConstructed(_constructor(*this));
        item->OnCreated(*this);
        return item;
    }

    Detail::FreeList<T> _reserved;
    Constructor _constructor;
    TakenCallback _onTaken;
};

}  // namespace Kestrel::Pooling
