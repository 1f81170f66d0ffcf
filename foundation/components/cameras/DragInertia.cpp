/*
 * Turns drag steps into a glide: each step goes into one buffer per axis, the release reads their
 * recent sums as a velocity, and the tween goes back to the caller, who keeps it and the buffers
 * between calls.
 */
#include "foundation/components/cameras/DragInertia.h"

#include <cmath>

namespace Corvane::Lib::Cameras {

using Platform::Vector3;

void RestartMeasure(Platform::Tween& glide, Util::FloatChangeBuffer& xs, Util::FloatChangeBuffer& ys) {
    if (glide.IsPlaying()) KillTween(glide);
    xs.Reset();
    ys.Reset();
}

Vector3 RecordDragStep(Vector3 displacement, bool allowX, bool allowY, Util::FloatChangeBuffer& xs,
                       Util::FloatChangeBuffer& ys) {
    const float dx = allowX ? displacement.x : 0.0f;
    const float dy = allowY ? displacement.y : 0.0f;
    // A disabled axis records zeros, so it adds no speed at the release.
    xs.Add(dx);
    ys.Add(dy);
    return Vector3(dx, dy, 0.0f);
}

Platform::Tween StartInertia(Platform::Transform& transform, const Util::FloatChangeBuffer& xs,
                             const Util::FloatChangeBuffer& ys, float measureTime, float factor, float falloff,
                             Platform::Ease ease) {
    Vector3 target = transform.position();
    if (std::isfinite(measureTime) && measureTime > 0.0f) {
        // With a window of 0.3 and a sum of 1 unit, the velocity is 3.33 units a second; a factor
        // of 0.3 puts the target 1 unit further.
        const Vector3 velocity = Vector3(xs.GetAverage(measureTime), ys.GetAverage(measureTime), 0.0f) / measureTime;
        target += velocity * factor;
    }
    return Platform::Tweens::Move(transform, target, falloff).SetEase(ease);
}

void KillTween(Platform::Tween& tween) {
    tween.Kill();
    tween = nullptr;
}

}  // namespace Corvane::Lib::Cameras
