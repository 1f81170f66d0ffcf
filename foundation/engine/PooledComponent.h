#pragma once
// PooledComponent: the base of pooled scene components. A pool that made the component is
// remembered in OnCreated; Dispose then parks it (back in the pool, under
// StaticPool::PoolObjectTransform, its node inactive) or, without a pool or with DestroyOnReturn,
// destroys its node. Kinds derive through Platform::ComponentT<Kind, PooledComponent>; one with
// its own Awake calls CacheTransform first.

#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Pooling {

class PooledComponent : public Platform::Behaviour, public virtual IPoolable, public PoolFreeState {
    PLATFORM_CLASS(PooledComponent, "Kestrel.Pooling", PLATFORM_BASE(Platform::Behaviour), PLATFORM_INTERFACES(IPoolable),
                   PLATFORM_FIELD(DestroyOnReturn))

public:
    // When true, Dispose destroys the node instead of returning the component to its pool.
    bool DestroyOnReturn = true;

    // The transform cached at creation (the node's own before that).
    Platform::Transform& Transform() const;

    // Activates the node.
    void OnTaken() override;
    // Destroys the node through the engine.
    void Destroy() override;
    void OnCreated(IPool& pool) override { _pool = pool.Handle(); }
    // Nothing for a destroyed component; a free one logs a warning and stays as it is. Without a
    // pool, or with DestroyOnReturn, Destroy(); else back to the pool, under the pool root (the
    // top level of its scene while there is none), node inactive.
    void Dispose() override;

    void Awake() override { CacheTransform(); }

protected:
    PooledComponent() = default;
    // A copy keeps the settings only: no pool, not free.
    PooledComponent(const PooledComponent& other)
        : IPoolable(), Behaviour(other), PoolFreeState(), DestroyOnReturn(other.DestroyOnReturn) {}

    virtual void CacheTransform() { _transform = transform(); }

    Platform::Ref<Platform::Transform> _transform;
    PoolHandle _pool;
};

}  // namespace Kestrel::Pooling
