#pragma once
// TransformSmoothTask: eases a transform's rotation, position and local scale towards targets
// with a critically damped approach, and snaps them there once the approach has come to rest.
// Rotation and position are in world space, or in the parent's space when IsLocal. Started
// with TaskHelper::ExecuteExclusive it cancels the tasks still moving the same transform.
//
//   auto& move = Task::New<TransformSmoothTask>().With(&node.transform());
//   move.SetTargetPosition({0, 2, 0});
//   move.SetApplyPosition(true);
//   move.SetSmoothTime(0.25f);
//   TaskHelper::ExecuteExclusive(move);
//
// Each take from the pool starts from the defaults (nothing applied, world space, no
// transform, identity and zero targets, smooth time 0), so a reused task never moves its
// previous user's transform.

#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskInterfaces.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

namespace Vask {

class TransformSmoothTask : public TaskT<TransformSmoothTask>, public virtual ITransformTask {
    PLATFORM_CLASS(TransformSmoothTask, "Vask", PLATFORM_INTERFACES(ITransformTask))

public:
    TransformSmoothTask() = default;
    TransformSmoothTask(const TransformSmoothTask&) = default;

    // The transform, boxed.
    Platform::Any TaskTarget() const override;
    Platform::Transform* Transform() const override { return _transform.Get(); }
    void SetTransform(Platform::Transform* transform) override { _transform = transform; }
    TransformSmoothTask& With(Platform::Transform* transform) {
        _transform = transform;
        return *this;
    }

    Platform::Quaternion TargetRotation() const noexcept { return _endRotation; }
    void SetTargetRotation(Platform::Quaternion value) noexcept { _endRotation = value; }
    Platform::Vector3 TargetPosition() const noexcept { return _targetPosition; }
    void SetTargetPosition(Platform::Vector3 value) noexcept { _targetPosition = value; }
    Platform::Vector3 TargetScale() const noexcept { return _targetScale; }
    void SetTargetScale(Platform::Vector3 value) noexcept { _targetScale = value; }

    bool ApplyPosition() const noexcept { return _applyPosition; }
    void SetApplyPosition(bool value) noexcept { _applyPosition = value; }
    bool ApplyRotation() const noexcept { return _applyRotation; }
    void SetApplyRotation(bool value) noexcept { _applyRotation = value; }
    bool ApplyScale() const noexcept { return _applyScale; }
    void SetApplyScale(bool value) noexcept { _applyScale = value; }

    // Seconds.
    float SmoothTime() const noexcept { return _smoothTime; }
    void SetSmoothTime(float value) noexcept { _smoothTime = value; }
    bool IsLocal() const noexcept { return _isLocal; }
    void SetIsLocal(bool value) noexcept { _isLocal = value; }

    // A destroyed transform ends the task cancelled.
    void Update() override;

    // The defaults, then the pool step.
    void OnTaken() override;

protected:
    // Remembers where the transform starts; InvalidOperationException without a transform.
    void _onStart() override;
    void _reset() override;

private:
    void SetRotation(Platform::Transform& transform, Platform::Quaternion rotation) const;
    void SetPosition(Platform::Transform& transform, Platform::Vector3 position) const;

    float _velocity = 0.0f;
    Platform::Ref<Platform::Transform> _transform;
    Platform::Quaternion _startRotation = Platform::Quaternion::identity;
    Platform::Quaternion _endRotation = Platform::Quaternion::identity;
    Platform::Vector3 _startPosition = Platform::Vector3::zero;
    Platform::Vector3 _targetPosition = Platform::Vector3::zero;
    Platform::Vector3 _startScale = Platform::Vector3::zero;
    Platform::Vector3 _targetScale = Platform::Vector3::zero;
    bool _applyPosition = false;
    bool _applyRotation = false;
    bool _applyScale = false;
    float _smoothTime = 0.0f;
    bool _isLocal = false;
    float _current = 0.0f;
};

}  // namespace Vask
