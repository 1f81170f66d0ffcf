/*
 * Turns the label's properties into quads. GenerationSettings scales font size and rectangle to
 * pixels, a TextGenerator lays the text out, and AddTextQuads divides the positions back into
 * canvas units. Drawing uses the cached generator, while the preferred sizes use a local one, so
 * that measuring never disturbs the layout last drawn.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ImageDrawing.h"

namespace Platform {

void Text::SetText(std::string text) {
    if (!SetProperty(m_Text, std::move(text))) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontSize(int size) {
    if (!SetProperty(m_FontSize, size)) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (!SetProperty(m_LineSpacing, spacing)) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (!SetProperty(m_Alignment, alignment)) return;
    // The layout stays clean because neither preferred size depends on the alignment.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (!SetProperty(m_HorizontalOverflow, mode)) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (!SetProperty(m_VerticalOverflow, mode)) return;
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool value) {
    if (!SetProperty(m_RichText, value)) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c != nullptr ? c->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GenerationSettings() const {
    const float scale = pixelsPerUnit();
    const RectTransform& rect = rectTransform();
    TextGenerationSettings s;
    s.fontSize = static_cast<float>(m_FontSize) * scale;
    s.lineSpacing = m_LineSpacing;
    s.extents = rect.rect().size() * scale;
    s.pivot = rect.pivot();
    // The nine anchors run row by row, so the remainder picks the column and the quotient the row:
    // 5 gives 5 % 3 = 2, alignment 1.0 (right), and 5 / 3 = 1, Middle.
    const int anchor = static_cast<int>(m_Alignment);
    s.horizontalAlignment = static_cast<float>(anchor % 3) * 0.5f;
    s.vertical = anchor / 3 == 0   ? TextVerticalPlacement::Top
                 : anchor / 3 == 1 ? TextVerticalPlacement::Middle
                                   : TextVerticalPlacement::Bottom;
    s.wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
    s.richText = m_RichText;
    return s;
}

float Text::preferredWidth() const {
    TextGenerationSettings s = GenerationSettings();
    s.extents = Vector2::zero;
    s.wrap = false;
    TextGenerator layout;
    layout.Populate(m_Text, s);
    return layout.width() / pixelsPerUnit();
}

float Text::preferredHeight() const {
    TextGenerationSettings s = GenerationSettings();
    // The width stays, since it decides where lines wrap; the height only shifts lines and does
    // not enter the measured total.
    s.extents.y = 0.0f;
    TextGenerator layout;
    layout.Populate(m_Text, s);
    return layout.height() / pixelsPerUnit();
}

void Text::FillVertices(VertexBuffer& vertices) {
    generator_.Refresh(*this);
    vertices.Clear();
    const float scale = pixelsPerUnit();
    const TextGenerationSettings s = GenerationSettings();
    // Measured from the pivot with y upwards, in pixels as the generator's positions are: a height
    // of 40 with pivot 0.5 puts the bottom at -20.
    const float bottom = -rectTransform().pivot().y * s.extents.y;
    AddTextQuads(vertices, generator_, s.fontSize, m_LineSpacing, scale, Color32(m_Color),
                 m_VerticalOverflow == VerticalWrapMode::Truncate ? &bottom : nullptr);
}

void AddTextQuads(VertexBuffer& vertices, const TextGenerator& layout, float fontSize, float lineSpacing,
                  float pixelsPerUnit, Color32 color, const float* clipBottom) {
    const float cellHeight = static_cast<float>(TextGenerator::LineHeight(fontSize, lineSpacing));
    const float advance = TextGenerator::Advance(fontSize);
    for (const TextCharacterInfo& c : layout.characters()) {
        if (!c.visible) continue;
        const Vector2 topLeft = c.cursorPosition;
        if (clipBottom != nullptr && topLeft.y - cellHeight < *clipBottom - 1e-3f) continue;
        const Vector2 low = Vector2(topLeft.x, topLeft.y - cellHeight) / pixelsPerUnit;
        const Vector2 high = Vector2(topLeft.x + advance, topLeft.y) / pixelsPerUnit;
        ImageDrawing::AddQuad(vertices, low, high, color, Vector2::zero, Vector2::one);
    }
}

}  // namespace Platform
