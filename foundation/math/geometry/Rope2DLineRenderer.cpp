/*
 * Copies the world positions of a rope into a line renderer. Awake must have looked up both
 * components before UpdateRope runs.
 */
#include "foundation/math/geometry/Rope2DLineRenderer.h"

#include <cstddef>

#include "platform/engine/SceneNode.h"

namespace Kestrel::Components {

void Rope2DLineRenderer::Awake() {
    _rope = GetComponent<Rope2D>();
    _lineRenderer = GetComponent<Platform::LineRenderer>();
}

void Rope2DLineRenderer::UpdateRope() {
    const auto& links = _rope->RopeHinges();
    // Three links give 5 points: index 0 the start, 1 to 3 the links, 4 the end. Without links the
    // line runs straight from start to end.
    const std::size_t m = links.size() + 2;
    if (_verts.size() != m) _verts.assign(m, Platform::Vector3::zero);
    _verts[0] = transform().position();
    for (std::size_t i = 0; i < links.size(); ++i) _verts[i + 1] = links[i]->transform().position();
    _verts[m - 1] = _endTransform->position();
    // The count goes first, so the renderer has room for every position that follows.
    _lineRenderer->SetPositionCount(static_cast<int>(m));
    _lineRenderer->SetPositions(_verts);
}

void Rope2DLineRenderer::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_rope);
    remap(_lineRenderer);
}

}  // namespace Kestrel::Components
