#pragma once
// The parts of an absolute URL with an authority ("scheme://authority/path?query#fragment"), as
// written: nothing is decoded or normalized, so a path keeps its escapes.

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct UrlParts {
    std::string scheme;     // lower case
    std::string authority;  // user info, host and port, as written
    std::string path;       // from the "/" after the authority, or empty
    std::string query;      // after "?", without it
    std::string fragment;   // after "#", without it

    // Nothing unless text is a scheme (a letter, then letters, digits, "+", "-", "."), "://"
    // and a non-empty authority; no spaces or control characters anywhere.
    static std::optional<UrlParts> Parse(std::string_view text);

    bool IsHttp() const noexcept { return scheme == "http" || scheme == "https"; }
    // The path's last segment: what follows its last "/" ("" for an empty path or one ending in "/").
    std::string_view LastSegment() const noexcept;
};

// The text up to its first "?" or "#": a URL as logs may show it, without the query's tokens.
std::string_view WithoutQuery(std::string_view url) noexcept;

}  // namespace Platform
