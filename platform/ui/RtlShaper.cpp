/*
 * Shape takes the tags out of the text, shapes the remaining letters, writes the numbers backwards
 * and then weaves the tags in again. What ties the steps together is the letter index: shaping and
 * number reversal both keep the string's length, so an index noted while the tags were taken out
 * still fits at the end. For that reason ligature fillers are only marked at first and left out in
 * the last loop.
 */
#include "platform/ui/RtlShaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/Utf16.h"
#include "platform/ui/RichTextTags.h"

namespace Platform {

namespace {

// Covers the ASCII digits and both Arabic digit ranges, since Shape may have converted the digits
// before ReverseNumbers looks for them.
bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9); }
bool IsNumberSeparator(char32_t c) { return c == U'.' || c == U',' || c == U':' || c == U'/' || c == 0x066B || c == 0x066C; }

// Contextual forms and ligatures of the tag-free text, in logical order; dropped marks the
// places a ligature emptied (kept so that tags keep their positions).
std::u32string ShapeLetters(const std::u32string& text, std::vector<bool>& dropped) {
    dropped.assign(text.size(), false);
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0) return text;
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    std::vector<FriBidiArabicProp> joining(chars.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    // Zero means that fribidi failed. Every letter then gets level 1, plain right-to-left, so that
    // the joining below still has levels to work with.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), FriBidiLevel{1});
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), length, joining.data(),
                         chars.data());
    // A fill character that was already in the input is no ligature's leftover and stays in the
    // text.
    std::u32string shaped(chars.begin(), chars.end());
    // A ligature leaves a filler where its second letter was.
    for (std::size_t i = 0; i < chars.size(); ++i)
        dropped[i] = chars[i] == FRIBIDI_CHAR_FILL && text[i] != FRIBIDI_CHAR_FILL;
    return shaped;
}

// Works in place and keeps the length. A separator belongs to the number only when a digit follows
// it: "12.5, " becomes "5.21, ", with the comma left where it was.
void ReverseNumbers(std::u32string& text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && (IsDigit(text[j]) || (IsNumberSeparator(text[j]) && j + 1 < n && IsDigit(text[j + 1])))) ++j;
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
}

}  // namespace

// Digits alone give false, even Arabic-Indic ones, because they have number classes and not R or
// AL.
bool RtlShaper::ContainsRtl(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const FriBidiCharType type = fribidi_get_bidi_type(DecodeUtf8(text, pos));
        if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) return true;
    }
    return false;
}

std::string RtlShaper::Shape(std::string_view text, const RtlShapeOptions& options) {
    const std::u32string input = RichTextTags::Decode(text);
    // Without fixTags the list stays empty and tags pass through as ordinary letters, so the
    // digits in "<size=40>" are reversed to "04" while the rest of the tag keeps its order.
    std::vector<RichTextTags::Span> tags;
    if (options.fixTags) tags = RichTextTags::Find(input);

    // The letters alone, each tag remembered by the letter index it stands before.
    std::u32string letters;
    letters.reserve(input.size());
    // Never decreases, and neighbouring tags share an index: "a<b><i>c" gives 1 and 1.
    std::vector<std::size_t> tagAt;
    int at = 0;
    for (const RichTextTags::Span& span : tags) {
        letters.append(input, static_cast<std::size_t>(at), static_cast<std::size_t>(span.start - at));
        tagAt.push_back(letters.size());
        at = span.end;
    }
    letters.append(input, static_cast<std::size_t>(at));

    if (!options.keepWesternDigits) {
        // Only the letters are converted, so a number inside a tag found above keeps its ASCII
        // digits.
        const char32_t zero = options.farsi ? 0x06F0 : 0x0660;
        for (char32_t& c : letters)
            if (c >= U'0' && c <= U'9') c = zero + (c - U'0');
    }
    std::vector<bool> dropped;
    std::u32string shaped = ShapeLetters(letters, dropped);
    ReverseNumbers(shaped);

    // Each tag backwards; of a pair, the closing tag takes the opening one's place and back.
    std::vector<std::u32string> written(tags.size());
    std::vector<std::size_t> open;
    std::vector<std::size_t> partner(tags.size());
    // A tag that finds no pair stays its own partner and is written backwards in its own place.
    for (std::size_t t = 0; t < tags.size(); ++t) partner[t] = t;
    for (std::size_t t = 0; t < tags.size(); ++t) {
        const std::u32string_view tag(input.data() + tags[t].start, static_cast<std::size_t>(tags[t].end - tags[t].start));
        bool closing = false;
        const std::u32string_view name = RichTextTags::Name(tag, closing);
        if (!closing) {
            open.push_back(t);
            continue;
        }
        // Searches from the innermost open tag outwards and removes only the match, so crossed
        // tags pair too: in "<b><i></b></i>" the first closing tag takes 0 and leaves 1 open for
        // the last.
        for (std::size_t k = open.size(); k-- > 0;) {
            bool ignored = false;
            const std::u32string_view other(input.data() + tags[open[k]].start,
                                            static_cast<std::size_t>(tags[open[k]].end - tags[open[k]].start));
            if (RichTextTags::Name(other, ignored) == name) {
                partner[t] = open[k];
                partner[open[k]] = t;
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
    }
    for (std::size_t t = 0; t < tags.size(); ++t) {
        const RichTextTags::Span& source = tags[partner[t]];
        // Reverse iterators turn the span around: for {0, 3} in "<b>x" they run over indices 2, 1,
        // 0 and give ">b<". With the swap, "<b>x</b>" becomes ">b/<x>b<", which reads "<b>x</b>"
        // again once the label reverses it.
        written[t].assign(input.rbegin() + static_cast<std::ptrdiff_t>(input.size()) - source.end,
                          input.rbegin() + static_cast<std::ptrdiff_t>(input.size()) - source.start);
    }

    std::u32string out;
    out.reserve(shaped.size() + input.size() - letters.size());
    std::size_t nextTag = 0;
    // Runs one step past the last letter so that tags at the end of the text are written. Tags
    // come before the filler check, so one that stands at an emptied place is kept.
    for (std::size_t i = 0; i <= shaped.size(); ++i) {
        while (nextTag < tagAt.size() && tagAt[nextTag] == i) out += written[nextTag++];
        if (i < shaped.size() && !dropped[i]) out.push_back(shaped[i]);
    }
    return RichTextTags::Encode(out);
}

}  // namespace Platform
