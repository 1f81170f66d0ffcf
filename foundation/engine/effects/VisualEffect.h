#pragma once
// VisualEffect: the base of the visual effects, short-lived scene objects made from a template
// each time something happens. The template is a VisualEffect too: its Emit takes an instance
// (from the template's component pool when IsPooled, else a fresh copy), places it and starts
// it on the main task host.
//
// An instance runs as a task: OnStart activates it (IsPlaying true, state Active), the host
// steps it once a frame through _taskUpdate, Stop ends it and raises End with (the effect, its
// context, isCancelled), and the host's next pass hands it back through OnHostRemoved, which
// drops the run's End handlers and context: a pooled instance is parked under the pool root,
// inactive, a copy is destroyed. Destroying an Active
// instance stops it as cancelled. AskStop asks an instance to end (IsPlaying false); each kind
// decides how (OnStopEffect). IsPlaying stays true after an instance ended by itself.
//
//   effectField.Emit(hitPoint);                  // an EffectField names the template
//   template.Emit(position, rotation, context, [](Vask::ITask& started) { ... });
//
// Kinds derive through Platform::ComponentT<Kind, VisualEffect>; one with its own Awake calls
// the base's first. The task step is separate from the engine's per-frame Update.

#include <functional>
#include <optional>

#include "foundation/core/tasks/IPrecachable.h"
#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/Precacher.h"
#include "foundation/core/tasks/TaskState.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/Pool.h"
#include "foundation/engine/PooledComponent.h"
#include "foundation/engine/StaticPool.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Effects {

class VisualEffect;

// Receives the task an Emit started.
using EffectTaskCallback = std::function<void(Vask::ITask& task)>;

// Something that emits effects at a position.
class IEffectEmitter : public virtual IPrecachable {
public:
    PLATFORM_INTERFACE(IEffectEmitter, "Kestrel.Engine.Effects", PLATFORM_INTERFACES(IPrecachable))

    // Starts an effect at position, turned by rotation (none: not turned); the context comes
    // back in the task's End; the callback receives the started task.
    virtual void Emit(Platform::Vector3 position, std::optional<Platform::Quaternion> rotation = std::nullopt,
                      const Platform::Any& context = {}, const EffectTaskCallback& effectTaskCallback = {}) = 0;
};

// A running effect.
class IVisualEffect : public virtual Vask::ITask {
public:
    PLATFORM_INTERFACE(IVisualEffect, "Kestrel.Engine.Effects", PLATFORM_INTERFACES(Vask::ITask))

    // From the start until AskStop.
    virtual bool IsPlaying() const = 0;
    // Asks the effect to end the way its kind ends.
    virtual void AskStop() = 0;
};

namespace Detail {
// Gives ITask::Update an overrider of its own, apart from Component::Update.
class VisualEffectTaskStep : public virtual Vask::ITask {
public:
    void Update() final { _taskStep(); }

protected:
    virtual void _taskStep() = 0;
};
}  // namespace Detail

class VisualEffect : public Pooling::PooledComponent,
                     public virtual IEffectEmitter,
                     public virtual IVisualEffect,
                     public Detail::VisualEffectTaskStep {
    PLATFORM_CLASS(VisualEffect, "Kestrel.Engine.Effects", PLATFORM_BASE(Pooling::PooledComponent), PLATFORM_ABSTRACT,
                   PLATFORM_INTERFACES(IEffectEmitter, IVisualEffect), PLATFORM_FIELD(_isPooled, PLATFORM_PROTECTED))

public:
    // ---- Containers (survive scene loads) ---------------------------------------------------
    // The parent of emitted instances; empty until CreateContainerForEffects, so instances are
    // placed at the top level of their scene.
    static inline Platform::Ref<Platform::Transform> ContainerTransform;
    // Makes the node "Effects", kept across scene loads, and makes it ContainerTransform.
    static void CreateContainerForEffects();
    // A node kept across scene loads, made when missing or destroyed.
    static Platform::Transform& EffectsContainer();

    // ---- Templates and instances ------------------------------------------------------------
    // On an instance: the template it was emitted from (null for kinds that do not set it).
    VisualEffect* Blueprint() const noexcept { return _blueprint.Get(); }
    void SetBlueprint(VisualEffect* blueprint) { _blueprint = blueprint; }
    // Whether instances of this template come from its component pool.
    bool IsPooled() const noexcept { return _isPooled; }
    void SetIsPooled(bool isPooled) noexcept { _isPooled = isPooled; }

    // The emitter of this effect, made by CreateEmitter on first read.
    IEffectEmitter& Emitter();

    // The first call on a template returns its warm-up routine (the kinds: one pooled instance
    // shown in front of the main camera for a frame, then handed back); later calls return a
    // null routine.
    Platform::Routine Precache() override;

    // ---- The running effect -----------------------------------------------------------------
    bool IsPlaying() const override { return _isEffectPlaying; }
    // IsPlaying false, then the kind's stop request.
    void AskStop() override;

    Platform::EventToken AddEnd(EndHandler handler) override { return _end.Add(std::move(handler)); }
    bool RemoveEnd(Platform::EventToken token) override { return _end.Remove(token); }
    const Platform::Any& Context() const override { return _context; }
    void SetContext(Platform::Any context) override { _context = std::move(context); }
    Vask::TaskState State() const override { return _state; }

    // IsPlaying, state Active, the scene node activated.
    void OnStart() override;
    // The run's End handlers and context are dropped, then Dispose: a pool's instance goes back
    // to it (parked, inactive), any other is destroyed.
    void OnHostRemoved() override;
    // When Active: state None, then End with (this effect, Context, isCancelled); else nothing.
    void Stop(bool isCancelled = false) override;

    // Effects are not copied as tasks: NotImplementedException.
    void CopyTo(Vask::ITask& target) override;
    Vask::ITask& New() override;

    // ---- Pool life ----------------------------------------------------------------------------
    // The pool is remembered, the instance always goes back to it (DestroyOnReturn false), and
    // the node is deactivated.
    void OnCreated(Pooling::IPool& pool) override;
    // The node is deactivated (OnStart activates it).
    void OnTaken() override;

    // ---- Every effect -------------------------------------------------------------------------
    // Destroys the free instances of every live template's pool (instances in use stay).
    static void ClearAllPooledEffects();
    // The first effect listed by the main task host that predicate accepts, or null.
    static VisualEffect* Find(const std::function<bool(VisualEffect&)>& predicate);

    void OnDestroy() override;

protected:
    VisualEffect() = default;
    // An engine copy (an instance made from a template) keeps the settings only: no handlers,
    // context, run state, template, pool or precache mark.
    VisualEffect(const VisualEffect& other);

    // One task step: the kind's _taskUpdate while the component lives, else Stop(false).
    void _taskStep() override;
    // One frame of the kind's work while Active.
    virtual void _taskUpdate() {}
    // The kind's answer to AskStop.
    virtual void OnStopEffect() {}
    // Every kind returns itself; the base raises NotImplementedException.
    virtual IEffectEmitter& CreateEmitter();
    // The warm-up routine; the base has none.
    virtual Platform::Routine _precache() { return nullptr; }

    // Places a started instance: rotation (identity when none) times this template's local
    // rotation, position plus this template's local position; then starts it on the main task
    // host with the context (only a given one is set) and hands it to the callback. Nothing for
    // an absent instance.
    void _executeEffect(VisualEffect* instance, Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                        const Platform::Any& context, const EffectTaskCallback& effectTaskCallback);

    // The pool of pooled copies of self (this template as its kind), fetched once and kept.
    template <class T>
    Pooling::Pool<T>& _componentPool(T& self) {
        if (auto* pool = dynamic_cast<Pooling::Pool<T>*>(_resourcePool.Get())) return *pool;
        Pooling::Pool<T>& pool = Pooling::StaticPool::GetComponentPool(self);
        _resourcePool = pool.Handle();
        return pool;
    }

    // A new instance of self: from its pool when IsPooled, else a fresh copy deactivated at once.
    template <class T>
    T& _newInstance(T& self) {
        if (_isPooled) return _componentPool(self).Get().Value();
        T& copy = EngineUtil::Clone(self);
        copy.sceneNode().SetActive(false);
        return copy;
    }

    // Emit of the placed kinds: a new instance under ContainerTransform (the top level while it
    // is empty), with this template as its Blueprint, placed and started.
    template <class T>
    void _emitPlaced(T& self, Platform::Vector3 position, std::optional<Platform::Quaternion> rotation,
                     const Platform::Any& context, const EffectTaskCallback& effectTaskCallback) {
        T& instance = _newInstance(self);
        instance.transform().SetParent(ContainerTransform.Get());
        instance.SetBlueprint(this);
        _executeEffect(&instance, position, rotation, context, effectTaskCallback);
    }

    // The warm-up of every kind: one instance from the template's pool moved in front of the
    // main camera, handed back after a frame.
    template <class T>
    static Platform::Routine _precacheFromPool(Platform::Ref<T> blueprint) {
        T* self = blueprint.Get();
        if (self == nullptr) co_return;
        const Platform::Ref<T> instance = self->_componentPool(*self).Get();
        Precacher::PrecacheThisFrame(instance->sceneNode());
        co_yield nullptr;
        if (T* taken = instance.Get()) taken->Dispose();
    }

    Vask::TaskState _state = Vask::TaskState::None;
    bool _isPooled = false;

private:
    Platform::Ref<VisualEffect> _blueprint;
    Vask::ITask::EndEvent _end;
    Platform::Any _context;
    IEffectEmitter* _emitter = nullptr;  // this effect itself, once made
    Pooling::PoolHandle _resourcePool;
    bool _isPrecached = false;
    bool _isEffectPlaying = false;
};

}  // namespace Kestrel::Engine::Effects
