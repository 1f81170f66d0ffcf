#pragma once
// Pooled: the base of pooled plain objects. The pool that made an object is remembered in
// OnCreated; Dispose hands the object back to it and then calls OnDisposed, where derived
// classes clear their state. Pooled objects are owned by std::shared_ptr (the pool's
// constructor makes them with std::make_shared), which Dispose needs to hand itself back.

#include <memory>

#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Pooling {

class Pooled : public Platform::Object, public virtual IPoolable, public std::enable_shared_from_this<Pooled> {
    PLATFORM_CLASS(Pooled, "Kestrel.Pooling", PLATFORM_INTERFACES(IPoolable))

public:
    Pooled() = default;
    Pooled(const Pooled&) = delete;
    Pooled& operator=(const Pooled&) = delete;

    void OnTaken() override {}
    void Destroy() override {}
    void OnCreated(IPool& pool) override { _pool = pool.Handle(); }

    // Hands the object back to its pool, then OnDisposed. Only an object that a pool made may be
    // disposed: InvalidOperationException otherwise (also once its pool no longer exists, or
    // when no shared_ptr owns the object).
    void Dispose() override;

protected:
    virtual void OnDisposed() {}

    PoolHandle _pool;
};

}  // namespace Kestrel::Pooling
