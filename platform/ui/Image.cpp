/*
 * Holds the state of a UI image and hands it to the ImageDrawing functions. Setters compare, store
 * and mark what changed; FillVertices packs the fields into one ImageShape through shape() and
 * lets Populate build the quads. Drawing, texture choice, preferred sizes and hit tests take their
 * sprite from overrideSprite(), so a set override takes part in each of them.
 */
#include "platform/ui/Image.h"

#include "platform/engine/FloatMath.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectConversions.h"

namespace Platform {

void Image::SetSprite(Sprite* sprite) {
    // Equality alone does not end the call: a reference whose sprite was destroyed is replaced
    // too, even when Get() matches the argument.
    if (m_Sprite.Get() == sprite && !m_Sprite.WasDestroyed()) return;
    m_Sprite = Ref<Sprite>(sprite);
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

Sprite* Image::overrideSprite() const noexcept {
    if (Sprite* s = m_OverrideSprite.Get()) return s;
    return m_Sprite.Get();
}

void Image::SetOverrideSprite(Sprite* sprite) {
    if (m_OverrideSprite.Get() == sprite && !m_OverrideSprite.WasDestroyed()) return;
    m_OverrideSprite = Ref<Sprite>(sprite);
    SetAllDirty();
}

void Image::SetType(ImageType type) {
    if (SetProperty(m_Type, type)) SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (SetProperty(m_PreserveAspect, value)) SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (SetProperty(m_FillCenter, value)) SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (!SetProperty(m_FillMethod, method)) return;
    SetVerticesDirty();
    // The same number can mean another side under another method: 1 is the right edge for
    // Horizontal but the top left corner for Radial90.
    m_FillOrigin = 0;
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on a full image counts as no change.
    if (SetProperty(m_FillAmount, FloatMath::Clamp01(amount))) SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (SetProperty(m_FillClockwise, value)) SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (SetProperty(m_FillOrigin, origin)) SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
    const float spritePixels = m_Sprite ? m_Sprite->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    // A sprite density of 200 on a canvas of 100 gives 2, so 200 sprite pixels cover 100 canvas
    // units.
    return spritePixels / (c != nullptr ? c->referencePixelsPerUnit() : 100.0f);
}

ImageShape Image::shape() const {
    ImageShape s;
    s.sprite = overrideSprite();
    s.type = m_Type;
    s.preserveAspect = m_PreserveAspect;
    s.fillCenter = m_FillCenter;
    s.fillMethod = m_FillMethod;
    s.fillAmount = m_FillAmount;
    s.fillClockwise = m_FillClockwise;
    s.fillOrigin = m_FillOrigin;
    s.pixelsPerUnit = pixelsPerUnit();
    return s;
}

EngineObject* Image::mainTexture() const {
    if (const Sprite* s = overrideSprite()) {
        if (Texture2D* t = s->texture()) return t;
        return &Texture2D::white();
    }
    return Graphic::mainTexture();
}

void Image::SetNativeSize() {
    const Sprite* s = overrideSprite();
    if (s == nullptr) return;
    const float ppu = pixelsPerUnit();
    RectTransform& rect = rectTransform();
    // With both anchors together the size delta is the full size, not an addition to a stretched
    // span. A 200 x 100 sprite at 2 pixels per unit becomes 100 x 50.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(s->rect().size() / ppu);
    SetAllDirty();
}

void Image::OnAfterLoad() {
    const bool linear = m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical;
    // Loaded fields have not passed through the setters. Linear methods know origins 0 and 1,
    // radial ones 0 to 3, so 2 is kept for Radial90 but reset for Vertical.
    if (m_FillOrigin < 0 || (linear && m_FillOrigin > 1) || m_FillOrigin > 3) m_FillOrigin = 0;
    m_FillAmount = FloatMath::Clamp01(m_FillAmount);
    Graphic::OnAfterLoad();
}

float Image::preferredWidth() const { return ImageDrawing::PreferredWidth(overrideSprite(), m_Type, pixelsPerUnit()); }
float Image::preferredHeight() const { return ImageDrawing::PreferredHeight(overrideSprite(), m_Type, pixelsPerUnit()); }

bool Image::AcceptsHit(Vector2 screenPoint, const Camera* camera) const {
    if (m_EventAlphaThreshold >= 1.0f || overrideSprite() == nullptr) return true;
    Vector2 local;
    if (!RectConversions::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local)) return false;
    // The rectangle is the one FillVertices draws into, so hits are measured against the same
    // bounds.
    return ImageDrawing::AlphaHit(overrideSprite(), m_Type, PixelAdjustedRect(), local, pixelsPerUnit(),
                                  m_EventAlphaThreshold, this);
}

void Image::FillVertices(VertexBuffer& vertices) {
    ImageDrawing::Populate(vertices, shape(), PixelAdjustedRect(), rectTransform().pivot(), Color32(m_Color));
}

}  // namespace Platform
