/*
 * Lays text out in one pass of Populate: decode to code points, give each an advance, split at
 * line feeds, break the paragraphs into lines, place the block vertically, then walk each line
 * with a pen. Entry i of the characters stays code point i throughout, so tags and line feeds keep
 * an entry with no advance. Each call replaces the previous result.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FloatMath.h"
#include "platform/ui/RichTextTags.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

constexpr float kBaseline = 0.8f;  // below a line's top, in font sizes
constexpr float kCapline = 0.1f;

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

struct Line {
    int start;  // first character
    int end;    // one past the last (a line feed ending it excluded)
    float width;
    float leftHang;  // blanks at the left that take no part in alignment
    int blanks;      // blanks between words (justified lines widen them)
    bool lastOfParagraph;
    int paragraphEnd;  // where the paragraph's line feed (if any) stands
};

// Greedy breaking of one paragraph [begin, end) scanned forwards or (right to left) backwards.
void BreakParagraph(const std::vector<float>& advances, const std::u32string& cps, int begin, int end, float limit,
                    bool backwards, std::vector<Line>& out) {
    const int count = end - begin;
    // Maps a scan position to a text index, so that the breaking loop is the same in both
    // directions.
    const auto at = [&](int k) { return backwards ? end - 1 - k : begin + k; };
    std::vector<std::pair<int, int>> pieces;  // in scan positions
    int lineStart = 0;
    int lastBreak = 0;
    float width = 0.0f;
    for (int k = 0; k < count; ++k) {
        const int i = at(k);
        const float w = advances[static_cast<std::size_t>(i)];
        if (IsBlank(cps[static_cast<std::size_t>(i)])) {
            // Blanks widen the line but never break it, so they may run past the limit and hang
            // there.
            width += w;
            lastBreak = k + 1;
            continue;
        }
        // Requiring k > lineStart leaves at least one character on a line however narrow the
        // limit, and w > 0 keeps a tag from starting a break.
        if (limit > 0.0f && w > 0.0f && k > lineStart && width + w > limit + 1e-3f) {
            // With advances of 7 and a limit of 35, "abc defg" overflows at e (k = 5) and is cut
            // at 4, after the blank; d moves down and its 7 is counted again below. Without a
            // blank the cut falls at k itself.
            const int cut = lastBreak > lineStart ? lastBreak : k;
            pieces.emplace_back(lineStart, cut);
            lineStart = cut;
            lastBreak = lineStart;
            width = 0.0f;
            for (int m = lineStart; m < k; ++m) width += advances[static_cast<std::size_t>(at(m))];
        }
        width += w;
    }
    // Runs for an empty paragraph too, which therefore still yields one line.
    pieces.emplace_back(lineStart, count);
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const auto [a, b] = pieces[p];
        Line line{};
        // A half-open scan range flips its ends when mapped back: in a paragraph of 8 scanned
        // backwards, (0, 5) becomes [3, 8).
        line.start = backwards ? end - b : begin + a;
        line.end = backwards ? end - a : begin + b;
        line.lastOfParagraph = p + 1 == pieces.size();
        line.paragraphEnd = end;
        // Blanks at the scan's far side hang: at the right forwards, at the left backwards.
        int first = line.start, last = line.end;
        if (backwards)
            while (first < last && IsBlank(cps[static_cast<std::size_t>(first)]))
                line.leftHang += advances[static_cast<std::size_t>(first++)];
        else
            while (last > first && IsBlank(cps[static_cast<std::size_t>(last - 1)])) --last;
        for (int i = first; i < last; ++i) {
            line.width += advances[static_cast<std::size_t>(i)];
            if (IsBlank(cps[static_cast<std::size_t>(i)])) ++line.blanks;
        }
        out.push_back(line);
    }
}

}  // namespace

int TextGenerator::LineHeight(float fontSize, float lineSpacing) noexcept {
    // The small subtraction stops float noise from adding a pixel: 14.0002 stays 14, while 15.4
    // becomes 16.
    return SaturatingCast<int>(std::ceil(fontSize * lineSpacing - 1e-3f));
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    characters_.clear();
    lines_.clear();
    const std::u32string cps = RichTextTags::Decode(text);
    const int n = static_cast<int>(cps.size());

    std::vector<bool> tag(cps.size(), false);
    if (s.richText)
        for (const RichTextTags::Span& span : RichTextTags::Find(cps))
            for (int i = span.start; i < span.end; ++i) tag[static_cast<std::size_t>(i)] = true;
    const float advance = Advance(s.fontSize);
    std::vector<float> advances(cps.size());
    for (int i = 0; i < n; ++i) {
        const char32_t c = cps[static_cast<std::size_t>(i)];
        advances[static_cast<std::size_t>(i)] =
            tag[static_cast<std::size_t>(i)] || c == U'\n' || c == U'\r' ? 0.0f : advance;
    }

    // Paragraphs, then lines in display order.
    std::vector<std::pair<int, int>> paragraphs;
    // Running to i == n closes the last paragraph. Empty text thus gives one empty paragraph, and
    // a final line feed adds an empty one after it.
    for (int start = 0, i = 0; i <= n; ++i)
        if (i == n || cps[static_cast<std::size_t>(i)] == U'\n') {
            paragraphs.emplace_back(start, i);
            start = i + 1;
        }
    if (s.rightToLeft) std::reverse(paragraphs.begin(), paragraphs.end());
    const float limit = s.wrap ? s.extents.x : 0.0f;
    std::vector<Line> lines;
    for (const auto& [begin, end] : paragraphs) BreakParagraph(advances, cps, begin, end, limit, s.rightToLeft, lines);

    const int lineHeight = LineHeight(s.fontSize, s.lineSpacing);
    const float blockHeight = static_cast<float>(lineHeight) * static_cast<float>(lines.size());
    const float left = -s.pivot.x * s.extents.x;
    // Here y grows upwards from the pivot: a height of 100 with pivot 0.5 puts the top at 50 and
    // the middle at 0. A block 28 high then starts at 14 for Middle and at -22 for Bottom.
    const float top = (1.0f - s.pivot.y) * s.extents.y;
    const float middle = top - s.extents.y * 0.5f;
    float blockTop = top;
    switch (s.vertical) {
        case TextVerticalPlacement::Top: break;
        case TextVerticalPlacement::Middle: blockTop = middle + blockHeight * 0.5f; break;
        case TextVerticalPlacement::Bottom: blockTop = top - s.extents.y + blockHeight; break;
        case TextVerticalPlacement::Baseline: blockTop = middle + kBaseline * s.fontSize; break;
        case TextVerticalPlacement::Capline: blockTop = middle + kCapline * s.fontSize; break;
        case TextVerticalPlacement::Midline:
            // Averages the depths of the first cap line and the last baseline. For font size 10
            // and two lines of 10 that is (1 + 20 - 10 + 8) / 2 = 9.5, which puts them at 8.5 and
            // -8.5 around the middle.
            blockTop =
                middle +
                (kCapline * s.fontSize + blockHeight - static_cast<float>(lineHeight) + kBaseline * s.fontSize) * 0.5f;
            break;
    }

    // The extra entry is the caret, so back() below is valid even for empty text.
    characters_.resize(cps.size() + 1);
    for (int i = 0; i < n; ++i) {
        TextCharacterInfo& info = characters_[static_cast<std::size_t>(i)];
        const char32_t c = cps[static_cast<std::size_t>(i)];
        info.codePoint = c;
        info.advance = advances[static_cast<std::size_t>(i)];
        info.visible = !tag[static_cast<std::size_t>(i)] && !IsBlank(c) && c != U'\n' && c != U'\r';
    }
    width_ = 0.0f;
    Vector2 caret(left, blockTop);
    int caretLine = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float y = blockTop - static_cast<float>(lineHeight) * static_cast<float>(l);
        // A paragraph's last line, or one without blanks, falls back to the horizontal alignment.
        const bool justify = s.justified && !line.lastOfParagraph && line.blanks > 0 && s.extents.x > line.width;
        const float extra = justify ? (s.extents.x - line.width) / static_cast<float>(line.blanks) : 0.0f;
        // A line of 80 in a width of 100 starts 10 in when centred; one wider than the rectangle
        // gets a negative offset and sticks out.
        float pen = justify ? left : left + (s.extents.x - line.width) * s.horizontalAlignment;
        // Steps back over the hanging blanks so that the first character after them lands on the
        // aligned edge.
        pen -= line.leftHang;
        lines_.push_back({line.start, lineHeight, y, line.width});
        width_ = std::max(width_, line.width);
        for (int i = line.start; i < line.end; ++i) {
            TextCharacterInfo& info = characters_[static_cast<std::size_t>(i)];
            info.cursorPosition = Vector2(pen, y);
            info.line = static_cast<int>(l);
            pen += info.advance;
            if (justify && IsBlank(info.codePoint)) pen += extra;
        }
        // A line feed ending the paragraph sits after its last line's last character.
        if (line.lastOfParagraph && line.paragraphEnd < n) {
            TextCharacterInfo& feed = characters_[static_cast<std::size_t>(line.paragraphEnd)];
            feed.cursorPosition = Vector2(pen, y);
            feed.line = static_cast<int>(l);
        }
        // Overwritten by each line, so the caret ends up behind the last line in display order.
        caret = Vector2(pen, y);
        caretLine = static_cast<int>(l);
    }
    TextCharacterInfo& end = characters_.back();
    end.cursorPosition = caret;
    end.line = caretLine;
    height_ = blockHeight;
}

void TextGenerator::Refresh(const Text& text) { Populate(text.text(), text.GenerationSettings()); }

}  // namespace Platform
