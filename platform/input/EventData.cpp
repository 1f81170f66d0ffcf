/*
 * Follows the references in event records when asked: the sending system, and the current hit's
 * camera, which is null when the hit names no raycaster.
 */
#include "platform/input/EventData.h"

#include "platform/input/EventSystem.h"

namespace Platform {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const noexcept { return eventSystem_.Get(); }

Camera* PointerEventData::enterCamera() const {
    const Raycaster* module = pointerCurrentRaycast.module.Get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

}  // namespace Platform
