/*
 * Holds the vertices, material and texture to draw, with mesh_ recording whether the vertices came
 * from a mesh.
 */
#include "platform/ui/CanvasRenderer.h"

#include "platform/engine/SceneNode.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform {

float CanvasRenderer::InheritedAlpha() const { return alpha_ * CanvasGroup::GroupAlpha(sceneNode()); }

void CanvasRenderer::SetVertices(const VertexBuffer& vertices) {
    vertices_.CopyFrom(vertices);
    // Otherwise mesh() would still report a mesh whose vertices were replaced.
    mesh_.Reset();
}

void CanvasRenderer::SetMesh(const Mesh& mesh) {
    vertices_.ReadMesh(mesh);
    mesh_ = Ref<Mesh>(const_cast<Mesh*>(&mesh));
}

void CanvasRenderer::SetMaterial(Material* material, EngineObject* texture) {
    material_ = Ref<Material>(material);
    texture_ = Ref<EngineObject>(texture);
}

// Alpha and tint are left as they were.
void CanvasRenderer::Clear() {
    vertices_.Clear();
    mesh_.Reset();
    material_.Reset();
    texture_.Reset();
}

}  // namespace Platform
