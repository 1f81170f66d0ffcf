#pragma once
// ResourcePool<T>: the stack pool of Pool<T> for objects that know nothing of pooling (meshes,
// materials, scene nodes, plain buffers). It calls nothing on its objects, never destroys one
// and does not limit how many exist.

#include <algorithm>
#include <cassert>
#include <functional>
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
        const int initial = std::min(_reserved.SlotCount(), initialSizedObjectCount);
        for (int i = 0; i < initial; ++i) _reserved.Push(Make());
    }

    // The object returned last, or a new one.
    Ptr Get() { return _reserved.HasFree() ? _reserved.Pop() : Make(); }

    // ArgumentNullException for null or a destroyed engine object.
    void Return(Ptr item) {
        if (!item) throw Platform::ArgumentNullException("item");
        assert(!_reserved.Contains(Traits::Raw(item), &Traits::Raw) && "ResourcePool::Return: the object is already free");
        _reserved.Push(std::move(item));
    }

    int Count() const noexcept { return _reserved.Count(); }
    bool HasFree() const noexcept { return _reserved.HasFree(); }

protected:
    Platform::Any GetObject() override { return Traits::Box(Get()); }
    void ReturnObject(const Platform::Any& item) override { Return(Traits::Unbox(item)); }

private:
    Ptr Make() {
        Ptr item = _constructor(*this);
        if (!item) throw Platform::InvalidOperationException("The pool's constructor gave no object");
        return item;
    }

    Detail::FreeList<Ptr> _reserved;
    Constructor _constructor;
};

}  // namespace Kestrel::Pooling
