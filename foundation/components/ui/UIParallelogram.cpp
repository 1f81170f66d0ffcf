/*
 * Feeds the canvas renderer a slanted quad: each corner is one normalised pair, used both to place
 * the vertex inside the rectangle and as its texture coordinate, so the slant cuts the texture
 * instead of skewing it.
 */
#include "foundation/components/ui/UIParallelogram.h"

#include <array>

#include "platform/ui/CanvasRenderer.h"

namespace Kestrel::Components {

void UIParallelogram::UpdateMaterial() {
    ComponentT::UpdateMaterial();
    canvasRenderer().SetMaterial(&material(), _texture.Get());
}

void UIParallelogram::FillVertices(Platform::VertexBuffer& vertices) {
    const Platform::Rect rect = rectTransform().rect();
    const std::array<Platform::Vector2, 4> corners = {{{0.0f, 0.0f}, {_offset, 1.0f}, {1.0f, 1.0f}, {1.0f - _offset, 0.0f}}};
    const Platform::Vector2 origin(-rect.width / 2.0f, -rect.height / 2.0f);
    vertices.Clear();
    const Platform::Color32 tint = color();
    for (const Platform::Vector2& corner : corners) {
        const Platform::Vector2 at = origin + Platform::Vector2(rect.width * corner.x, rect.height * corner.y);
        vertices.AddVertex(Platform::Vector3(at.x, at.y, 0.0f), tint, corner);
    }
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    vertices.AddTriangle(2, 0, 1);
    vertices.AddTriangle(3, 0, 2);
}

}  // namespace Kestrel::Components
