/*
 * Gives scene nodes small behaviours that run from frame callbacks, pointer events or direct
 * calls. Work put off until later, by a timer or a routine, holds a Ref and looks the component up
 * again before using it. Both parallax layers share one helper that turns the camera's movement
 * since the last visit into movement of the layer, so each keeps the last camera position between
 * frames. The trigger switcher fills its disabled list in Start and afterwards moves names between
 * its two lists through one indexed method, which also sets the animator trigger.
 */
#include "foundation/components/helpers/HelperComponents.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "foundation/components/helpers/EngineTimeHelper.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Util {

using Platform::Ref;
using Platform::Vector3;

// ---- Delayed and end-of-frame events ------------------------------------------------------------

void DelayedEventExecution::Execute(float delay) {
    // Each call adds its own one-shot timer, so two calls fire Action twice. A delay of 0 is
    // accepted, while a negative one makes Wait throw ArgumentException.
    EngineTimeHelper::Instance().Wait(
        delay,
        [self = Ref<DelayedEventExecution>(this)] {
            // The timer list belongs to the helper and can outlive this component, so the callback
            // goes through the Ref and not through a captured this.
            if (DelayedEventExecution* component = self.Get()) component->Action.Invoke();
        },
        false);
}

void DelayedEventExecution::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    Action.RemapReferences(remap);
}

namespace {
// The Ref is taken by value because the routine's frame keeps its own copy across the yield, long
// after Start has returned.
Platform::Routine InvokeAtEndOfFrame(Ref<EndOfFrameWait> self) {
    co_yield Platform::WaitEndOfFrame{};
    if (EndOfFrameWait* component = self.Get()) component->EndOfFrameCallback().Invoke();
}
}  // namespace

void EndOfFrameWait::Start() { StartRoutine(InvokeAtEndOfFrame(Ref<EndOfFrameWait>(this))); }

void EndOfFrameWait::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    _endOfFrameCallback.RemapReferences(remap);
}

// ---- Pointer enter and exit ---------------------------------------------------------------------

void ColliderEventTrigger::OnPointerEnter(Platform::PointerEventData& eventData) {
    // Ids of 0 and below pass.
    if (eventData.pointerId > 0) return;
    OnPointerEnterEvent.Invoke(&eventData);
}

void ColliderEventTrigger::OnPointerExit(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0) return;
    OnPointerExitEvent.Invoke(&eventData);
}

void ColliderEventTrigger::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    // Neither event is listed in PLATFORM_CLASS, so each is handed the remap here; a new event
    // member needs its own line.
    OnPointerEnterEvent.RemapReferences(remap);
    OnPointerExitEvent.RemapReferences(remap);
}

// ---- Movement -----------------------------------------------------------------------------------

void ConstantMovement::Update() { transform().SetPosition(transform().position() + Speed * Platform::Time::deltaTime()); }

namespace {
// The camera's movement since last, scaled per axis, added to the layer's world position.
void FollowParallax(Platform::Transform& layer, Vector3 camera, Vector3& last, float factorX, float factorY) {
    // With factorX 0.5, a camera going from x 10 to 14 moves the layer by 2. Only the difference
    // is added, so the layer keeps its own offset from the camera.
    const Vector3 moved = camera - last;
    layer.SetPosition(layer.position() + Vector3(moved.x * factorX, moved.y * factorY, moved.z));
    // Without this the same movement would be added again on the next call.
    last = camera;
}
}  // namespace

void ParallaxLayer::OnEnable() {
    // Forgets the position from before a disable, so that camera movement made meanwhile does not
    // shift the layer.
    _hasCameraPosition = false;
    if (const Platform::Camera* camera = Platform::Camera::Main()) {
        _lastCameraPosition = camera->transform().position();
        _hasCameraPosition = true;
    }
}

void ParallaxLayer::LateUpdate() {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) return;
    const Vector3 position = camera->transform().position();
    // The first sight of a camera only records where it is; measuring from an untaken position
    // would make the layer jump.
    if (!_hasCameraPosition) {
        _lastCameraPosition = position;
        _hasCameraPosition = true;
        return;
    }
    FollowParallax(transform(), position, _lastCameraPosition, ParallaxFactorX, ParallaxFactorY);
}

}  // namespace Corvane::Lib::Util

namespace Corvane::Starloft::Components {

void ParallaxLayerComponent::Init(Platform::Camera& targetCamera) {
    _targetCamera = Platform::Ref<Platform::Camera>(&targetCamera);
    // The starting point is taken together with the camera, so the first LateUpdate adds only
    // movement made after Init.
    _lastCameraPosition = targetCamera.transform().position();
}

void ParallaxLayerComponent::LateUpdate() {
    // Before Init the Ref is empty and the layer stays where it is.
    const Platform::Camera* camera = _targetCamera.Get();
    if (camera == nullptr) return;
    Lib::Util::FollowParallax(transform(), camera->transform().position(), _lastCameraPosition, ParallaxFactorX, ParallaxFactorY);
}

}  // namespace Corvane::Starloft::Components

namespace Corvane::Lib::Util {

// ---- Random trigger switcher --------------------------------------------------------------------

void RandomTriggerSwitcher::Setup(int enabledTriggersCount, std::vector<std::string> triggers, Platform::Animator* animator,
                                  Platform::AudioSource* audioSource, Platform::AudioClip* enableClip) {
    _enabledTriggersCount = enabledTriggersCount;
    _triggers = std::move(triggers);
    _animator = Ref<Platform::Animator>(animator);
    _audioSource = Ref<Platform::AudioSource>(audioSource);
    _enableClip = Ref<Platform::AudioClip>(enableClip);
}

void RandomTriggerSwitcher::Start() {
    // Both lists stay empty in this case, so later calls to use, disable or enable a trigger
    // change nothing.
    if (_enabledTriggersCount <= 0) return;
    // With four names a count of 4 or more becomes 3; with one name it becomes 0 and with none -1,
    // and the loop below then does not run.
    const int names = static_cast<int>(_triggers.size());
    // One name always stays disabled.
    if (_enabledTriggersCount >= names) _enabledTriggersCount = names - 1;
    // Must come before the loop, which draws from this list. Names that merely start out disabled
    // set no animator trigger.
    _disabledTriggers = _triggers;
    for (int i = 0; i < _enabledTriggersCount; ++i) EnableRandomTrigger(false);
}

void RandomTriggerSwitcher::EnableRandomTrigger(bool playSound) {
    if (_disabledTriggers.empty()) return;
    SwitchTrigger(_disabledTriggers, _enabledTriggers, Platform::Random::Range(0, static_cast<int>(_disabledTriggers.size())));
    Platform::AudioSource* source = _audioSource.Get();
    if (playSound && source != nullptr && _enableClip) source->PlayOneShot(_enableClip);
}

void RandomTriggerSwitcher::SwitchTrigger(std::vector<std::string>& from, std::vector<std::string>& to, std::string_view trigger) {
    const auto it = std::find(from.begin(), from.end(), trigger);
    if (it == from.end()) return;
    SwitchTrigger(from, to, static_cast<int>(it - from.begin()));
}

void RandomTriggerSwitcher::SwitchTrigger(std::vector<std::string>& from, std::vector<std::string>& to, int triggerIndex) {
    Platform::CheckIndex(triggerIndex, from.size());
    // A copy, because the erase below removes the element while the name is still needed for the
    // animator.
    std::string name = from[static_cast<std::size_t>(triggerIndex)];
    to.push_back(name);
    from.erase(from.begin() + triggerIndex);
    // The lists change even when there is no animator.
    if (Platform::Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void RandomTriggerSwitcher::UseTrigger(std::string_view trigger) {
    if (std::find(_enabledTriggers.begin(), _enabledTriggers.end(), trigger) == _enabledTriggers.end()) return;
    // Enabling comes first, while the used name is still in the enabled list, so it cannot be
    // drawn as its own replacement. If no name is disabled, nothing replaces it and the enabled
    // list shrinks by one.
    EnableRandomTrigger(true);
    SwitchTrigger(_enabledTriggers, _disabledTriggers, trigger);
}

// No replacement is drawn, so the enabled list gets one name shorter.
void RandomTriggerSwitcher::DisableTrigger(std::string_view trigger) { SwitchTrigger(_enabledTriggers, _disabledTriggers, trigger); }

// ---- Setters and toggles ------------------------------------------------------------------------

void SortingLayerSetter::SetSortingParameters() {
    // SetParameters only stores its values, so after Awake this has to be called again for them to
    // reach the renderer.
    Platform::Renderer* renderer = GetComponent<Platform::Renderer>();
    if (renderer == nullptr) return;
    renderer->SetSortingLayerName(_sortingLayerName);
    renderer->SetSortingOrder(_sortingOrder);
}

void ToggleActive::ToggleState() { sceneNode().SetActive(!sceneNode().activeSelf()); }

void NativeUtils::ShowNativeAlert(std::string_view title, std::string_view, std::string_view, const std::function<void()>&) {
    Platform::Debug::LogWarning("Native alerts are not shown here: \"" + std::string(title) + "\" skipped");
}

}  // namespace Corvane::Lib::Util
