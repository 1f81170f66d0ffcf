#pragma once
// Image: the standard UI image. It draws its sprite (or the override sprite while one is set) in
// one of four ways (ImageDrawing: simple, sliced, tiled, filled), reports layout sizes from the
// sprite, sizes itself to the sprite (SetNativeSize) and, with an alpha threshold below 1, lets
// only pointers over opaque enough texels hit it. Its pixels per unit are the sprite's (100
// without sprite) over the canvas's reference pixels per unit (100 without canvas).
//
// Setters store only a value that differs and then mark what it changes.

#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/ImageDrawing.h"

namespace Platform {

class Image final : public ComponentT<Image, Graphic>, public LayoutElementDefaults, public virtual IRaycastFilter {
    PLATFORM_CLASS(Image, "Platform", PLATFORM_BASE(Graphic), PLATFORM_INTERFACES(ILayoutElement, IRaycastFilter),
                   PLATFORM_FIELD(m_Sprite, PLATFORM_PRIVATE, PLATFORM_FORMER_NAMES("m_Frame")),
                   PLATFORM_FIELD(m_Type, PLATFORM_PRIVATE), PLATFORM_FIELD(m_PreserveAspect, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_FillCenter, PLATFORM_PRIVATE), PLATFORM_FIELD(m_FillMethod, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_FillAmount, PLATFORM_PRIVATE), PLATFORM_FIELD(m_FillClockwise, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_FillOrigin, PLATFORM_PRIVATE), PLATFORM_FIELD(m_EventAlphaThreshold, PLATFORM_PRIVATE))

public:
    Image() = default;
    Image(const Image&) = default;

    Sprite* sprite() const noexcept { return m_Sprite.Get(); }
    // Marks layout, vertices and material dirty.
    void SetSprite(Sprite* sprite);
    // The override sprite while set, else the sprite.
    Sprite* overrideSprite() const noexcept;
    // Shown instead of the sprite while set (not kept with the content); marks everything dirty.
    void SetOverrideSprite(Sprite* sprite);

    ImageType type() const noexcept { return m_Type; }
    void SetType(ImageType type);
    bool preserveAspect() const noexcept { return m_PreserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const noexcept { return m_FillCenter; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const noexcept { return m_FillMethod; }
    // A new method also resets the fill origin to 0.
    void SetFillMethod(FillMethod method);
    float fillAmount() const noexcept { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool fillClockwise() const noexcept { return m_FillClockwise; }
    void SetFillClockwise(bool value);
    int fillOrigin() const noexcept { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    // 1 (the default) or more: every point of the rectangle hits.
    float eventAlphaThreshold() const noexcept { return m_EventAlphaThreshold; }
    void SetEventAlphaThreshold(float threshold) noexcept { m_EventAlphaThreshold = threshold; }

    bool hasBorder() const { return ImageDrawing::HasBorder(overrideSprite()); }
    float pixelsPerUnit() const;
    // What the builders draw.
    ImageShape shape() const;

    // The sprite's texture; without sprite the base graphic's texture.
    EngineObject* mainTexture() const override;
    // The maximum anchor becomes the minimum one and the size the sprite's size / pixels per
    // unit; nothing without sprite.
    void SetNativeSize() override;
    // Fill origin back to 0 when it does not fit the method, fill amount clamped.
    void OnAfterLoad() override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    bool AcceptsHit(Vector2 screenPoint, const Camera* camera) const override;

protected:
    void FillVertices(VertexBuffer& vertices) override;

private:
    Ref<Sprite> m_Sprite;
    Ref<Sprite> m_OverrideSprite;
    ImageType m_Type = ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_EventAlphaThreshold = 1.0f;
};

}  // namespace Platform
