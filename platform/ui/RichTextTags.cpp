/*
 * Works on code points instead of bytes, so that indices address whole characters. Find scans the
 * decoded text for tags, Name reads one found tag, and Strip copies the stretches between the
 * spans and encodes the result again.
 */
#include "platform/ui/RichTextTags.h"

#include "platform/runtime/Utf16.h"

namespace Platform::RichTextTags {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8(text, pos));
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

std::vector<Span> Find(std::u32string_view cps) {
    std::vector<Span> spans;
    const int n = static_cast<int>(cps.size());
    for (int i = 0; i < n; ++i) {
        if (cps[static_cast<std::size_t>(i)] != U'<') continue;
        // In "<a<b>" the scan from index 0 stops at the second "<" and stores nothing; the outer
        // loop then reaches that one and stores {2, 5}. "<>" fails the j > i + 1 test.
        int j = i + 1;
        while (j < n && cps[static_cast<std::size_t>(j)] != U'>' && cps[static_cast<std::size_t>(j)] != U'<') ++j;
        if (j < n && cps[static_cast<std::size_t>(j)] == U'>' && j > i + 1) {
            spans.push_back({i, j + 1});
            i = j;
        }
    }
    return spans;
}

std::u32string_view Name(std::u32string_view tag, bool& closing) {
    // Drops the first and last code point unread, so tag must be a whole span of Find; an empty
    // one makes substr throw. The result points into tag's storage.
    std::u32string_view inner = tag.substr(1, tag.size() >= 2 ? tag.size() - 2 : 0);
    closing = !inner.empty() && inner.front() == U'/';
    if (closing) inner.remove_prefix(1);
    const std::size_t stop = inner.find_first_of(U"= ");
    return stop == std::u32string_view::npos ? inner : inner.substr(0, stop);
}

std::string Strip(std::string_view text) {
    const std::u32string cps = Decode(text);
    std::u32string out;
    out.reserve(cps.size());
    int at = 0;
    for (const Span& s : Find(cps)) {
        out.append(cps, static_cast<std::size_t>(at), static_cast<std::size_t>(s.start - at));
        at = s.end;
    }
    out.append(cps, static_cast<std::size_t>(at));
    return Encode(out);
}

}  // namespace Platform::RichTextTags
