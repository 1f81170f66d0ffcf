/*
 * Forwards measuring and conversion to a held camera, resolved anew on each call, and keeps one
 * value of its own: the position read at construction, which Reset writes back.
 */
#include "app/shell/ui/MainCamera.h"

#include "platform/runtime/Exceptions.h"

namespace Parlorama {

MainCamera::MainCamera(Platform::Camera* camera) {
    Platform::ThrowIfNull(camera, "camera");
    _camera = camera;
    _startPosition = camera->transform().position();
}

Platform::Vector3 MainCamera::ScreenToWorldPoint(Platform::Vector3 screenPosition) const {
    return _camera.Value().ScreenToWorldPoint(screenPosition);
}
Platform::Vector3 MainCamera::WorldToScreenPoint(Platform::Vector3 pos) const { return _camera.Value().WorldToScreenPoint(pos); }
// Restores the position alone; the orthographic size and rotation stay as they are.
void MainCamera::Reset() { Transform().SetPosition(_startPosition); }
void MainCamera::SetOrthographicSize(float orthographicSize) { _camera.Value().SetOrthographicSize(orthographicSize); }
float MainCamera::GetOrthographicSize() const { return _camera.Value().orthographicSize(); }
float MainCamera::GetViewHeight() const { return GetOrthographicSize() * 2.0f; }
// With size 5 and aspect 16:9 the height is 10 and the width about 17.78.
float MainCamera::GetViewWidth() const { return _camera.Value().aspect() * GetViewHeight(); }

}  // namespace Parlorama
