#pragma once
// Short-lived copies of a template: SpawnHelper makes one at its own place on Spawn();
// SpawnOnClick one where the first pointer taps this node, then invokes its editor event. Each
// copy becomes a child of the spawning node and is deactivated and destroyed after its life
// time of real time (whatever the time scale), unless it is gone before.

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Lib::Util {

// Deactivates and destroys the copy after seconds of real time, when it still exists.
void ScheduleSpawnRemoval(Platform::SceneNode& copy, float seconds);

class SpawnHelper : public Platform::ComponentT<SpawnHelper> {
    PLATFORM_CLASS(SpawnHelper, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(_blueprint, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_spawnObjectLifeTime, PLATFORM_PRIVATE))

public:
    SpawnHelper() = default;
    SpawnHelper(const SpawnHelper&) = default;

    void SetBlueprint(Platform::SceneNode* blueprint) { _blueprint = Platform::Ref<Platform::SceneNode>(blueprint); }
    void SetSpawnObjectLifeTime(float seconds) noexcept { _spawnObjectLifeTime = seconds; }

    // A copy at this node's world position, made its child there; nothing without a template
    // (a warning).
    void Spawn();

private:
    Platform::Ref<Platform::SceneNode> _blueprint;
    float _spawnObjectLifeTime = 1.0f;
};

class SpawnOnClick : public Platform::ComponentT<SpawnOnClick>, public virtual Platform::IPointerClickHandler {
    PLATFORM_CLASS(SpawnOnClick, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IPointerClickHandler), PLATFORM_FIELD(_blueprint, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_spawnObjectLifeTime, PLATFORM_PRIVATE))

public:
    SpawnOnClick() = default;
    // A copy takes the content's listeners of the event, not the code's.
    SpawnOnClick(const SpawnOnClick& other);

    void SetBlueprint(Platform::SceneNode* blueprint) { _blueprint = Platform::Ref<Platform::SceneNode>(blueprint); }
    void SetSpawnObjectLifeTime(float seconds) noexcept { _spawnObjectLifeTime = seconds; }
    Platform::EngineEvent<>& OnClick() noexcept { return _onClick; }

    // Pointer ids above 0 are ignored. The copy lands on the press camera's world point of the
    // tap at this node's z; without a press camera or a template no copy is made (a warning),
    // and the event is invoked either way.
    void OnPointerClick(Platform::PointerEventData& eventData) override;

    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    Platform::Ref<Platform::SceneNode> _blueprint;
    float _spawnObjectLifeTime = 1.0f;
    Platform::EngineEvent<> _onClick;
};

}  // namespace Corvane::Lib::Util
