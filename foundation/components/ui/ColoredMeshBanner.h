#pragma once
// ColoredMeshBanner: the banner of BannerShape built as a standalone mesh and handed, with
// material (no texture), to the canvas renderer of its node, 0.1 seconds of unscaled time after
// each enable (nothing when the component was destroyed meanwhile). A later change of the
// rectangle or the fields shows at the next enable or CreateMesh. The banner owns the mesh it
// made last: a new one replaces and frees it, and it is freed with the component.

#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/ui/UiBehaviour.h"

namespace Kestrel::Components {

class ColoredMeshBanner : public Platform::ComponentT<ColoredMeshBanner, Platform::UiBehaviour> {
    PLATFORM_CLASS(ColoredMeshBanner, "Kestrel.Components", PLATFORM_BASE(Platform::UiBehaviour), PLATFORM_FIELD(material),
                   PLATFORM_FIELD(TriangleHeightCoef), PLATFORM_FIELD(TriangleLineWidth), PLATFORM_FIELD(BannerColor),
                   PLATFORM_FIELD(LineColor), PLATFORM_METHOD(CreateMesh))

public:
    static constexpr float kDelaySeconds = 0.1f;

    ColoredMeshBanner() = default;
    // A copy takes the fields; it builds its own mesh.
    ColoredMeshBanner(const ColoredMeshBanner& other);

    Platform::Ref<Platform::Material> material;
    float TriangleHeightCoef = 0.1f;
    float TriangleLineWidth = 1.0f;
    Platform::Color BannerColor;
    Platform::Color LineColor;

    // Builds the mesh now from the rectangle and the fields and hands it to the canvas renderer.
    void CreateMesh();
    // The mesh made last (null before the first).
    Platform::Mesh* mesh() const noexcept { return mesh_.Get(); }

    void OnEnable() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Mesh> mesh_;
};

}  // namespace Kestrel::Components
