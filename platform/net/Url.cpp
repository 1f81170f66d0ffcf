#include "platform/net/Url.h"

namespace Platform {

namespace {

constexpr bool IsLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsSchemeChar(char c) noexcept {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}
constexpr char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<UrlParts> UrlParts::Parse(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0 || !IsLetter(text[0])) return std::nullopt;
    UrlParts parts;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(text[i])) return std::nullopt;
        parts.scheme += Lower(text[i]);
    }
    std::string_view rest = text.substr(colon + 3);
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    const std::size_t slash = rest.find('/');
    parts.authority = rest.substr(0, slash);
    if (parts.authority.empty()) return std::nullopt;
    if (slash != std::string_view::npos) parts.path = rest.substr(slash);
    return parts;
}

std::string_view UrlParts::LastSegment() const noexcept {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view{} : std::string_view(path).substr(slash + 1);
}

std::string_view WithoutQuery(std::string_view url) noexcept { return url.substr(0, url.find_first_of("?#")); }

}  // namespace Platform
