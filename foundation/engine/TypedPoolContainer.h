#pragma once
// TypedPoolContainer<Key, P>: one process-wide Pool<P> per pair of types, made on first use.
// Key only keeps apart pools of the same object type; TypedPoolContainer<T> is the pool of T.
// Engine::Reset flushes it (the engine's objects are gone by then).

#include <memory>
#include <utility>

#include "foundation/engine/Pool.h"
#include "platform/engine/FrameHooks.h"

namespace Kestrel::Pooling {

template <class Key, class P = Key>
class TypedPoolContainer {
public:
    TypedPoolContainer() = delete;

    // Makes the pool on first use with these arguments and no taken callback (later calls
    // ignore them), then takes an object from it.
    static PoolPtr<P> Get(typename Pool<P>::Constructor constructor, int poolSize = 8, int initialCount = 0) {
        if (!_pool) {
            RegisterReset();
            _pool = std::make_shared<Pool<P>>(std::move(constructor), poolSize, initialCount);
        }
        std::shared_ptr<Pool<P>> pool = _pool;  // a constructor may flush the container
        return pool->Get();
    }

    // Drops the pool with its free objects; the next Get makes a new one.
    static void Flush() noexcept {
        if (!_pool) return;
        _pool->Clear();
        _pool.reset();
    }

private:
    static void RegisterReset() {
        static const bool registered = (Platform::FrameHooks::AddReset([] { Flush(); }), true);
        (void)registered;
    }

    static inline std::shared_ptr<Pool<P>> _pool;
};

}  // namespace Kestrel::Pooling
