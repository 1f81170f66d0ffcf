#pragma once
// RawImage: draws a whole texture (or a moving part of it, textureRect in texture coordinates)
// over its rectangle, without sprite data.

#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Graphic.h"

namespace Platform {

class RawImage final : public ComponentT<RawImage, Graphic> {
    PLATFORM_CLASS(RawImage, "Platform", PLATFORM_BASE(Graphic), PLATFORM_FIELD(m_Texture, PLATFORM_PRIVATE),
                   PLATFORM_PROPERTY(textureRect, textureRect, SetTextureRect))

public:
    Texture2D* texture() const noexcept { return m_Texture.Get(); }
    void SetTexture(Texture2D* texture);
    // (0, 0, 1, 1) at first.
    Rect textureRect() const noexcept { return m_UVRect; }
    void SetTextureRect(Rect rect);

    // The texture; without one the base graphic's texture.
    EngineObject* mainTexture() const override;
    // The texture's size times the texture rectangle's size, anchors joined; nothing without
    // texture.
    void SetNativeSize() override;

protected:
    void FillVertices(VertexBuffer& vertices) override;

private:
    Ref<Texture2D> m_Texture;
    Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Platform
