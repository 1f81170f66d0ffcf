/*
 * Appends a tinted, offset duplicate of the graphic's mesh while the component is active and
 * enabled. The setters and the enable and disable hooks only mark the graphic's vertices dirty
 * through Refresh; the work happens when ModifyMesh is next handed a vertex stream.
 */
#include "platform/ui/Shadow.h"

#include <algorithm>

#include "platform/engine/SceneNode.h"

namespace Platform {

void Shadow::SetShadowColor(Color color) {
    shadowColor_ = color;
    Refresh();
}

void Shadow::SetShadowOffset(Vector2 offset) {
    shadowOffset_ = offset;
    Refresh();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    useGraphicAlpha_ = value;
    Refresh();
}

void Shadow::Refresh() {
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Shadow::ModifyMesh(VertexBuffer& vertices) {
    if (!isActiveAndEnabled()) return;
    std::vector<GraphicVertex>& v = vertices.mutableVertices();
    std::vector<int>& indices = vertices.mutableIndices();
    const std::size_t count = v.size();
    const std::size_t triangles = indices.size();
    // Copies first: the shadow lies beneath; the originals follow, their indices moved up.
    v.resize(count * 2);
    std::copy_backward(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count), v.end());
    const Color32 tint(shadowColor_);
    for (std::size_t i = 0; i < count; ++i) {
        GraphicVertex& copy = v[i];
        copy.position += Vector3(shadowOffset_.x, shadowOffset_.y, 0.0f);
        Color32 c = tint;
        // Must read the vertex's alpha before the next line overwrites it. The product is taken in
        // int, so 128 * 128 / 255 gives 64 without overflowing a byte.
        if (useGraphicAlpha_) c.a = static_cast<std::uint8_t>(tint.a * copy.color.a / 255);
        copy.color = c;
    }
    indices.reserve(triangles * 2);
    // The old indices now address the shadow copies; with 4 vertices, index 2 gains a twin 6 for
    // the original.
    for (std::size_t i = 0; i < triangles; ++i) indices.push_back(indices[i] + static_cast<int>(count));
}

}  // namespace Platform
