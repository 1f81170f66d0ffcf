#pragma once
// StaticPool: the process-wide registry of pools, keyed by any value or by a template, with the
// clone-from-template operations of the visual effects:
//
//   Effect& effect = StaticPool::ClonePooled(effectTemplate, &holder.transform());
//   ...
//   effect.Dispose();   // parked under "[Static Pool]" until taken again
//
// Templates are known by their instance ids (unique for the run). The maps live for the whole
// run; Engine::Reset forgets them with everything else. A lookup that finds a pool of another
// element type raises InvalidCastException, except GetPool and the template-node
// GetResourcePool, which give null.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/ObjectBox.h"
#include "foundation/engine/Pool.h"
#include "foundation/engine/ResourcePool.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Pooling {

// What a keyed pool is registered under: an engine object (by its instance id) or any other
// value (by general equality, as Any compares).
class PoolKey {
public:
    PoolKey(const Platform::EngineObject& object) noexcept : objectId_(object.GetInstanceID()) {}  // NOLINT: implicit
    template <class T>
        requires(!std::is_base_of_v<Platform::EngineObject, std::remove_cvref_t<T>> &&
                 !std::is_same_v<std::remove_cvref_t<T>, PoolKey> && std::is_constructible_v<Platform::Any, T &&>)
    PoolKey(T&& value) : value_(std::forward<T>(value)) {  // NOLINT: implicit, like boxing
        if (!value_.HasValue()) throw Platform::ArgumentNullException("key");
    }

    friend bool operator==(const PoolKey& a, const PoolKey& b) {
        return a.objectId_ == b.objectId_ && (a.objectId_ != 0 || Platform::Any::Equals(a.value_, b.value_));
    }
    std::size_t Hash() const { return objectId_ != 0 ? std::hash<int>{}(objectId_) : value_.GetHashCode(); }

    struct Hasher {
        std::size_t operator()(const PoolKey& key) const { return key.Hash(); }
    };

private:
    int objectId_ = 0;
    Platform::Any value_;
};

class StaticPool {
public:
    StaticPool() = delete;

    // The root under which free pooled components are parked; empty until Initialize.
    static inline Platform::Ref<Platform::Transform> PoolObjectTransform;

    // Creates the root "[Static Pool]", kept across scene loads, as PoolObjectTransform; nothing
    // when it exists already. Until then free components are parked at the top level of the
    // current scene and go with it.
    static void Initialize();
    // Empties the keyed resource pools (the pools themselves are untouched).
    static void Clear();

    // ---- Keyed resource pools ---------------------------------------------------------------
    // The pool registered under key, or null.
    template <class T>
    static ResourcePool<T>* GetResourcePool(const PoolKey& key) {
        std::shared_ptr<IPool>* found = State().entityPools.TryGet(key);
        return found != nullptr ? &Expect<ResourcePool<T>>(**found) : nullptr;
    }
    // The pool registered under key, else a new ResourcePool(createInstance, poolSize,
    // initialCount) registered under it.
    template <class T>
    static ResourcePool<T>& GetResourcePool(const PoolKey& key, typename ResourcePool<T>::Constructor createInstance,
                                            int poolSize = 32, int initialCount = 0) {
        if (ResourcePool<T>* pool = GetResourcePool<T>(key)) return *pool;
        auto pool = std::make_shared<ResourcePool<T>>(std::move(createInstance), poolSize, initialCount);
        State().entityPools.Add(key, pool);
        return *pool;
    }
    template <class T>
    static bool TryGetPool(const PoolKey& key, ResourcePool<T>*& pool) {
        pool = GetResourcePool<T>(key);
        return pool != nullptr;
    }
    // Registers pool under key unless the key is registered already (the first one stays).
    template <class T>
    static void SetPool(const PoolKey& key, std::shared_ptr<ResourcePool<T>> pool) {
        Platform::ThrowIfNull(pool, "pool");
        if (!State().entityPools.ContainsKey(key)) State().entityPools.Add(key, std::move(pool));
    }

    // ---- Keyed and template pools made on first use -----------------------------------------
    // The Pool registered under key, else a new Pool(createInstance, 2, 0); null when the
    // registered one holds another type.
    template <class T>
    static Pool<T>* GetPool(const PoolKey& key, typename Pool<T>::Constructor createInstance) {
        auto& pools = State().sceneNodePools;
        if (std::shared_ptr<IPool>* found = pools.TryGet(key)) return dynamic_cast<Pool<T>*>(found->get());
        auto pool = std::make_shared<Pool<T>>(std::move(createInstance), 2, 0);
        pools.Add(key, pool);
        return pool.get();
    }
    // The resource pool of the template node, else a new ResourcePool(createInstance, 2, 0);
    // null when the registered one holds another type.
    template <class T>
    static ResourcePool<T>* GetResourcePool(const Platform::SceneNode& blueprint,
                                            typename ResourcePool<T>::Constructor createInstance) {
        auto& pools = State().sceneNodeResourcePools;
        if (TemplatePool* found = pools.TryGet(blueprint.GetInstanceID()))
            return dynamic_cast<ResourcePool<T>*>(found->pool.get());
        auto pool = std::make_shared<ResourcePool<T>>(std::move(createInstance), 2, 0);
        pools.Add(blueprint.GetInstanceID(), Entry(blueprint, pool));
        return pool.get();
    }

    // The pool of copies of the template (any engine object), else a new one of 32 slots
    // whose constructor clones the template.
    template <class T>
        requires std::is_base_of_v<Platform::EngineObject, T>
    static ResourcePool<T>& GetSceneNodePool(const T& blueprint) {
        auto& pools = State().blueprintPools;
        if (TemplatePool* found = pools.TryGet(blueprint.GetInstanceID())) return Expect<ResourcePool<T>>(*found->pool);
        auto pool = std::make_shared<ResourcePool<T>>(
            [source = Platform::Ref<T>(const_cast<T&>(blueprint))](ResourcePool<T>&) {
                return Platform::Ref<T>(Engine::EngineUtil::Clone(source.Value()));
            },
            32, 0);
        pools.Add(blueprint.GetInstanceID(), Entry(blueprint, pool));
        return *pool;
    }
    // A free copy of the template, or a new one.
    template <class T>
        requires std::is_base_of_v<Platform::EngineObject, T>
    static T& CloneFromPool(const T& blueprint) {
        return GetSceneNodePool(blueprint).Get().Value();
    }
    // Hands instance back to the template's pool when one is registered; else nothing.
    static void ReturnPooledBlueprintInstance(const Platform::EngineObject& blueprint, Platform::EngineObject& instance);

    // The pool of pooled copies of the template component, else a new one of 32 slots whose
    // constructor clones the template's node under PoolObjectTransform.
    template <class T>
        requires std::is_base_of_v<Platform::Component, T> && std::is_base_of_v<IPoolable, T>
    static Pool<T>& GetComponentPool(const T& blueprintComponent) {
        auto& pools = State().componentPools;
        if (TemplatePool* found = pools.TryGet(blueprintComponent.GetInstanceID())) return Expect<Pool<T>>(*found->pool);
        auto pool = std::make_shared<Pool<T>>(
            [source = Platform::Ref<T>(const_cast<T&>(blueprintComponent))](Pool<T>&) {
                T& copy = Engine::EngineUtil::Clone(source.Value());
                copy.transform().SetParent(PoolObjectTransform.Get());
                return Platform::Ref<T>(copy);
            },
            32, 0);
        pools.Add(blueprintComponent.GetInstanceID(), Entry(blueprintComponent, pool));
        return *pool;
    }
    // A free pooled copy of the template component, or a new one.
    template <class T>
    static T& ClonePooled(const T& blueprintComponent) {
        return GetComponentPool(blueprintComponent).Get().Value();
    }
    // The same, then put under parent at the template's local position and rotation.
    template <class T>
    static T& ClonePooled(const T& blueprintComponent, Platform::Transform* parent) {
        T& copy = ClonePooled(blueprintComponent);
        Platform::Transform& transform = copy.transform();
        transform.SetParent(parent);
        transform.SetLocalPosition(blueprintComponent.transform().localPosition());
        transform.SetLocalRotation(blueprintComponent.transform().localRotation());
        return copy;
    }

    // ---- Clearing -----------------------------------------------------------------------------
    // Destroys every free node of the pool, then clears it.
    static void ClearAndDestroy(ResourcePool<Platform::SceneNode>& pool);
    // Destroy() on every free object of the pool, then clears it.
    template <class T>
        requires std::is_base_of_v<IPoolable, T>
    static void ClearAndDestroy(ResourcePool<T>& pool) {
        pool.ForEach([](T& item) { item.Destroy(); });
        pool.Clear();
    }

    // For each template component that is a live T the predicate accepts: the nodes of its
    // pool's free objects destroyed, then the pool cleared. The pools stay registered; objects in
    // use are untouched (returned later, they go back into the emptied pool).
    //   StaticPool::ClearComponentPool<Effect>([](Effect&) { return true; });
    template <class T, class F>
    static void ClearComponentPool(F&& predicate) {
        ForEachComponentPool([&](TemplatePool& entry) {
            T* blueprint = dynamic_cast<T*>(entry.blueprint.Get());
            return blueprint != nullptr && predicate(*blueprint);
        });
    }
    // The same with a predicate given the template and the context. A destroyed template whose
    // pool holds T is offered too, as null.
    template <class T, class C, class F>
    static void ClearComponentPool(F&& predicate, const C& context) {
        ForEachComponentPool([&](TemplatePool& entry) {
            if (entry.blueprint.WasDestroyed())
                return dynamic_cast<Pool<T>*>(entry.pool.get()) != nullptr && predicate(nullptr, context);
            T* blueprint = dynamic_cast<T*>(entry.blueprint.Get());
            return blueprint != nullptr && predicate(blueprint, context);
        });
    }

    // When the field holds an object: disposes it (back to its pool) and empties the field.
    template <class T>
    static void ReturnFieldToPool(std::shared_ptr<T>& field) {
        if (!field) return;
        field->Dispose();
        field.reset();
    }
    template <class T>
    static void ReturnFieldToPool(Platform::Ref<T>& field) {
        if (!field) return;
        field->Dispose();
        field.Reset();
    }

private:
    struct TemplatePool {
        Platform::Ref<Platform::EngineObject> blueprint;
        std::shared_ptr<IPool> pool;
    };
    using KeyedPools = Platform::Dictionary<PoolKey, std::shared_ptr<IPool>, PoolKey::Hasher>;
    using TemplatePools = Platform::Dictionary<int, TemplatePool>;

    struct Registry {
        KeyedPools entityPools;
        KeyedPools sceneNodePools;
        TemplatePools sceneNodeResourcePools;
        TemplatePools blueprintPools;
        TemplatePools componentPools;
    };

    // Made on first use; Engine::Reset empties it.
    static Registry& State();

    static TemplatePool Entry(const Platform::EngineObject& blueprint, std::shared_ptr<IPool> pool) {
        return TemplatePool{Platform::Ref<Platform::EngineObject>(const_cast<Platform::EngineObject&>(blueprint)), std::move(pool)};
    }

    template <class P>
    static P& Expect(IPool& pool) {
        if (P* typed = dynamic_cast<P*>(&pool)) return *typed;
        throw Platform::InvalidCastException("The pool registered under this key holds objects of another type");
    }

    // Clears every component pool whose entry the filter accepts, destroying the nodes of its
    // free objects first.
    static void ForEachComponentPool(const std::function<bool(TemplatePool&)>& accept);
};

}  // namespace Kestrel::Pooling
