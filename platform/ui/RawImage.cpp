/*
 * Draws the texture as a single quad over the pixel-adjusted rectangle; setters mark what changed
 * and FillVertices builds the quad later.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/ImageDrawing.h"

namespace Platform {

void RawImage::SetTexture(Texture2D* texture) {
    // Get() gives null for a destroyed texture, so WasDestroyed lets SetTexture(nullptr) still
    // replace a dead reference.
    if (m_Texture.Get() == texture && !m_Texture.WasDestroyed()) return;
    m_Texture = Ref<Texture2D>(texture);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetTextureRect(Rect rect) {
    if (rect == m_UVRect) return;
    m_UVRect = rect;
    SetVerticesDirty();
}

EngineObject* RawImage::mainTexture() const {
    if (Texture2D* t = m_Texture.Get()) return t;
    return Graphic::mainTexture();
}

void RawImage::SetNativeSize() {
    const Texture2D* t = m_Texture.Get();
    if (t == nullptr) return;
    RectTransform& rect = rectTransform();
    // Joined anchors span nothing, so sizeDelta alone is the size: 256 pixels at texture width 0.5
    // give 128.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(
        Vector2(static_cast<float>(t->width()) * m_UVRect.width, static_cast<float>(t->height()) * m_UVRect.height));
    SetAllDirty();
}

void RawImage::FillVertices(VertexBuffer& vertices) {
    const Rect r = PixelAdjustedRect();
    vertices.Clear();
    ImageDrawing::AddQuad(vertices, r.min(), r.max(), Color32(m_Color), m_UVRect.min(), m_UVRect.max());
}

}  // namespace Platform
