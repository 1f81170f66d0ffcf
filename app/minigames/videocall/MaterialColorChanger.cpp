/*
 * Writes a color into the renderer's shared material in LateUpdate, but only when it differs from
 * the last color written.
 */
#include "app/minigames/videocall/VideoCallDescription.h"

#include "platform/engine/Material.h"

namespace Parlorama {

void MaterialColorChanger::Start() {
    if (!_renderer) _renderer = sceneNode().GetComponent<Platform::Renderer>();
}

void MaterialColorChanger::LateUpdate() {
    Platform::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    if (_lastUpdatedColor && *_lastUpdatedColor == _color) return;
    Platform::Material* material = renderer->sharedMaterial();
    // Nothing is recorded as written here, so the same color is tried again on the next frame.
    if (material == nullptr) return;
    material->SetColor(_materialColorName, _color);
    _lastUpdatedColor = _color;
    ++_writes;
}

}  // namespace Parlorama
