#pragma once
// Rich-text tags in label texts: a tag is a shortest run from "<" to ">" with at least one
// character between them and no "<" inside ("<b>", "</color>", "<size=40>"). Texts are UTF-8;
// invalid bytes read as U+FFFD.

#include <string>
#include <string_view>
#include <vector>

namespace Platform::RichTextTags {

struct Span {
    int start;  // index of the "<"
    int end;    // one past the ">"
};

// The text's code points (invalid UTF-8 as U+FFFD).
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

// The tags of a code point sequence, in order.
std::vector<Span> Find(std::u32string_view codePoints);
// The tag's name without "/" and without what follows "=" or a blank ("b" for "</b>", "color" for
// "<color=#fff>"), and whether it closes.
std::u32string_view Name(std::u32string_view tag, bool& closing);
// The text without its tags.
std::string Strip(std::string_view text);

}  // namespace Platform::RichTextTags
