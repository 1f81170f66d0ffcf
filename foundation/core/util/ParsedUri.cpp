/*
 * Checks the scheme of a URI and notes its query as offsets into a stored copy of the text; the
 * constructor and TryCreate share TryRead and differ only in how they report failure.
 */
#include "foundation/core/util/ParsedUri.h"

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Uri {

namespace {
constexpr bool IsAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsSchemeChar(char c) noexcept {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}
}  // namespace

ParsedUri::ParsedUri(std::string_view text) {
    if (!TryRead(text, *this)) throw Platform::FormatException("Invalid URI: The format of the URI could not be determined.");
}

std::optional<ParsedUri> ParsedUri::TryCreate(std::string_view text) {
    ParsedUri uri;
    if (!TryRead(text, uri)) return std::nullopt;
    return uri;
}

bool ParsedUri::TryRead(std::string_view text, ParsedUri& uri) {
    const std::size_t colon = text.find(':');
    // The colon tests come first, so text[0] is read only when a character precedes the colon.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text[0])) return false;
    for (std::size_t i = 1; i < colon; ++i)
        if (!IsSchemeChar(text[i])) return false;
    uri._text = std::string(text);
    uri._schemeLength = colon;
    const std::size_t fragment = text.find('#', colon);
    const std::size_t end = fragment == std::string_view::npos ? text.size() : fragment;
    // Cutting at the "#" first keeps a "?" inside the fragment out: "ab:c?d#e?f" gives query start
    // 4 and length 2.
    const std::size_t question = text.substr(0, end).find('?', colon);
    uri._queryStart = question == std::string_view::npos ? end : question;
    uri._queryLength = end - uri._queryStart;
    return true;
}

}  // namespace Kestrel::Uri
