#pragma once
// URLs. UrlParts splits an absolute URL with an authority ("scheme://authority/path?query#fragment")
// as written: nothing is decoded or normalized, so a path keeps its escapes. Url reads and builds
// URLs with libcurl's URL API, the way the transport will send them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Curl_URL;  // libcurl's CURLU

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

// An absolute URL with a host, held by libcurl's URL API (CURLU): the text comes back as libcurl
// normalizes it (scheme lower case, "." and ".." path segments resolved).
//
//   Url::Parse("https://backend.test/api/")->WithPath("auth/v3/refreshTokens")
//       .AddQuery("refresh_token", "a+b/c=").ToString()
//   // "https://backend.test/auth/v3/refreshTokens?refresh_token=a%2Bb%2Fc%3D"
class Url {
public:
    // Nothing unless libcurl reads text as an absolute URL with a host (no blanks, no control
    // characters).
    static std::optional<Url> Parse(std::string_view text);

    Url(const Url& other);
    Url& operator=(const Url& other);
    Url(Url&&) noexcept = default;
    Url& operator=(Url&&) noexcept = default;
    ~Url() = default;

    std::string ToString() const;
    std::string Scheme() const;
    // Lower case; an IPv6 address in brackets ("[::1]").
    std::string Host() const;
    // The port written in the URL, if any.
    std::optional<int> Port() const;
    // "/" at least.
    std::string Path() const;
    // After "?", as written; "" when there is none.
    std::string Query() const;

    // Scheme, host and port kept, the path replaced ("/" put in front when missing), no query
    // and no fragment. ArgumentException for a path holding a blank, a control character, "?"
    // or "#".
    Url WithPath(std::string_view path) const;
    // Appends name=value to the query ("&" between pairs), each percent-encoded (PercentEncode).
    Url& AddQuery(std::string_view name, std::string_view value);

    // The host is in 127.0.0.0/8, "localhost" or the IPv6 loopback address ::1.
    bool IsLoopback() const;

private:
    struct Deleter {
        void operator()(Curl_URL* handle) const noexcept;
    };
    explicit Url(std::unique_ptr<Curl_URL, Deleter> handle) noexcept : handle_(std::move(handle)) {}
    std::string Get(int part) const;
    Url Rebuilt(const std::string& path, const std::string& query, const std::string& fragment) const;

    std::unique_ptr<Curl_URL, Deleter> handle_;
};

}  // namespace Platform
