#pragma once
// A thin service around the UI root's camera: conversions between screen and world, the
// orthographic size, and a way back to where the camera stood when the service was made.

#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace Parlorama {

class MainCamera : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(MainCamera, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // ArgumentNullException without a camera.
    explicit MainCamera(Platform::Camera* camera);

    // Each MissingReferenceException once the camera is destroyed.
    Platform::Transform& Transform() const { return _camera.Value().transform(); }
    Platform::Vector3 ScreenToWorldPoint(Platform::Vector3 screenPosition) const;
    Platform::Vector3 WorldToScreenPoint(Platform::Vector3 pos) const;
    // Back to the world position the camera had when the service was made.
    void Reset();
    void SetOrthographicSize(float orthographicSize);
    float GetOrthographicSize() const;
    // Twice the orthographic size.
    float GetViewHeight() const;
    // The aspect ratio times the view height.
    float GetViewWidth() const;

private:
    Platform::Ref<Platform::Camera> _camera;
    Platform::Vector3 _startPosition;
};

}  // namespace Parlorama
