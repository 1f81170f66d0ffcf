#pragma once
// SliceableImage: a UI image that draws like the standard one (simple, sliced, tiled, filled; the
// alpha hit test, native size, layout sizes; all through the shared ImageDrawing builders) and
// adds three things:
// - a pixels-per-unit override (UseCustomPpu with a PPU above 0), which every size goes through;
// - three-part strips for sliced images (Slice): Horizontal mirrors the left cap as the right
//   one, HorizontalFull uses both caps, Vertical stacks bottom, middle and top. The right cap is
//   as wide as the left border and the top row as high as the bottom border; the texture rows
//   (columns) come only from the sprite's bottom (left) border strip;
// - speech-bubble tails for simple images: one triangle per point of ArrowTargets, 200 units
//   long from the pivot towards the point, its base on the top edge (100 wide) or, for a point
//   below, on the bottom edge (40 wide).

#include <array>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/ImageDrawing.h"

namespace Kestrel::Components {

class SliceableImage final : public Platform::ComponentT<SliceableImage, Platform::Graphic>,
                             public Platform::LayoutElementDefaults,
                             public virtual Platform::IRaycastFilter {
public:
    enum class SliceType { Usual = 0, Horizontal = 1, Vertical = 2, HorizontalFull = 3 };

    PLATFORM_CLASS(SliceableImage, "Kestrel.Components", PLATFORM_BASE(Graphic),
                   PLATFORM_INTERFACES(ILayoutElement, IRaycastFilter), PLATFORM_FIELD(UseCustomPpu), PLATFORM_FIELD(PPU),
                   PLATFORM_FIELD(Slice), PLATFORM_FIELD(ArrowTargets),
                   PLATFORM_FIELD(m_Sprite, PLATFORM_PRIVATE, PLATFORM_FORMER_NAMES("m_Frame")),
                   PLATFORM_FIELD(m_Type, PLATFORM_PRIVATE), PLATFORM_FIELD(m_PreserveAspect, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_FillCenter, PLATFORM_PRIVATE), PLATFORM_FIELD(m_FillMethod, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_FillAmount, PLATFORM_PRIVATE), PLATFORM_FIELD(m_FillClockwise, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_FillOrigin, PLATFORM_PRIVATE), PLATFORM_FIELD(m_EventAlphaThreshold, PLATFORM_PRIVATE))

public:
    // Stores a new value into a field and tells whether it differed.
    struct SetPropertyUtility {
        static bool SetColor(Platform::Color& currentValue, Platform::Color newValue);
        template <class T>
        static bool SetStruct(T& currentValue, T newValue) {
            if (currentValue == newValue) return false;
            currentValue = newValue;
            return true;
        }
        // Refs: equal when both are absent, or the stored one is alive and the same object.
        template <class T>
        static bool SetClass(Platform::Ref<T>& currentValue, T* newValue) {
            if ((!currentValue && newValue == nullptr) || (currentValue && currentValue.Get() == newValue)) return false;
            currentValue = Platform::Ref<T>(newValue);
            return true;
        }
    };

    SliceableImage();
    SliceableImage(const SliceableImage&) = default;

    // Editor-set; changes made by code show at the next rebuild.
    bool UseCustomPpu = false;
    float PPU = 100.0f;
    SliceType Slice = SliceType::Usual;
    std::vector<Platform::Vector3> ArrowTargets;

    Platform::Sprite* sprite() const noexcept { return m_Sprite.Get(); }
    void SetSprite(Platform::Sprite* value);
    // m_OverrideSprite while set, else the sprite.
    Platform::Sprite* overrideSprite() const noexcept;
    void SetOverrideSprite(Platform::Sprite* value);
    Platform::ImageType type() const noexcept { return m_Type; }
    void SetType(Platform::ImageType value);
    bool preserveAspect() const noexcept { return m_PreserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const noexcept { return m_FillCenter; }
    void SetFillCenter(bool value);
    Platform::FillMethod fillMethod() const noexcept { return m_FillMethod; }
    // A new method resets the fill origin to 0.
    void SetFillMethod(Platform::FillMethod value);
    float fillAmount() const noexcept { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);
    bool fillClockwise() const noexcept { return m_FillClockwise; }
    void SetFillClockwise(bool value);
    int fillOrigin() const noexcept { return m_FillOrigin; }
    void SetFillOrigin(int value);
    float eventAlphaThreshold() const noexcept { return m_EventAlphaThreshold; }
    void SetEventAlphaThreshold(float value) noexcept { m_EventAlphaThreshold = value; }

    bool hasBorder() const { return Platform::ImageDrawing::HasBorder(overrideSprite()); }
    // The sprite's own (not the override sprite's; 100 without sprite), or PPU when UseCustomPpu
    // and PPU > 0; over the canvas's reference pixels per unit (100 without canvas).
    float pixelsPerUnit() const;

    Platform::EngineObject* mainTexture() const override;
    void SetNativeSize() override;
    // Fill origin back to 0 when it does not fit the method, fill amount clamped.
    void OnAfterLoad() override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    bool AcceptsHit(Platform::Vector2 screenPoint, const Platform::Camera* camera) const override;

protected:
    void FillVertices(Platform::VertexBuffer& vertices) override;

private:
    Platform::ImageShape Shape() const;
    void GenerateHorizontalSlicedSprite(Platform::VertexBuffer& vertices);
    void GenerateSimpleSpriteWithArrow(Platform::VertexBuffer& vertices);

    Platform::Ref<Platform::Sprite> m_Sprite;
    Platform::Ref<Platform::Sprite> m_OverrideSprite;
    Platform::ImageType m_Type = Platform::ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    Platform::FillMethod m_FillMethod = Platform::FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_EventAlphaThreshold = 1.0f;
    // The grid lines of a three-part build, in position and in texture space.
    std::array<Platform::Vector2, 4> s_VertScratch{};
    std::array<Platform::Vector2, 4> s_UVScratch{};
};

PLATFORM_ENUM(SliceableImage::SliceType, "Kestrel.Components.SliceableImage", Usual, Horizontal, Vertical, HorizontalFull)

}  // namespace Kestrel::Components
