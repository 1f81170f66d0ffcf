/*
 * Moves a wall decoration sideways whenever it is enabled, and turns a picture's trigger callbacks
 * into events for subscribers.
 */
#include "app/minigames/items/labyrinth/LabyrinthHierarchies.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace Parlorama {

void LabyrinthDecorationHierarchy::Awake() {
    _transform = transform();
    _localPosition = transform().localPosition();
    _remembered = true;
}

void LabyrinthDecorationHierarchy::OnEnable() {
    // OnEnable needs the remembered position, so it is captured here if Awake has not run; y and z
    // are kept.
    if (!_remembered) Awake();
    _localPosition.x = Platform::Random::Range(_minX, _maxX);
    if (Platform::Transform* t = _transform.Get()) t->SetLocalPosition(_localPosition);
}

void LabyrinthItemHierarchy::OnTriggerEnter(Platform::Collider2D&) {
    Platform::Debug::Log("Trigger Enter");
    TriggerEnter.Invoke();
}

void LabyrinthItemHierarchy::OnTriggerExit(Platform::Collider2D&) {
    Platform::Debug::Log("Trigger Exit");
    TriggerExit.Invoke();
}

}  // namespace Parlorama
