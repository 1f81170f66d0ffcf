/*
 * Builds the banner in one go: positions from the node's rectangle, colours by vertex index, then
 * the hand-over to the canvas renderer. OnEnable only schedules this work; CreateMesh does it and
 * can be called again at will, since each call starts from a new mesh.
 */
#include "foundation/components/ui/ColoredMeshBanner.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/components/ui/BannerShape.h"
#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasRenderer.h"

namespace Kestrel::Components {

ColoredMeshBanner::ColoredMeshBanner(const ColoredMeshBanner& other)
    : ComponentT(other),
      material(other.material),
      TriangleHeightCoef(other.TriangleHeightCoef),
      TriangleLineWidth(other.TriangleLineWidth),
      BannerColor(other.BannerColor),
      LineColor(other.LineColor) {}

void ColoredMeshBanner::OnEnable() {
    ComponentT::OnEnable();
    // The callback holds a reference instead of this, so it can find out that the component is
    // gone when the delay ends.
    Platform::Ref<ColoredMeshBanner> self(this);
    Platform::Tweens::DelayedCall(
        kDelaySeconds,
        [self] {
            if (ColoredMeshBanner* banner = self.Get()) banner->CreateMesh();
        },
        true);
}

void ColoredMeshBanner::OnDestroy() {
    Platform::EngineObject::Destroy(mesh_);
    ComponentT::OnDestroy();
}

void ColoredMeshBanner::CreateMesh() {
    Platform::CanvasRenderer& renderer = Engine::EngineUtil::GetOrAddComponent<Platform::CanvasRenderer>(sceneNode());
    const Platform::Rect rect = rectTransform().rect();
    Platform::Mesh& mesh = Platform::Mesh::Create();
    const auto positions = BannerShape::Positions(rect.width, rect.height, TriangleHeightCoef, TriangleLineWidth);
    mesh.SetVertices(positions);
    // All 11 vertices start in the line's colour and the first 5 are then overwritten with the
    // body's.
    std::vector<Platform::Color> colors(BannerShape::kVertices, LineColor);
    std::fill_n(colors.begin(), BannerShape::kBodyVertices, BannerColor);
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(BannerShape::kTriangles);
    mesh.RecalculateBounds();
    renderer.Clear();
    renderer.SetMaterial(material.Get(), nullptr);
    renderer.SetMesh(mesh);
    // The previous mesh is destroyed only after the renderer has been given the new one.
    Platform::EngineObject::Destroy(mesh_);
    mesh_ = &mesh;
}

}  // namespace Kestrel::Components
