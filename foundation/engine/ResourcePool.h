#pragma once
// ResourcePool<T>: the stack pool of Pool<T> for objects that know nothing of pooling (meshes,
// materials, scene nodes, plain buffers). It calls nothing on its objects, never destroys one
// and does not limit how many exist.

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
        _reserved.Fill(initialSizedObjectCount, [this] { return Make(); });
    }

    // The object returned last, or a new one.
    Ptr Get() { return _reserved.HasFree() ? _reserved.Pop() : Make(); }

    // ArgumentNullException for null or a destroyed engine object.
    void Return(Ptr item) { _reserved.Return(std::move(item)); }

    int Count() const noexcept { return _reserved.Count(); }
    bool HasFree() const noexcept { return _reserved.HasFree(); }

protected:
    Platform::Any GetObject() override { return Traits::Box(Get()); }
    void ReturnObject(const Platform::Any& item) override { Return(Traits::Unbox(item)); }

private:
    Ptr Make() { return Detail::CheckConstructed(_constructor(*this)); }

    Detail::FreeList<T> _reserved;
    Constructor _constructor;
};

}  // namespace Kestrel::Pooling
