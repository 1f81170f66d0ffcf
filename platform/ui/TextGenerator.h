#pragma once
// The UI's text layout, on a monospace model: every code point advances half the font size, a
// line is the font size times the line spacing, rounded up to whole pixels; a line's baseline
// lies 0.8 font sizes below its top, its cap line 0.1 below it. Tags of rich text take no room.
//
// Populate lays a text out in pixels relative to the pivot of a rectangle of the given extents:
// lines wrap at spaces (a word longer than the line breaks between characters), explicit line
// feeds end lines, and lines align horizontally (left, centre, right, or justified to the full
// width) and vertically (top, middle, bottom, or the first baseline, the first cap line or the
// middle between first cap line and last baseline on the rectangle's middle). The result lists
// one character per code point plus the caret after the last, each with its cell's upper-left
// corner (cursorPosition), and the lines with their first character and whole-pixel height.
//
// Right to left: the text is taken as already in display order (reversed, as the localized
// labels pass it), so lines are filled from the end of each paragraph and paragraphs stack from
// the last; each line keeps the text's order on screen.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace Platform {

class Text;

enum class TextVerticalPlacement { Top, Middle, Bottom, Baseline, Midline, Capline };

struct TextGenerationSettings {
    float fontSize = 14.0f;  // pixels
    float lineSpacing = 1.0f;
    Vector2 extents;  // the rectangle in pixels; a width of 0 or less does not wrap
    Vector2 pivot{0.5f, 0.5f};
    float horizontalAlignment = 0.0f;  // 0 left, 0.5 centre, 1 right
    bool justified = false;
    TextVerticalPlacement vertical = TextVerticalPlacement::Top;
    bool wrap = true;
    bool richText = true;
    bool rightToLeft = false;
};

struct TextCharacterInfo {
    char32_t codePoint = 0;  // 0 for the caret
    Vector2 cursorPosition;  // upper-left corner of the cell, from the pivot
    float advance = 0.0f;
    int line = 0;
    bool visible = false;  // drawn: not blank, not a line feed, not a tag, not the caret
};

struct TextLineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0.0f;
    float width = 0.0f;  // without hanging blanks
};

class TextGenerator {
public:
    static float Advance(float fontSize) noexcept { return 0.5f * fontSize; }
    static int LineHeight(float fontSize, float lineSpacing) noexcept;

    void Populate(std::string_view text, const TextGenerationSettings& settings);
    // Lays a Text out in canvas pixels: its font size and rectangle times the canvas's scale
    // factor, around its pivot, as its settings say.
    void Refresh(const Text& text);

    int characterCount() const noexcept { return static_cast<int>(characters_.size()); }
    const std::vector<TextCharacterInfo>& characters() const noexcept { return characters_; }
    int lineCount() const noexcept { return static_cast<int>(lines_.size()); }
    const std::vector<TextLineInfo>& lines() const noexcept { return lines_; }
    // The widest line and the lines' total height.
    float width() const noexcept { return width_; }
    float height() const noexcept { return height_; }

private:
    std::vector<TextCharacterInfo> characters_;
    std::vector<TextLineInfo> lines_;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace Platform
