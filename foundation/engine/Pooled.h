#pragma once
// Pooled: the base of pooled plain objects. The pool that made an object is remembered in
// OnCreated; Dispose hands the object back to it and then calls OnDisposed, where derived
// classes clear their state. Pooled objects are owned by std::shared_ptr (the pool's
// constructor makes them with std::make_shared), which Dispose needs to hand itself back.
//
//   auto result = Pooled::New<ParsingResult>([](auto&) { return std::make_shared<ParsingResult>(); });
//   ...
//   result->Dispose();  // free again; a second Dispose only warns

#include <memory>
#include <utility>

#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/Pool.h"
#include "foundation/engine/TypedPoolContainer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Pooling {

class Pooled : public Platform::Object,
               public virtual IPoolable,
               public PoolFreeState,
               public std::enable_shared_from_this<Pooled> {
    PLATFORM_CLASS(Pooled, "Kestrel.Pooling", PLATFORM_INTERFACES(IPoolable))

public:
    Pooled() = default;
    Pooled(const Pooled&) = delete;
    Pooled& operator=(const Pooled&) = delete;

    void OnTaken() override {}
    void Destroy() override {}
    void OnCreated(IPool& pool) override { _pool = pool.Handle(); }

    // Hands the object back to its pool, then OnDisposed. An object that is free already logs a
    // warning and stays as it is. Only an object that a pool made may be disposed:
    // InvalidOperationException otherwise (also once its pool no longer exists, or when no
    // shared_ptr owns the object).
    void Dispose() override;

    // A T from the shared pool of T (TypedPoolContainer<T>), made on first use with 8 slots and
    // none built ahead; later calls ignore the constructor.
    template <class T>
    static std::shared_ptr<T> New(typename Pool<T>::Constructor constructor) {
        return TypedPoolContainer<T>::Get(std::move(constructor), 8, 0);
    }
    // Drops the shared pool of T with its free objects.
    template <class T>
    static void FlushPooled() noexcept {
        TypedPoolContainer<T>::Flush();
    }

protected:
    virtual void OnDisposed() {}

    PoolHandle _pool;
};

}  // namespace Kestrel::Pooling
