/*
 * Copies a template node and gives each copy a limited life. SpawnHelper places the copy at its
 * own position, SpawnOnClick at the point tapped, and both pass it to ScheduleSpawnRemoval, which
 * deactivates and destroys it after the delay. When the template or the press camera is missing, a
 * warning is logged and nothing is spawned, but SpawnOnClick still raises its click event.
 */
#include "foundation/components/spawning/SpawnHelpers.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Tween.h"
#include "platform/input/EventData.h"

namespace Corvane::Lib::Util {

using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;

void ScheduleSpawnRemoval(SceneNode& copy, float seconds) {
    Platform::Tweens::DelayedCall(
        seconds,
        [copy = Ref<SceneNode>(&copy)] {
            // The copy can be gone before the delay is over, for instance destroyed by other code;
            // the Ref then gives null and nothing is left to do.
            SceneNode* node = copy.Get();
            if (node == nullptr) return;
            node->SetActive(false);
            Platform::EngineObject::Destroy(node);
        },
        true);
}

void SpawnHelper::Spawn() {
    const SceneNode* blueprint = _blueprint.Get();
    if (blueprint == nullptr) {
        Platform::Debug::LogWarning("SpawnHelper " + name() + " has no template to spawn", this);
        return;
    }
    SceneNode& copy = Platform::EngineObject::Instantiate(*blueprint);
    copy.transform().SetPosition(transform().position());
    copy.transform().SetParent(&transform(), true);
    ScheduleSpawnRemoval(copy, _spawnObjectLifeTime);
}

SpawnOnClick::SpawnOnClick(const SpawnOnClick& other)
    : ComponentT(other), _blueprint(other._blueprint), _spawnObjectLifeTime(other._spawnObjectLifeTime), _onClick(other._onClick) {
    _onClick.RemoveAllListeners();
}

void SpawnOnClick::OnPointerClick(Platform::PointerEventData& eventData) {
    // Further fingers are dropped before the event at the end, so they neither spawn nor raise it.
    if (eventData.pointerId > 0) return;
    const SceneNode* blueprint = _blueprint.Get();
    const Platform::Camera* camera = eventData.pressCamera.Get();
    if (blueprint == nullptr) {
        Platform::Debug::LogWarning("SpawnOnClick " + name() + " has no template to spawn", this);
    } else if (camera == nullptr) {
        Platform::Debug::LogWarning("SpawnOnClick " + name() + ": the tap has no press camera; nothing is spawned", this);
    } else {
        SceneNode& copy = Platform::EngineObject::Instantiate(*blueprint, &transform(), true);
        const Vector3 world = camera->ScreenToWorldPoint(Vector3(eventData.position.x, eventData.position.y, 0.0f));
        // Only x and y come from the converted point; z is the spawner's own, so the copy lies at
        // its depth.
        copy.transform().SetPosition(Vector3(world.x, world.y, transform().position().z));
        ScheduleSpawnRemoval(copy, _spawnObjectLifeTime);
    }
    _onClick.Invoke();
}

void SpawnOnClick::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    _onClick.RemapReferences(remap);
}

}  // namespace Corvane::Lib::Util
