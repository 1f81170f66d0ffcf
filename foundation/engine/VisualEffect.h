#pragma once
// VisualEffect: the base of the pooled visual-effect components. An effect instance runs as a
// task of the main task host: OnStart activates it, the host updates it once a frame through
// _taskUpdate while it is Active, Stop ends it and raises End with (the effect, its context,
// isCancelled). Destroying an Active effect stops it as cancelled.
//
// Kinds derive through Platform::ComponentT<Kind, VisualEffect> and put their per-frame task
// work in _taskUpdate: the task step and the engine's per-frame Update are separate callbacks
// (the task step is final, so a kind cannot override both by accident).

#include "foundation/core/tasks/ITask.h"
#include "platform/engine/Component.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Effects {

namespace Detail {
// Gives ITask::Update an overrider of its own, apart from Component::Update.
class VisualEffectTaskStep : public virtual Vask::ITask {
public:
    void Update() final { _taskStep(); }

protected:
    virtual void _taskStep() = 0;
};
}  // namespace Detail

class VisualEffect : public Platform::Behaviour, public Detail::VisualEffectTaskStep {
    PLATFORM_CLASS(VisualEffect, "Kestrel.Engine.Effects", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_INTERFACES(Vask::ITask))

public:
    Platform::EventToken AddEnd(EndHandler handler) override { return _end.Add(std::move(handler)); }
    bool RemoveEnd(Platform::EventToken token) override { return _end.Remove(token); }
    const Platform::Any& Context() const override { return _context; }
    void SetContext(Platform::Any context) override { _context = std::move(context); }
    Vask::TaskState State() const override { return _state; }

    // State Active, the scene node activated.
    void OnStart() override;
    // The pooled return of an ended instance comes with the effect pools.
    void OnHostRemoved() override {}
    // When Active: state None, then End with (this effect, Context, isCancelled); else nothing.
    void Stop(bool isCancelled = false) override;

    // Effects are not copied as tasks: NotImplementedException.
    void CopyTo(Vask::ITask& target) override;
    Vask::ITask& New() override;

protected:
    VisualEffect() = default;
    // An engine copy (an instance made from a template) starts idle: no handlers, no context.
    VisualEffect(const VisualEffect& other) : ITask(), Behaviour(other), VisualEffectTaskStep() {}

    // One frame of the kind's work while Active.
    virtual void _taskUpdate() {}

    void OnDestroy() override;

    Vask::TaskState _state = Vask::TaskState::None;

private:
    void _taskStep() final;

    Vask::ITask::EndEvent _end;
    Platform::Any _context;
};

}  // namespace Kestrel::Engine::Effects
