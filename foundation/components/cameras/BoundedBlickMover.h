#pragma once
// BoundedBlickMover: runs a glint node across a box again and again. Each run, after the start
// delay (first run) or the hide time (later runs), puts the glint at the box's left edge (its
// right edge for a negative speed; the box's x range counts from the mover's x, read anew each
// frame), shows it and moves it at _speedX world units per second, once per frame after the
// frame's work, until it has covered the box's width (it may pass the far edge by one frame's
// travel); then hides it. Only the glint's x changes. Enable() starts the runs (at start when
// _enableOnStart), Disable() stops them and hides the glint; the component's own enabling starts
// a new run while enabled, its disabling hides the glint.

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Members.h"

namespace Corvane::Lib::Cameras {

class BoundedBlickMover : public Platform::ComponentT<BoundedBlickMover> {
    PLATFORM_CLASS(BoundedBlickMover, "Corvane.Lib.Cameras", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_moveBounds, PLATFORM_PRIVATE), PLATFORM_FIELD(_blick, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_speedX, PLATFORM_PRIVATE), PLATFORM_FIELD(_startDelay, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_hideDuration, PLATFORM_PRIVATE), PLATFORM_FIELD(_enableOnStart, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_enabled, PLATFORM_PRIVATE))

public:
    void Enable();
    void Disable();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    Platform::Routine Run();
    void HideBlick();

    Platform::Bounds _moveBounds;
    Platform::Ref<Platform::SceneNode> _blick;
    float _speedX = 0.0f;
    float _startDelay = 0.0f;
    float _hideDuration = 0.0f;
    bool _enableOnStart = false;
    bool _enabled = false;
};

}  // namespace Corvane::Lib::Cameras
