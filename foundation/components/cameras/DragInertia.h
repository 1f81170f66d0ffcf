#pragma once
// What the inertial drag components share: one drag step measured on the enabled axes, and the
// glide after the release.

#include "foundation/components/cameras/FloatChangeBuffer.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"

namespace Corvane::Lib::Cameras {

// A drag begins: a playing glide is killed and forgotten, and the buffers start over.
void RestartMeasure(Platform::Tween& glide, Util::FloatChangeBuffer& xs, Util::FloatChangeBuffer& ys);

// The world displacement kept on the enabled axes (0 on the others), recorded in the buffers.
Platform::Vector3 RecordDragStep(Platform::Vector3 displacement, bool allowX, bool allowY, Util::FloatChangeBuffer& xs,
                                 Util::FloatChangeBuffer& ys);

// The move to where the speed of the last measureTime seconds carries the node in factor
// seconds, over falloff seconds. A window that is not a positive finite number measures no
// speed: the node stays.
Platform::Tween StartInertia(Platform::Transform& transform, const Util::FloatChangeBuffer& xs,
                             const Util::FloatChangeBuffer& ys, float measureTime, float factor, float falloff,
                             Platform::Ease ease);

// Kills the tween (without completing it) and forgets it.
void KillTween(Platform::Tween& tween);

}  // namespace Corvane::Lib::Cameras
