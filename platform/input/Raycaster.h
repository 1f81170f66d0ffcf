#pragma once
// Raycaster: what the event system asks for the objects under a pointer. Each enabled raycaster
// appends its hits for a screen point (the graphic raycaster of platform/ui for canvases, the
// 2D physics raycaster below for scene objects with 2D colliders); the event system ranks them
// all (EventSystem::RaycastAll).

#include <optional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform {

class PointerEventData;
class Raycaster;

// One object under a pointer.
struct RaycastResult {
    Ref<SceneNode> node;     // the object hit; empty: no hit
    Ref<Raycaster> module;   // the raycaster that found it
    float distance = 0.0f;   // from the event camera (0 without one)
    float index = 0.0f;      // results the raycaster had appended before this one
    int depth = 0;           // draw order inside the raycaster (UI graphics), higher on top
    int sortingLayer = 0;    // sorting layer id
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    bool isValid() const noexcept { return static_cast<bool>(node); }
};

class Raycaster : public Behaviour {
    PLATFORM_CLASS(Raycaster, "Platform", PLATFORM_BASE(Behaviour), PLATFORM_ABSTRACT)

public:
    // Appends the hits at the pointer's position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera screen points go through; null for screen overlays.
    virtual Camera* eventCamera() const = 0;
    // Set for raycasters of what is drawn over every camera (overlay canvases): their sorting
    // order among themselves. Such hits rank before those seen through cameras.
    virtual std::optional<int> overlayOrder() const { return std::nullopt; }

    // The raycasters enabled on active nodes, in the order they became so (valid this frame).
    static std::vector<Raycaster*> enabledRaycasters();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Raycaster() = default;
    Raycaster(const Raycaster&) = default;
};

}  // namespace Platform
