/*
 * Keeps the pool registry and the root for parked components, and empties pools on request. The
 * registry is built on first use through State, which also hooks both into the engine reset.
 */
#include "foundation/engine/StaticPool.h"

#include <vector>

#include "platform/engine/FrameHooks.h"

namespace Kestrel::Pooling {

using Platform::EngineObject;
using Platform::SceneNode;

StaticPool::Registry& StaticPool::State() {
    static Registry registry;
    static const bool registered = (Platform::FrameHooks::AddReset([] {
                                        registry = Registry();
                                        PoolObjectTransform.Reset();
                                    }),
                                    true);
    (void)registered;
    return registry;
}

void StaticPool::Initialize() {
    // Called for its side effect: the reset hook must exist before the root is set, even if no
    // pool has been registered yet.
    State();
    if (PoolObjectTransform) return;
    SceneNode& root = SceneNode::Create("[Static Pool]");
    EngineObject::KeepAcrossSceneLoads(root);
    PoolObjectTransform = root.transform();
}

void StaticPool::Clear() { State().entityPools.Clear(); }

void StaticPool::ReturnPooledBlueprintInstance(const EngineObject& blueprint, EngineObject& instance) {
    if (TemplatePool* found = State().blueprintPools.TryGet(blueprint.GetInstanceID()))
        found->pool->Return(Engine::ObjectBox::Box(&instance));
}

void StaticPool::ClearAndDestroy(ResourcePool<SceneNode>& pool) {
    // Nodes are destroyed while the pool still lists them; after Clear they could no longer be
    // reached from here.
    pool.ForEach([](SceneNode& node) { Engine::EngineUtil::DestroyObject(&node); });
    pool.Clear();
}

void StaticPool::ForEachComponentPool(const std::function<bool(TemplatePool&)>& accept) {
    // Over the entries present at the start: a predicate may register pools of its own.
    std::vector<TemplatePool> entries;
    // Each copied entry shares ownership of its pool, so the pool outlives any change to the map
    // during the loop. Pools registered meanwhile are left for the next call.
    for (const auto& [id, entry] : State().componentPools) entries.push_back(entry);
    for (TemplatePool& entry : entries) {
        if (!accept(entry)) continue;
        entry.pool->ForEach([](const Platform::Any& item) {
            Engine::EngineUtil::DestroyWithSceneNode(dynamic_cast<Platform::Component*>(Engine::ObjectBox::Unbox(item)));
        });
        entry.pool->Clear();
    }
}

}  // namespace Kestrel::Pooling
