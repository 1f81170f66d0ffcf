/*
 * Turns the label's text and settings into a glyph layout and then into quads. GenerationSettings
 * feeds both the drawing and the preferred sizes; it works in canvas pixels, so measured results
 * are divided by pixelsPerUnit again. Setters mark the vertices, and also the layout where the
 * preferred sizes may change, while font and material setters mark the material.
 */
#include "platform/ui/RichTextLabel.h"

#include "platform/engine/FloatMath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichTextTags.h"
#include "platform/ui/Text.h"

namespace Platform {

void RichTextLabel::SetText(std::optional<std::string> text) {
    if (!SetProperty(text_, std::move(text))) return;
    SetLayoutDirty();
    SetVerticesDirty();
}

std::string RichTextLabel::plainText() const { return text_ ? RichTextTags::Strip(*text_) : std::string(); }

void RichTextLabel::SetFontSize(float size) {
    if (!SetProperty(fontSize_, size)) return;
    SetLayoutDirty();
    SetVerticesDirty();
}

void RichTextLabel::SetLineSpacing(float spacing) {
    if (!SetProperty(lineSpacing_, spacing)) return;
    SetLayoutDirty();
    SetVerticesDirty();
}

void RichTextLabel::SetAlignment(LabelAlignment alignment) {
    if (!SetProperty(alignment_, alignment)) return;
    // Alignment places the text within the rectangle, so the vertices are marked without asking
    // for a new layout.
    SetVerticesDirty();
}

void RichTextLabel::SetWordWrapping(bool value) {
    if (!SetProperty(wordWrapping_, value)) return;
    SetLayoutDirty();
    SetVerticesDirty();
}

void RichTextLabel::SetAlpha(float alpha) {
    if (!SetProperty(alpha_, alpha)) return;
    SetVerticesDirty();
}

void RichTextLabel::SetRightToLeft(bool value) {
    if (!SetProperty(rightToLeft_, value)) return;
    SetLayoutDirty();
    SetVerticesDirty();
}

float RichTextLabel::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c != nullptr ? c->scaleFactor() : 1.0f;
}

TextGenerationSettings RichTextLabel::GenerationSettings() const {
    const float scale = pixelsPerUnit();
    const RectTransform& rect = rectTransform();
    TextGenerationSettings s;
    // Font size and extents must be scaled alike, or lines would wrap at the wrong width: size 36
    // at scale factor 2 is laid out at 72.
    s.fontSize = fontSize_ * scale;
    s.lineSpacing = lineSpacing_;
    s.extents = rect.rect().size() * scale;
    s.pivot = rect.pivot();
    // The low byte holds the horizontal part and the next byte the vertical one: MiddleRight,
    // 0x204, splits into 0x4 (Right) and 0x200 (Middle). Left keeps the default settings.
    switch (HorizontalOf(alignment_)) {
        case LabelHorizontal::Center: s.horizontalAlignment = 0.5f; break;
        case LabelHorizontal::Right: s.horizontalAlignment = 1.0f; break;
        case LabelHorizontal::Justified: s.justified = true; break;
        default: break;
    }
    switch (VerticalOf(alignment_)) {
        case LabelVertical::Middle: s.vertical = TextVerticalPlacement::Middle; break;
        case LabelVertical::Bottom: s.vertical = TextVerticalPlacement::Bottom; break;
        case LabelVertical::Baseline: s.vertical = TextVerticalPlacement::Baseline; break;
        case LabelVertical::Midline: s.vertical = TextVerticalPlacement::Midline; break;
        case LabelVertical::Capline: s.vertical = TextVerticalPlacement::Capline; break;
        default: s.vertical = TextVerticalPlacement::Top; break;
    }
    s.wrap = wordWrapping_;
    s.richText = true;
    s.rightToLeft = rightToLeft_;
    return s;
}

float RichTextLabel::preferredWidth() const {
    TextGenerationSettings s = GenerationSettings();
    // Extents and wrapping are dropped so that the width is the text's own and does not depend on
    // the rectangle's present size.
    s.extents = Vector2::zero;
    s.wrap = false;
    // A local generator leaves layout_ as the last vertex rebuild made it.
    TextGenerator layout;
    layout.Populate(plainText(), s);
    return layout.width() / pixelsPerUnit();
}

float RichTextLabel::preferredHeight() const {
    TextGenerationSettings s = GenerationSettings();
    // The width stays, since wrapping decides the number of lines; the rectangle's width must
    // therefore be settled before this height is read.
    s.extents.y = 0.0f;
    TextGenerator layout;
    layout.Populate(plainText(), s);
    return layout.height() / pixelsPerUnit();
}

void RichTextLabel::FillVertices(VertexBuffer& vertices) {
    const TextGenerationSettings s = GenerationSettings();
    // Absent text is laid out as empty, so layout() does not go on describing the previous text.
    layout_.Populate(text_ ? std::string_view(*text_) : std::string_view(), s);
    vertices.Clear();
    Color c = m_Color;
    // The stored alpha may lie outside 0 to 1 and is clamped here: colour alpha 0.5 with alpha 0.5
    // draws at 0.25, with alpha 3 at 0.5.
    c.a *= FloatMath::Clamp01(alpha_);
    AddTextQuads(vertices, layout_, s.fontSize, lineSpacing_, pixelsPerUnit(), Color32(c), nullptr);
}

void RichTextLabel::SetFont(Ref<FontAsset> font) {
    font_ = std::move(font);
    // The material alone is marked, because GenerationSettings takes nothing from the font.
    SetMaterialDirty();
}

Material* RichTextLabel::fontSharedMaterial() const {
    // Own materials win even when the first is null; the font's material is not tried then.
    if (!fontSharedMaterials_.empty()) return fontSharedMaterials_.front().Get();
    const FontAsset* font = font_.Get();
    return font != nullptr ? font->material.Get() : nullptr;
}

std::vector<Ref<Material>> RichTextLabel::fontSharedMaterials() const {
    if (!fontSharedMaterials_.empty()) return fontSharedMaterials_;
    const FontAsset* font = font_.Get();
    // A font without material gives an empty list, not a list holding one null.
    if (font == nullptr || !font->material) return {};
    return {font->material};
}

void RichTextLabel::SetFontSharedMaterials(std::vector<Ref<Material>> materials) {
    fontSharedMaterials_ = std::move(materials);
    SetMaterialDirty();
}

}  // namespace Platform
