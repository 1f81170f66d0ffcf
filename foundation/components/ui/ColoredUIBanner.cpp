/*
 * Turns the shared banner shape into vertices and triangles for the UI graphic. The setters only
 * store a colour and ask for new geometry; FillVertices reads the stored values and the current
 * rectangle.
 */
#include "foundation/components/ui/ColoredUIBanner.h"

#include "foundation/components/ui/BannerShape.h"

namespace Kestrel::Components {

void ColoredUIBanner::SetBannerColor(Platform::Color color) {
    _color = color;
    UpdateGeometry();
}

void ColoredUIBanner::SetUnderlineColor(Platform::Color color) {
    _underlineColor = color;
    UpdateGeometry();
}

void ColoredUIBanner::FillVertices(Platform::VertexBuffer& vertices) {
    const Platform::Rect rect = rectTransform().rect();
    // Cleared first because the triangle indices count from vertex 0.
    vertices.Clear();
    const auto positions = BannerShape::Positions(rect.width, rect.height, _triangleHeightRatio, _underlineHeight);
    const Platform::Color32 body = _color;
    const Platform::Color32 underline = _underlineColor;
    for (int i = 0; i < BannerShape::kVertices; ++i)
        vertices.AddVertex(positions[i], i < BannerShape::kBodyVertices ? body : underline, Platform::Vector2::zero);
    // Indices are taken in threes: 21 of them give 7 triangles.
    for (std::size_t i = 0; i < BannerShape::kTriangles.size(); i += 3)
        vertices.AddTriangle(BannerShape::kTriangles[i], BannerShape::kTriangles[i + 1], BannerShape::kTriangles[i + 2]);
}

}  // namespace Kestrel::Components
