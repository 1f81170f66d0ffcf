#pragma once
// Shadow: a mesh modifier that draws its graphic a second time, offset and in the shadow's
// colour, beneath the original: the stream becomes the shadow's copies of every vertex, then the
// original vertices, with the triangles repeated for each. With useGraphicAlpha the copies'
// alpha is the shadow colour's alpha times the vertex's own.

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class Shadow final : public ComponentT<Shadow, UiBehaviour>, public virtual IMeshModifier {
    PLATFORM_CLASS(Shadow, "Platform", PLATFORM_BASE(UiBehaviour), PLATFORM_INTERFACES(IMeshModifier),
                   PLATFORM_PROPERTY(shadowColor, shadowColor, SetShadowColor),
                   PLATFORM_PROPERTY(shadowOffset, shadowOffset, SetShadowOffset),
                   PLATFORM_PROPERTY(useGraphicAlpha, useGraphicAlpha, SetUseGraphicAlpha))

public:
    Color shadowColor() const noexcept { return shadowColor_; }
    void SetShadowColor(Color color);
    Vector2 shadowOffset() const noexcept { return shadowOffset_; }
    void SetShadowOffset(Vector2 offset);
    bool useGraphicAlpha() const noexcept { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexBuffer& vertices) override;

    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

private:
    // Marks the graphic of the node for a new vertex stream.
    void Refresh();

    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

}  // namespace Platform
