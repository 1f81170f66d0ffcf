/*
 * Runs a scene node as a task: starting activates the node, stopping raises End and then gives the
 * container up. The duration kind sums frame time in Update and ends through the same Stop.
 */
#include "foundation/core/tasks/ContainerTask.h"

#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Vask {

void ContainerTask::OnStart() {
    _state = TaskState::Active;
    if (Platform::SceneNode* node = SceneNode()) node->SetActive(true);
}

void ContainerTask::Stop(bool isCancelled) {
    if (_state != TaskState::Active) return;
    // Set before End is raised, so a handler that calls Stop again returns at once and End is not
    // raised twice.
    _state = TaskState::None;
    const Platform::Any context = _context;
    _end.Invoke(*this, context, isCancelled);
    // A handler that restarted the container keeps it running and out of the pool.
    if (_state != TaskState::None) return;
    if (_pool) Dispose();
    else OnDisposed();
}

void ContainerTask::CopyTo(ITask& /*target*/) {
    throw Platform::NotImplementedException("Container tasks are not copied");
}

ITask& ContainerTask::New() { throw Platform::NotImplementedException("Container tasks are not copied"); }

void ContainerTask::OnDisposed() {
    SceneNodeContainer::OnDisposed();
    _end.Clear();
    _context = {};
    _state = TaskState::None;
}

void DurationContainerTask::Update() {
    _elapsedTime += Platform::Time::deltaTime();
    // Checked after adding: with Duration 0.5 and frames of 0.2 it stops in the third, at 0.6.
    if (Duration <= _elapsedTime) Stop(false);
}

void DurationContainerTask::OnStart() {
    _elapsedTime = 0.0f;
    ContainerTask::OnStart();
}

}  // namespace Vask
