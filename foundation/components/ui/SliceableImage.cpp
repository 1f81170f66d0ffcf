/*
 * Setters store a value through SetPropertyUtility and mark parts of the graphic dirty only if it
 * changed. When the mesh is built, FillVertices chooses one path: the base graphic without a
 * sprite, the tail builder, the three-part strip builder, or the shared ImageDrawing code fed by
 * Shape. overrideSprite and pixelsPerUnit are the common inputs of drawing, hit testing and
 * preferred sizes, so a change in either affects all three.
 */
#include "foundation/components/ui/SliceableImage.h"

#include "platform/engine/FloatMath.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector4.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectConversions.h"
#include "platform/ui/RectTransform.h"

namespace Kestrel::Components {

using Platform::ImageDrawing::AddQuad;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;

namespace {

// Tail measures are in the rectangle's local units and are not divided by pixelsPerUnit, so a
// custom PPU leaves the tails as they are.
constexpr float kTailLength = 200.0f;
constexpr float kUpperBaseHalfWidth = 50.0f;
constexpr float kLowerBaseHalfWidth = 20.0f;

}  // namespace

bool SliceableImage::SetPropertyUtility::SetColor(Platform::Color& currentValue, Platform::Color newValue) {
    if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
        currentValue.a == newValue.a)
        return false;
    currentValue = newValue;
    return true;
}

SliceableImage::SliceableImage() = default;

void SliceableImage::SetSprite(Platform::Sprite* value) {
    if (!SetPropertyUtility::SetClass(m_Sprite, value)) return;
    // The preferred size is computed from the sprite, so a new one concerns layout as well as mesh
    // and material.
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

Platform::Sprite* SliceableImage::overrideSprite() const noexcept {
    if (Platform::Sprite* s = m_OverrideSprite.Get()) return s;
    return m_Sprite.Get();
}

void SliceableImage::SetOverrideSprite(Platform::Sprite* value) {
    if (SetPropertyUtility::SetClass(m_OverrideSprite, value)) SetAllDirty();
}

void SliceableImage::SetType(Platform::ImageType value) {
    if (SetPropertyUtility::SetStruct(m_Type, value)) SetVerticesDirty();
}

void SliceableImage::SetPreserveAspect(bool value) {
    if (SetPropertyUtility::SetStruct(m_PreserveAspect, value)) SetVerticesDirty();
}

void SliceableImage::SetFillCenter(bool value) {
    if (SetPropertyUtility::SetStruct(m_FillCenter, value)) SetVerticesDirty();
}

void SliceableImage::SetFillMethod(Platform::FillMethod value) {
    if (!SetPropertyUtility::SetStruct(m_FillMethod, value)) return;
    SetVerticesDirty();
    // The origin's valid range depends on the method, so an origin chosen for the old method is
    // not carried over. Callers that want another origin must set it after the method.
    m_FillOrigin = 0;
}

void SliceableImage::SetFillAmount(float value) {
    if (SetPropertyUtility::SetStruct(m_FillAmount, Platform::FloatMath::Clamp01(value))) SetVerticesDirty();
}

void SliceableImage::SetFillClockwise(bool value) {
    if (SetPropertyUtility::SetStruct(m_FillClockwise, value)) SetVerticesDirty();
}

// Stored as given; the check against the fill method is made only in OnAfterLoad.
void SliceableImage::SetFillOrigin(int value) {
    if (SetPropertyUtility::SetStruct(m_FillOrigin, value)) SetVerticesDirty();
}

// The result divides pixel sizes to give local units. A sprite at 100 on a canvas at 100 gives 1;
// a custom PPU of 50 gives 0.5, so a border of 64 pixels becomes 128 units wide.
float SliceableImage::pixelsPerUnit() const {
    float pixels = m_Sprite ? m_Sprite->pixelsPerUnit() : 100.0f;
    if (UseCustomPpu && PPU > 0.0f) pixels = PPU;
    const Platform::Canvas* c = canvas();
    return pixels / (c != nullptr ? c->referencePixelsPerUnit() : 100.0f);
}

Platform::ImageShape SliceableImage::Shape() const {
    return {.sprite = overrideSprite(), .type = m_Type, .preserveAspect = m_PreserveAspect, .fillCenter = m_FillCenter,
            .fillMethod = m_FillMethod, .fillAmount = m_FillAmount, .fillClockwise = m_FillClockwise,
            .fillOrigin = m_FillOrigin, .pixelsPerUnit = pixelsPerUnit()};
}

Platform::EngineObject* SliceableImage::mainTexture() const {
    if (const Platform::Sprite* s = overrideSprite()) {
        // A sprite without a texture draws with plain white; the base class's texture is used only
        // when there is no sprite at all.
        if (Platform::Texture2D* t = s->texture()) return t;
        return &Platform::Texture2D::white();
    }
    return Graphic::mainTexture();
}

void SliceableImage::SetNativeSize() {
    const Platform::Sprite* s = overrideSprite();
    if (s == nullptr) return;
    const float ppu = pixelsPerUnit();
    Platform::RectTransform& rect = rectTransform();
    // The size delta is measured against the anchor rectangle, so the anchors are brought together
    // first; otherwise the stretch between them would add to the native size. A 200 by 100 sprite
    // at 0.5 pixels per unit becomes 400 by 200.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(s->rect().size() / ppu);
    SetAllDirty();
}

void SliceableImage::OnAfterLoad() {
    const bool linear = m_FillMethod == Platform::FillMethod::Horizontal || m_FillMethod == Platform::FillMethod::Vertical;
    // Horizontal and vertical fills have two origins, 0 and 1; the other methods accept up to 3. A
    // loaded origin of 2 is thus reset for a horizontal fill but kept for a radial one.
    if (m_FillOrigin < 0 || (linear && m_FillOrigin > 1) || m_FillOrigin > 3) m_FillOrigin = 0;
    m_FillAmount = Platform::FloatMath::Clamp01(m_FillAmount);
    Graphic::OnAfterLoad();
}

float SliceableImage::preferredWidth() const {
    return Platform::ImageDrawing::PreferredWidth(overrideSprite(), m_Type, pixelsPerUnit());
}

float SliceableImage::preferredHeight() const {
    return Platform::ImageDrawing::PreferredHeight(overrideSprite(), m_Type, pixelsPerUnit());
}

bool SliceableImage::AcceptsHit(Vector2 screenPoint, const Platform::Camera* camera) const {
    // At the default threshold of 1 the whole rectangle accepts hits and no alpha is looked up.
    // Lower thresholds go on to test the sprite's alpha at the point.
    if (m_EventAlphaThreshold >= 1.0f || overrideSprite() == nullptr) return true;
    Vector2 local;
    // A point that cannot be mapped into the rectangle's plane counts as a miss.
    if (!Platform::RectConversions::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, camera, local))
        return false;
    return Platform::ImageDrawing::AlphaHit(overrideSprite(), m_Type, PixelAdjustedRect(), local, pixelsPerUnit(),
                                            m_EventAlphaThreshold, this);
}

void SliceableImage::FillVertices(Platform::VertexBuffer& vertices) {
    const Platform::Sprite* s = overrideSprite();
    if (s == nullptr) {
        Graphic::FillVertices(vertices);
        return;
    }
    // The order matters only in that the sprite check comes first, as both special builders
    // dereference the sprite. Tails need the Simple type and strips the Sliced type; for other
    // types ArrowTargets and Slice have no effect.
    if (m_Type == Platform::ImageType::Simple && !ArrowTargets.empty()) {
        GenerateSimpleSpriteWithArrow(vertices);
        return;
    }
    if (m_Type == Platform::ImageType::Sliced && Slice != SliceType::Usual) {
        GenerateHorizontalSlicedSprite(vertices);
        return;
    }
    Platform::ImageDrawing::Populate(vertices, Shape(), PixelAdjustedRect(), rectTransform().pivot(),
                                     Platform::Color32(m_Color));
}

void SliceableImage::GenerateHorizontalSlicedSprite(Platform::VertexBuffer& vertices) {
    const Platform::Sprite& s = *overrideSprite();
    const Platform::Rect rect = PixelAdjustedRect();
    const Platform::Color32 color(m_Color);
    // Without borders there are no caps to keep, so the sprite is stretched over the whole
    // rectangle, ignoring m_PreserveAspect.
    if (!hasBorder()) {
        Platform::ImageDrawing::Simple(vertices, s, rect, rectTransform().pivot(), false, color);
        return;
    }
    const Vector4 outer = s.outerUV();
    const Vector4 inner = s.innerUV();
    const float ppu = pixelsPerUnit();
    const Vector4 padding = s.padding() / ppu;
    // Borders are turned from pixels into local units first, because they are then fitted to a
    // rectangle in those units.
    const Vector4 adjusted = Platform::ImageDrawing::AdjustedBorders(s.border() / ppu, rect);

    // Only the left and bottom borders count: the right cap mirrors the left one's width and the
    // top row the bottom one's height.
    s_VertScratch[0] = Vector2(rect.x + padding.x, rect.y + padding.y);
    // In a rectangle from 0 to 100 with a left border of 20 and no padding, the column lines fall
    // at 0, 20, 80 and 100, whatever the right border is.
    s_VertScratch[1] = Vector2(rect.x + adjusted.x, rect.y + adjusted.y);
    s_VertScratch[2] = Vector2(rect.x + rect.width - adjusted.x, rect.y + rect.height - adjusted.y);
    s_VertScratch[3] = Vector2(rect.x + rect.width - padding.z, rect.y + rect.height - padding.w);
    s_UVScratch[0] = Vector2(outer.x, outer.y);
    s_UVScratch[1] = Vector2(inner.x, inner.y);
    s_UVScratch[2] = Vector2(inner.z, inner.w);
    s_UVScratch[3] = Vector2(outer.z, outer.w);

    const auto& xy = s_VertScratch;
    const auto& uv = s_UVScratch;
    vertices.Clear();
    // Each pass adds one of the three quads, along x for the horizontal kinds and along y for the
    // vertical one. The middle quad is added regardless of m_FillCenter.
    for (int k = 0; k < 3; ++k) {
        switch (Slice) {
            case SliceType::Horizontal: {
                // The middle stretches the inner columns; the right cap is the left one mirrored.
                const float uFrom = k == 0 ? uv[0].x : uv[1].x;
                // With outer u at 0 and inner u at 0.2 and 0.8, the three quads run 0 to 0.2, 0.2
                // to 0.8, and 0.2 back to 0; the reversed last range makes the mirror image.
                const float uTo = k == 0 ? uv[1].x : (k == 1 ? uv[2].x : uv[0].x);
                AddQuad(vertices, {xy[k].x, xy[0].y}, {xy[k + 1].x, xy[3].y}, color, {uFrom, uv[0].y}, {uTo, uv[1].y});
                break;
            }
            // Each quad keeps its own texture columns, so the right cap shows the sprite's right
            // border, resized to the left cap's width.
            case SliceType::HorizontalFull:
                AddQuad(vertices, {xy[k].x, xy[0].y}, {xy[k + 1].x, xy[3].y}, color, {uv[k].x, uv[0].y},
                        {uv[k + 1].x, uv[1].y});
                break;
            // Only Vertical arrives here, since FillVertices does not call this method for Usual.
            default:
                AddQuad(vertices, {xy[0].x, xy[k].y}, {xy[3].x, xy[k + 1].y}, color, {uv[0].x, uv[k].y},
                        {uv[1].x, uv[k + 1].y});
                break;
        }
    }
}

void SliceableImage::GenerateSimpleSpriteWithArrow(Platform::VertexBuffer& vertices) {
    const Platform::Sprite& s = *overrideSprite();
    const Platform::Rect rect = PixelAdjustedRect();
    const Vector2 pivot = rectTransform().pivot();
    const Platform::Color32 color(m_Color);
    Platform::ImageDrawing::Simple(vertices, s, rect, pivot, m_PreserveAspect, color);
    // d holds left, bottom, right and top of the drawn sprite. It takes the same aspect setting as
    // the call above, so the tails meet the edge actually drawn.
    const Vector4 d = Platform::ImageDrawing::DrawingDimensions(s, rect, pivot, m_PreserveAspect);
    // The local centre offset is added as it is, not turned into world space.
    const Vector3 centre = transform().position() + Vector3((d.x + d.z) / 2.0f, (d.y + d.w) / 2.0f, 0.0f);
    for (const Vector3& target : ArrowTargets) {
        // The sprite's vertices are already in the buffer, so the triangle's indices start from
        // the current count.
        const int k = vertices.vertexCount();
        const Vector3 n = (target - centre).normalized();
        // Only the direction to the target matters, not its distance. An offset of (300, 400, 0)
        // gives the direction (0.6, 0.8) and an apex at (120, 160). A difference in z shortens the
        // tail, because the vector is normalized in three dimensions before z is dropped.
        const Vector3 apex(kTailLength * n.x, kTailLength * n.y, 0.0f);
        vertices.AddVertex(apex, color, Vector2(0.0f, 0.0f));
        // A level target, with y at exactly 0, counts as above and gets the wide base on the top
        // edge.
        const bool below = apex.y < 0.0f;
        const float halfWidth = below ? kLowerBaseHalfWidth : kUpperBaseHalfWidth;
        const float edge = below ? d.y : d.w;
        // The base is centred on local x 0, the pivot, and does not shift towards the target. Both
        // base corners share one texture coordinate.
        vertices.AddVertex(Vector3(-halfWidth, edge, 0.0f), color, Vector2(1.0f, 1.0f));
        vertices.AddVertex(Vector3(halfWidth, edge, 0.0f), color, Vector2(1.0f, 1.0f));
        vertices.AddTriangle(k, k + 1, k + 2);
    }
}

}  // namespace Kestrel::Components
