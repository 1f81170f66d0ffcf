#pragma once
// Text: the plain UI text label, laid out by TextGenerator (the monospace model) in its
// rectangle: one quad per visible character. Its preferred width is its widest line unwrapped,
// its preferred height that of its lines wrapped at the rectangle's width, both in canvas units.

#include <string>

#include "platform/engine/TextAnchor.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextGenerator.h"

namespace Platform {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
PLATFORM_ENUM(HorizontalWrapMode, "Platform", Wrap, Overflow)
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
PLATFORM_ENUM(VerticalWrapMode, "Platform", Truncate, Overflow)

class Text final : public ComponentT<Text, Graphic>, public LayoutElementDefaults {
    PLATFORM_CLASS(Text, "Platform", PLATFORM_BASE(Graphic), PLATFORM_INTERFACES(ILayoutElement),
                   PLATFORM_FIELD(m_Text, PLATFORM_PRIVATE), PLATFORM_FIELD(m_FontSize, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_LineSpacing, PLATFORM_PRIVATE), PLATFORM_FIELD(m_Alignment, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_HorizontalOverflow, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(m_VerticalOverflow, PLATFORM_PRIVATE), PLATFORM_FIELD(m_RichText, PLATFORM_PRIVATE))

public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const noexcept { return m_Text; }
    void SetText(std::string text);
    int fontSize() const noexcept { return m_FontSize; }
    void SetFontSize(int size);
    float lineSpacing() const noexcept { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const noexcept { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const noexcept { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const noexcept { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool supportRichText() const noexcept { return m_RichText; }
    void SetSupportRichText(bool value);

    // The canvas's scale factor (1 without canvas): pixels per canvas unit.
    float pixelsPerUnit() const;
    // The settings that lay this text out in canvas pixels.
    TextGenerationSettings GenerationSettings() const;
    // The generator the text draws with; Refresh it to read the current layout.
    TextGenerator& cachedTextGenerator() const noexcept { return generator_; }

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void FillVertices(VertexBuffer& vertices) override;

private:
    std::string m_Text;
    int m_FontSize = 14;
    float m_LineSpacing = 1.0f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_RichText = true;
    mutable TextGenerator generator_;
};

// Puts the glyph quads of a laid-out text into vertices: one cell-sized quad per visible
// character, positions divided by pixelsPerUnit; with a clip height, lines below it are left out.
void AddTextQuads(VertexBuffer& vertices, const TextGenerator& layout, float fontSize, float lineSpacing,
                  float pixelsPerUnit, Color32 color, const float* clipBottom);

}  // namespace Platform
