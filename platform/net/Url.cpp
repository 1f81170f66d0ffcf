/*
 * Reads and rebuilds URLs in two independent ways. UrlParts cuts the text by hand at its
 * delimiters, while Url keeps a libcurl handle and asks it for each part on demand. A changed Url
 * is not edited in place: its full text is assembled and parsed again, so it passes the same
 * checks as a new one. WithPath returns the result as a new object, AddQuery puts it in place of
 * its own.
 */
#include "platform/net/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <charconv>
#include <new>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TextEscape.h"

namespace Platform {

namespace {

constexpr bool IsLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsSchemeChar(char c) noexcept {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}
constexpr char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<UrlParts> UrlParts::Parse(std::string_view text) {
    // The cast keeps bytes of 0x80 and above, which are negative where char is signed, from
    // counting as control characters.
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

namespace {

constexpr bool HasBlankOrControl(std::string_view text) noexcept {
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return true;
    return false;
}

// Four decimal parts of at most 255 each, the first 127.
bool IsLoopbackIPv4(std::string_view host) noexcept {
    int parts = 0;
    int first = -1;
    while (!host.empty()) {
        const std::size_t dot = host.find('.');
        const std::string_view digits = host.substr(0, dot);
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops at the first character it cannot use, so comparing end with the end of
        // the part refuses "1a", which would otherwise read as 1.
        if (digits.empty() || digits.size() > 3 || error != std::errc() || end != digits.data() + digits.size() || value > 255)
            return false;
        if (first < 0) first = value;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
        // Refuses a trailing dot. Without this, "127.0.0.1." would leave the loop with four parts
        // counted and pass.
        if (host.empty()) return false;
    }
    return parts == 4 && first == 127;
}

}  // namespace

void Url::Deleter::operator()(Curl_URL* handle) const noexcept { curl_url_cleanup(handle); }

std::optional<Url> Url::Parse(std::string_view text) {
    if (text.empty() || HasBlankOrControl(text)) return std::nullopt;
    std::unique_ptr<Curl_URL, Deleter> handle(curl_url());
    if (!handle) throw std::bad_alloc();
    // With no flags libcurl guesses no scheme, so a text such as "host/path" is refused.
    if (curl_url_set(handle.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) return std::nullopt;
    Url url(std::move(handle));
    char* host = nullptr;
    const CURLUcode code = curl_url_get(url.handle_.get(), CURLUPART_HOST, &host, 0);
    const bool hasHost = code == CURLUE_OK && host != nullptr && host[0] != '\0';
    // curl_free accepts null, so this line also serves a failed lookup.
    curl_free(host);
    if (!hasHost) return std::nullopt;
    return url;
}

Url::Url(const Url& other) : handle_(curl_url_dup(other.handle_.get())) {
    if (!handle_) throw std::bad_alloc();
}

Url& Url::operator=(const Url& other) {
    // The copy is made first and then moved in, so this object keeps its old handle when the
    // duplication throws.
    if (this != &other) *this = Url(other);
    return *this;
}

std::string Url::Get(int part) const {
    char* text = nullptr;
    const CURLUcode code = curl_url_get(handle_.get(), static_cast<CURLUPart>(part), &text, 0);
    std::string value = code == CURLUE_OK && text != nullptr ? text : "";
    curl_free(text);
    // An absent part reads as "", but running out of memory must not pass for an absent part.
    if (code == CURLUE_OUT_OF_MEMORY) throw std::bad_alloc();
    return value;
}

std::string Url::ToString() const { return Get(CURLUPART_URL); }
std::string Url::Scheme() const { return Get(CURLUPART_SCHEME); }
std::string Url::Path() const { return Get(CURLUPART_PATH); }
std::string Url::Query() const { return Get(CURLUPART_QUERY); }

std::string Url::Host() const {
    std::string host = Get(CURLUPART_HOST);
    for (char& c : host) c = Lower(c);
    return host;
}

std::optional<int> Url::Port() const {
    const std::string text = Get(CURLUPART_PORT);
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return port;
}

Url Url::WithPath(std::string_view path) const {
    // A "?" or "#" would end the path when the text is parsed again and turn its tail into a query
    // or fragment.
    if (HasBlankOrControl(path) || path.find_first_of("?#") != std::string_view::npos)
        throw ArgumentException("A URL path must not hold a blank, a control character, \"?\" or \"#\".");
    return Rebuilt(path.starts_with('/') ? std::string(path) : "/" + std::string(path), "", "");
}

Url& Url::AddQuery(std::string_view name, std::string_view value) {
    std::string query = Query();
    if (!query.empty()) query += '&';
    // Only the new pair is encoded; the query so far is already in URL form and would be escaped
    // twice. Adding b=2 to "a=1" gives "a=1&b=2".
    query += PercentEncode(name) + "=" + PercentEncode(value);
    *this = Rebuilt(Path(), query, Get(CURLUPART_FRAGMENT));
    return *this;
}

// Setting a part alone would lower-case its escapes (libcurl 7.88); a whole URL keeps them as
// written, so changed URLs are read anew from their text.
Url Url::Rebuilt(const std::string& path, const std::string& query, const std::string& fragment) const {
    Url root(*this);
    if (curl_url_set(root.handle_.get(), CURLUPART_PATH, "/", 0) != CURLUE_OK ||
        curl_url_set(root.handle_.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK ||
        curl_url_set(root.handle_.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK)
        throw std::bad_alloc();
    std::string text = root.ToString();
    text.pop_back();  // the "/" just set
    text += path;
    if (!query.empty()) text += "?" + query;
    if (!fragment.empty()) text += "#" + fragment;
    if (auto url = Parse(text)) return std::move(*url);
    throw ArgumentException("libcurl refused the URL " + std::string(WithoutQuery(text)) + ".");
}

bool Url::IsLoopback() const {
    const std::string host = Host();
    if (host == "localhost" || IsLoopbackIPv4(host)) return true;
    // The size check comes first, so front and back are not called on an empty host and something
    // is left between the brackets.
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
    in6_addr address{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&address);
}

}  // namespace Platform
