#pragma once
// RichTextLabel: the rich-text label graphic the app's screens use. Its text may be absent (it
// starts empty); rich-text tags shape nothing on the headless model and take no room, so its
// layout sizes are those of the text without tags. Alignment combines a horizontal placement
// (left, centre, right, justified) with a vertical one (top, middle, bottom, or the first line's
// baseline, the text's midline or the first line's cap line on the rectangle's middle). In
// right-to-left mode the text is taken as already reversed for display (TextGenerator). alpha
// multiplies the alpha of the colour it draws with.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/FontAsset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextGenerator.h"

namespace Platform {

enum class LabelHorizontal { Left = 0x1, Center = 0x2, Right = 0x4, Justified = 0x8 };
enum class LabelVertical {
    Top = 0x100,
    Middle = 0x200,
    Bottom = 0x400,
    Baseline = 0x800,
    Midline = 0x1000,
    Capline = 0x2000
};

enum class LabelAlignment {
    TopLeft = 0x101,
    TopCenter = 0x102,
    TopRight = 0x104,
    TopJustified = 0x108,
    MiddleLeft = 0x201,
    MiddleCenter = 0x202,
    MiddleRight = 0x204,
    MiddleJustified = 0x208,
    BottomLeft = 0x401,
    BottomCenter = 0x402,
    BottomRight = 0x404,
    BottomJustified = 0x408,
    BaselineLeft = 0x801,
    BaselineCenter = 0x802,
    BaselineRight = 0x804,
    BaselineJustified = 0x808,
    MidlineLeft = 0x1001,
    MidlineCenter = 0x1002,
    MidlineRight = 0x1004,
    MidlineJustified = 0x1008,
    CaplineLeft = 0x2001,
    CaplineCenter = 0x2002,
    CaplineRight = 0x2004,
    CaplineJustified = 0x2008,
};
PLATFORM_ENUM(LabelAlignment, "Platform", TopLeft, TopCenter, TopRight, TopJustified, MiddleLeft, MiddleCenter, MiddleRight,
              MiddleJustified, BottomLeft, BottomCenter, BottomRight, BottomJustified, BaselineLeft, BaselineCenter,
              BaselineRight, BaselineJustified, MidlineLeft, MidlineCenter, MidlineRight, MidlineJustified, CaplineLeft,
              CaplineCenter, CaplineRight, CaplineJustified)

constexpr LabelHorizontal HorizontalOf(LabelAlignment a) noexcept {
    return static_cast<LabelHorizontal>(static_cast<int>(a) & 0xFF);
}
constexpr LabelVertical VerticalOf(LabelAlignment a) noexcept {
    return static_cast<LabelVertical>(static_cast<int>(a) & 0xFF00);
}
constexpr LabelAlignment MakeAlignment(LabelHorizontal h, LabelVertical v) noexcept {
    return static_cast<LabelAlignment>(static_cast<int>(h) | static_cast<int>(v));
}

class RichTextLabel final : public ComponentT<RichTextLabel, Graphic>, public LayoutElementDefaults {
    PLATFORM_CLASS(RichTextLabel, "Platform", PLATFORM_BASE(Graphic), PLATFORM_INTERFACES(ILayoutElement),
                   PLATFORM_PROPERTY(text, textOrEmpty, SetTextValue), PLATFORM_PROPERTY(fontSize, fontSize, SetFontSize),
                   PLATFORM_PROPERTY(lineSpacing, lineSpacing, SetLineSpacing),
                   PLATFORM_PROPERTY(alignment, alignment, SetAlignment),
                   PLATFORM_PROPERTY(wordWrapping, wordWrapping, SetWordWrapping), PLATFORM_PROPERTY(alpha, alpha, SetAlpha),
                   PLATFORM_PROPERTY(isRightToLeft, isRightToLeft, SetRightToLeft), PLATFORM_FIELD(font_, PLATFORM_NAME("font")),
                   PLATFORM_FIELD(fontSharedMaterials_, PLATFORM_NAME("fontSharedMaterials")))

public:
    RichTextLabel() = default;
    RichTextLabel(const RichTextLabel&) = default;

    const std::optional<std::string>& text() const noexcept { return text_; }
    std::string textOrEmpty() const { return text_.value_or(std::string()); }
    // Nothing for the text it holds; otherwise marks layout and vertices.
    void SetText(std::optional<std::string> text);
    void SetTextValue(std::string text) { SetText(std::optional<std::string>(std::move(text))); }
    // The text without tags ("" when absent).
    std::string plainText() const;

    float fontSize() const noexcept { return fontSize_; }
    void SetFontSize(float size);
    float lineSpacing() const noexcept { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    LabelAlignment alignment() const noexcept { return alignment_; }
    void SetAlignment(LabelAlignment alignment);
    bool wordWrapping() const noexcept { return wordWrapping_; }
    void SetWordWrapping(bool value);
    float alpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha);
    bool isRightToLeft() const noexcept { return rightToLeft_; }
    void SetRightToLeft(bool value);

    // The font (null when none is set or it was destroyed).
    FontAsset* font() const noexcept { return font_.Get(); }
    void SetFont(Ref<FontAsset> font);
    // The label's own font materials when it has some, else the font's material (null, or empty,
    // without either).
    Material* fontSharedMaterial() const;
    std::vector<Ref<Material>> fontSharedMaterials() const;
    void SetFontSharedMaterials(std::vector<Ref<Material>> materials);

    // Asks for a new layout and vertex stream at the next layout phase.
    void MarkChanged() { SetAllDirty(); }

    // The canvas's scale factor (1 without canvas).
    float pixelsPerUnit() const;
    TextGenerationSettings GenerationSettings() const;
    // The layout of the last vertex rebuild.
    const TextGenerator& layout() const noexcept { return layout_; }

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void FillVertices(VertexBuffer& vertices) override;

private:
    std::optional<std::string> text_{std::string()};
    float fontSize_ = 36.0f;
    float lineSpacing_ = 1.0f;
    LabelAlignment alignment_ = LabelAlignment::TopLeft;
    bool wordWrapping_ = true;
    float alpha_ = 1.0f;
    bool rightToLeft_ = false;
    Ref<FontAsset> font_;
    std::vector<Ref<Material>> fontSharedMaterials_;
    TextGenerator layout_;
};

}  // namespace Platform
