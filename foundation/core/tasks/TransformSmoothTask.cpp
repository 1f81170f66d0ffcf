#include "foundation/core/tasks/TransformSmoothTask.h"

#include "foundation/engine/ObjectBox.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Vask {

using Platform::Quaternion;
using Platform::Vector3;

namespace {
// The approach counts as at rest below this velocity.
constexpr float kRestVelocity = 0.00001f;
}  // namespace

Platform::Any TransformSmoothTask::TaskTarget() const { return Kestrel::Engine::ObjectBox::Box(_transform.Get()); }

void TransformSmoothTask::OnTaken() {
    _reset();
    Task::OnTaken();
}

void TransformSmoothTask::_reset() {
    Task::_reset();
    _velocity = 0.0f;
    _transform.Reset();
    _startRotation = Quaternion::identity;
    _endRotation = Quaternion::identity;
    _startPosition = Vector3::zero;
    _targetPosition = Vector3::zero;
    _startScale = Vector3::zero;
    _targetScale = Vector3::zero;
    _applyPosition = false;
    _applyRotation = false;
    _applyScale = false;
    _smoothTime = 0.0f;
    _isLocal = false;
    _current = 0.0f;
}

void TransformSmoothTask::_onStart() {
    Platform::Transform* transform = _transform.Get();
    if (transform == nullptr) throw Platform::InvalidOperationException("A smooth task needs a transform");
    _velocity = 0.0f;
    _state = TaskState::Active;
    _current = 0.0f;
    _startRotation = _isLocal ? transform->localRotation() : transform->rotation();
    _startPosition = _isLocal ? transform->localPosition() : transform->position();
    _startScale = transform->localScale();
}

void TransformSmoothTask::Update() {
    Platform::Transform* transform = _transform.Get();
    if (transform == nullptr) {
        Stop(true);
        return;
    }
    _current = Platform::FloatMath::SmoothDamp(_current, 1.0f, _velocity, _smoothTime, Platform::FloatMath::Infinity,
                                           Platform::Time::deltaTime());
    if (_velocity < kRestVelocity) {
        if (_applyRotation) SetRotation(*transform, _endRotation);
        if (_applyPosition) SetPosition(*transform, _targetPosition);
        if (_applyScale) transform->SetLocalScale(_targetScale);
        Stop(false);
        return;
    }
    if (_applyRotation) SetRotation(*transform, Quaternion::Lerp(_startRotation, _endRotation, _current));
    if (_applyPosition) SetPosition(*transform, Vector3::Lerp(_startPosition, _targetPosition, _current));
    if (_applyScale) transform->SetLocalScale(Vector3::Lerp(_startScale, _targetScale, _current));
}

void TransformSmoothTask::SetRotation(Platform::Transform& transform, Quaternion rotation) const {
    if (_isLocal) transform.SetLocalRotation(rotation);
    else transform.SetRotation(rotation);
}

void TransformSmoothTask::SetPosition(Platform::Transform& transform, Vector3 position) const {
    if (_isLocal) transform.SetLocalPosition(position);
    else transform.SetPosition(position);
}

}  // namespace Vask
