#pragma once
// An absolute URI, as far as the query decoder needs one: a scheme (a letter, then letters,
// digits, "+", "-" or "."), ":", and the rest. The query is the part from the first "?" up to
// a "#" or the end, kept as written (escapes are not decoded).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Uri {

class ParsedUri {
public:
    // FormatException when text is not an absolute URI.
    explicit ParsedUri(std::string_view text);
    // Nothing when text is not an absolute URI.
    static std::optional<ParsedUri> TryCreate(std::string_view text);

    const std::string& OriginalString() const noexcept { return _text; }
    std::string_view Scheme() const noexcept { return std::string_view(_text).substr(0, _schemeLength); }
    // "?" and what follows it; empty when the URI has no query.
    std::string_view Query() const noexcept { return std::string_view(_text).substr(_queryStart, _queryLength); }

private:
    ParsedUri() = default;
    static bool TryRead(std::string_view text, ParsedUri& uri);

    std::string _text;
    std::size_t _schemeLength = 0;
    std::size_t _queryStart = 0;
    std::size_t _queryLength = 0;
};

}  // namespace Kestrel::Uri
