#pragma once
// Rope2DLineRenderer: draws the Rope2D of its node every frame with the node's line renderer,
// through the rope's start (this node), every link and the end transform. The rope, the line
// renderer and the end transform are part of the scene's set-up: a missing one is an error.

#include <utility>
#include <vector>

#include "foundation/math/geometry/Rope2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace Kestrel::Components {

class Rope2DLineRenderer : public Platform::ComponentT<Rope2DLineRenderer> {
    PLATFORM_CLASS(Rope2DLineRenderer, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_endTransform, PLATFORM_PRIVATE))

public:
    // Editor setting: the transform whose world position ends the line.
    Platform::Transform* EndTransform() const noexcept { return _endTransform.Get(); }
    void SetEndTransform(Platform::Ref<Platform::Transform> endTransform) { _endTransform = std::move(endTransform); }

    // Finds the rope and the line renderer of the node.
    void Awake() override;
    void Update() override { UpdateRope(); }

    // Sets the line to links + 2 world positions: the start, the links, the end transform.
    void UpdateRope();

    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    Platform::Ref<Platform::Transform> _endTransform;
    Platform::Ref<Rope2D> _rope;
    Platform::Ref<Platform::LineRenderer> _lineRenderer;
    std::vector<Platform::Vector3> _verts;  // reused while the count stays
};

}  // namespace Kestrel::Components
