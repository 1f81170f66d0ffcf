/*
 * Drives a glint node back to the start of a box and across it in an endless routine. The _enabled
 * flag keeps the routine looping and also tells OnEnable whether to start it again, so Enable,
 * Disable and the component's own enabling all work through it.
 */
#include "foundation/components/cameras/BoundedBlickMover.h"

#include <cmath>

#include "foundation/engine/util/TransformUtil.h"
#include "platform/engine/Time.h"

namespace Corvane::Lib::Cameras {

using Kestrel::Engine::TransformUtil;

void BoundedBlickMover::Start() {
    if (_enableOnStart) Enable();
}

void BoundedBlickMover::Enable() {
    // A second routine would move the same glint at the same time. This also covers Start when
    // OnEnable has already started the run.
    if (_enabled) return;
    _enabled = true;
    StartRoutine(Run());
}

void BoundedBlickMover::Disable() {
    _enabled = false;
    StopAllRoutines();
    HideBlick();
}

void BoundedBlickMover::OnEnable() {
    if (_enabled) StartRoutine(Run());
}

void BoundedBlickMover::OnDisable() { HideBlick(); }

void BoundedBlickMover::HideBlick() {
    if (Platform::SceneNode* blick = _blick.Get()) blick->SetActive(false);
}

Platform::Routine BoundedBlickMover::Run() {
    co_yield Platform::WaitSeconds(_startDelay);
    while (_enabled) {
        // A missing glint throws here, which ends the routine with a logged error.
        Platform::SceneNode& blick = _blick.Value();
        const Platform::Ref<Platform::Transform> glint(blick.transform());
        const float start = _speedX > 0.0f ? _moveBounds.min().x : _moveBounds.max().x;
        float t = 0.0f;
        TransformUtil::SetX(glint, transform().position().x + start);
        blick.SetActive(true);
        co_yield Platform::WaitEndOfFrame();
        // With x from -3 to 3 and speed -2, the glint starts at 3 and runs until t * 2 reaches 6,
        // after 3 seconds.
        while (t * std::fabs(_speedX) < _moveBounds.size().x) {
            t += Platform::Time::deltaTime();
            TransformUtil::SetX(glint, transform().position().x + start + t * _speedX);
            co_yield Platform::WaitEndOfFrame();
        }
        _blick.Value().SetActive(false);
        co_yield Platform::WaitSeconds(_hideDuration);
    }
}

void BoundedBlickMover::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_blick);
}

}  // namespace Corvane::Lib::Cameras
