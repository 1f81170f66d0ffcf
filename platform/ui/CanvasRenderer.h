#pragma once
// CanvasRenderer: what one UI element hands to its canvas to draw: a vertex stream (from a
// graphic's rebuild, or a mesh set by code), a material with a texture, an opacity multiplier
// (alpha) and a tint (color, the target of colour cross-fades), both applied on top of the
// vertices' own colours when drawn. Headless, these are data that tests read.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Ref.h"
#include "platform/ui/VertexBuffer.h"

namespace Platform {

class CanvasRenderer final : public ComponentT<CanvasRenderer, Component> {
    PLATFORM_CLASS(CanvasRenderer, "Platform")

public:
    float alpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha) noexcept { alpha_ = alpha; }
    // The tint, white at first.
    Color color() const noexcept { return color_; }
    void SetColor(Color color) noexcept { color_ = color; }
    // alpha times the alphas of the canvas groups above (CanvasGroup::GroupAlpha).
    float InheritedAlpha() const;

    // The stream to draw: a copy of the buffer, or of the mesh (which mesh() then reports).
    void SetVertices(const VertexBuffer& vertices);
    void SetMesh(const Mesh& mesh);
    // The mesh last given with SetMesh; null after SetVertices or Clear.
    Mesh* mesh() const noexcept { return mesh_.Get(); }
    const VertexBuffer& vertices() const noexcept { return vertices_; }
    int vertexCount() const noexcept { return vertices_.vertexCount(); }

    void SetMaterial(Material* material, EngineObject* texture);
    Material* material() const noexcept { return material_.Get(); }
    EngineObject* texture() const noexcept { return texture_.Get(); }

    // Drops the stream, the mesh and the material.
    void Clear();

private:
    float alpha_ = 1.0f;
    Color color_ = Color::white;
    VertexBuffer vertices_;
    Ref<Mesh> mesh_;
    Ref<Material> material_;
    Ref<EngineObject> texture_;
};

}  // namespace Platform
