/*
 * Returns a pooled object to the pool recorded when it was created, with every check made before
 * anything changes.
 */
#include "foundation/engine/Pooled.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Pooling {

void Pooled::Dispose() {
    if (IsFree()) {
        Platform::Debug::LogWarning("Dispose of a pooled object that is already free: nothing done");
        return;
    }
    IPool* pool = _pool.Get();
    if (pool == nullptr) throw Platform::InvalidOperationException("Only an object made by a pool can be disposed");
    // This local owner keeps the object alive until OnDisposed has finished, whatever the pool
    // does with its own pointer.
    std::shared_ptr<Pooled> self = weak_from_this().lock();
    if (!self) throw Platform::InvalidOperationException("A pooled object must be owned by a std::shared_ptr");
    pool->Return(Platform::Any(self));
    OnDisposed();
}

}  // namespace Kestrel::Pooling
