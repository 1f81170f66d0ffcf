/*
 * Hands the engine's callbacks on as events, inside the engine's own call and with no queue
 * between them.
 */
#include "framework/services/engine/EngineEventProxyComponent.h"

#include "platform/engine/EngineObject.h"

namespace Corvane::Services {

void EngineEventProxyComponent::OnEnable() { Platform::EngineObject::KeepAcrossSceneLoads(this); }

void EngineEventProxyComponent::Update() {
    // An exception from a handler leaves through Update, so the handlers after it are not reached.
    if (!Updated.Empty()) Updated.Invoke();
}

void EngineEventProxyComponent::FixedUpdate() {
    if (!FixedUpdated.Empty()) FixedUpdated.Invoke();
}

void EngineEventProxyComponent::LateUpdate() {
    if (!LateUpdated.Empty()) LateUpdated.Invoke();
}

void EngineEventProxyComponent::OnApplicationFocus(bool hasFocus) {
    if (!ApplicationFocused.Empty()) ApplicationFocused.Invoke(hasFocus);
}

}  // namespace Corvane::Services
