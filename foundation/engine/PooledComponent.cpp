/*
 * Parks a pooled component for reuse or destroys its node, and wakes it again when it is taken.
 */
#include "foundation/engine/PooledComponent.h"

#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/ObjectBox.h"
#include "foundation/engine/StaticPool.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Pooling {

Platform::Transform& PooledComponent::Transform() const {
    // Falls back to the live lookup while nothing is cached, as before CacheTransform has run.
    if (Platform::Transform* cached = _transform.Get()) return *cached;
    return transform();
}

void PooledComponent::OnTaken() { sceneNode().SetActive(true); }

void PooledComponent::Destroy() { Engine::EngineUtil::DestroyObject(&sceneNode()); }

void PooledComponent::Dispose() {
    if (IsDestroyed()) return;
    if (IsFree()) {
        Platform::Debug::LogWarning("Dispose of a pooled component that is already free: nothing done", this);
        return;
    }
    IPool* pool = _pool.Get();
    if (pool == nullptr || DestroyOnReturn) {
        Destroy();
        return;
    }
    // Returning comes first: if it throws, the component keeps its parent and stays active.
    pool->Return(Engine::ObjectBox::Box(this));
    Transform().SetParent(StaticPool::PoolObjectTransform.Get());
    sceneNode().SetActive(false);
}

}  // namespace Kestrel::Pooling
