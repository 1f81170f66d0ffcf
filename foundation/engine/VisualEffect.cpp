/*
 * Moves an effect's task state between Active and None; the task step and destruction both end it
 * through Stop.
 */
#include "foundation/engine/VisualEffect.h"

#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine::Effects {

void VisualEffect::OnStart() {
    _state = Vask::TaskState::Active;
    sceneNode().SetActive(true);
}

void VisualEffect::Stop(bool isCancelled) {
    if (_state != Vask::TaskState::Active) return;
    // The state drops to None before End is raised, so a handler that calls Stop again returns at
    // the guard instead of raising End twice.
    _state = Vask::TaskState::None;
    const Platform::Any context = _context;
    _end.Invoke(*this, context, isCancelled);
}

void VisualEffect::CopyTo(Vask::ITask& /*target*/) {
    throw Platform::NotImplementedException("Visual effects are not copied as tasks");
}

Vask::ITask& VisualEffect::New() { throw Platform::NotImplementedException("Visual effects are not copied as tasks"); }

void VisualEffect::OnDestroy() {
    if (_state == Vask::TaskState::Active) Stop(true);
}

void VisualEffect::_taskStep() {
    if (IsDestroyed()) Stop(false);
    else _taskUpdate();
}

}  // namespace Kestrel::Engine::Effects
