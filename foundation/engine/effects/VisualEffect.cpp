/*
 * Carries one effect through its run: _executeEffect places an instance and starts it on the main
 * task host, OnStart marks it Active, _taskStep drives it, and Stop raises End. OnHostRemoved then
 * clears the run before the instance is reused or destroyed. _state ties these steps together,
 * since Stop acts only while it is Active and so raises End once per run.
 */
#include "foundation/engine/effects/VisualEffect.h"

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/core/util/Util.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine::Effects {

namespace {

Platform::Ref<Platform::Transform>& EffectsContainerField() {
    static Platform::Ref<Platform::Transform> container;
    return container;
}

// Engine::Reset forgets both containers.
void ForgetContainersOnReset() {
    // The initializer of a function-local static runs once, so the reset hook is added a single
    // time however many nodes are made.
    static const bool registered = (Platform::FrameHooks::AddReset([] {
                                        VisualEffect::ContainerTransform.Reset();
                                        EffectsContainerField().Reset();
                                    }),
                                    true);
    (void)registered;
}

Platform::Transform& NewKeptNode(std::string name) {
    ForgetContainersOnReset();
    Platform::SceneNode& node = Platform::SceneNode::Create(std::move(name));
    Platform::EngineObject::KeepAcrossSceneLoads(node);
    return node.transform();
}

}  // namespace

// Members missing from this list start from their in-class values, so a new setting is lost on
// copies until it is added here. A copied _emitter would make the copy emit through its template.
VisualEffect::VisualEffect(const VisualEffect& other)
    : IEffectEmitter(),
      IVisualEffect(),
      PooledComponent(other),
      VisualEffectTaskStep(),
      _isPooled(other._isPooled) {}

void VisualEffect::CreateContainerForEffects() { ContainerTransform = NewKeptNode("Effects"); }

Platform::Transform& VisualEffect::EffectsContainer() {
    Platform::Ref<Platform::Transform>& container = EffectsContainerField();
    if (!container) container = NewKeptNode("New Node");
    return container.Value();
}

IEffectEmitter& VisualEffect::Emitter() {
    if (_emitter == nullptr) _emitter = &CreateEmitter();
    return *_emitter;
}

IEffectEmitter& VisualEffect::CreateEmitter() { throw Platform::NotImplementedException("This effect has no emitter"); }

Platform::Routine VisualEffect::Precache() {
    if (!Util::CheckFalse(_isPrecached)) return nullptr;
    return _precache();
}

void VisualEffect::AskStop() {
    // Only the playing flag drops here; _state stays Active, so the host keeps stepping the effect
    // until its kind calls Stop.
    _isEffectPlaying = false;
    OnStopEffect();
}

void VisualEffect::OnStart() {
    _isEffectPlaying = true;
    _state = Vask::TaskState::Active;
    sceneNode().SetActive(true);
}

void VisualEffect::Stop(bool isCancelled) {
    if (_state != Vask::TaskState::Active) return;
    // Left before the handlers run, so a handler that calls Stop again returns at the check above.
    _state = Vask::TaskState::None;
    // A copy, so a handler that replaces the context does not change the argument being passed.
    const Platform::Any context = _context;
    _end.Invoke(*this, context, isCancelled);
}

void VisualEffect::OnHostRemoved() {
    // A pooled instance serves other callers next: nothing of this run reaches them.
    _end.Clear();
    _context = {};
    // Comes last because it may destroy this object.
    Dispose();
}

void VisualEffect::CopyTo(Vask::ITask& /*target*/) {
    throw Platform::NotImplementedException("Visual effects are not copied as tasks");
}

Vask::ITask& VisualEffect::New() { throw Platform::NotImplementedException("Visual effects are not copied as tasks"); }

void VisualEffect::OnCreated(Pooling::IPool& pool) {
    PooledComponent::OnCreated(pool);
    DestroyOnReturn = false;
    sceneNode().SetActive(false);
}

void VisualEffect::OnTaken() { sceneNode().SetActive(false); }

void VisualEffect::ClearAllPooledEffects() {
    Pooling::StaticPool::ClearComponentPool<VisualEffect>([](VisualEffect&) { return true; });
}

VisualEffect* VisualEffect::Find(const std::function<bool(VisualEffect&)>& predicate) {
    return dynamic_cast<VisualEffect*>(Vask::TaskHost::Main().FindTask([&predicate](Vask::ITask& task) {
        auto* effect = dynamic_cast<VisualEffect*>(&task);
        return effect != nullptr && predicate(*effect);
    }));
}

void VisualEffect::OnDestroy() {
    // Handlers still hear of the end when the node is destroyed in mid-run. The Stop in _taskStep
    // then finds the state None and does nothing.
    if (_state == Vask::TaskState::Active) Stop(true);
}

void VisualEffect::_taskStep() {
    if (IsDestroyed()) Stop(false);
    else _taskUpdate();
}

void VisualEffect::_executeEffect(VisualEffect* instance, Platform::Vector3 position,
                                  std::optional<Platform::Quaternion> rotation, const Platform::Any& context,
                                  const EffectTaskCallback& effectTaskCallback) {
    if (!Platform::IsPresent(instance)) return;
    const Platform::Transform& own = transform();
    Platform::Transform& placed = instance->transform();
    // The given rotation multiplies from the left, so it turns the template's own rotation. The
    // offset below is not turned: position (3, 0, 0) with a template at (0, 1, 0) gives (3, 1, 0).
    placed.SetRotation(rotation.value_or(Platform::Quaternion::identity) * own.localRotation());
    placed.SetPosition(position + own.localPosition());
    Vask::TaskHelper::Execute(*instance, nullptr, context);
    if (effectTaskCallback) effectTaskCallback(*instance);
}

}  // namespace Kestrel::Engine::Effects
