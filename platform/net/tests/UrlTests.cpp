/*
 * Tests two ways of handling URLs. UrlParts and WithoutQuery take a text apart and leave its
 * pieces as written, apart from a lower-case scheme. Url also builds new URLs, by replacing the
 * path or adding encoded query parameters, and tells whether its host is the local machine. Both
 * parsers return an empty optional for text they refuse, so the tests check for a value before
 * they read the parts.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

TEST(Url, SplitsAbsoluteUrlsAsWritten) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* authority;
        const char* path;
        const char* query;
        const char* fragment;
        const char* last;
    };
    // Escapes are not decoded: a%2F..%2Fb.png stays one segment and cannot turn into a path with
    // "..". A slash in the query does not count as a path either, so ?x=/y.png has no last
    // segment.
    const Case cases[] = {
        {"https://cdn.test/i/cat.png?v=2#top", "https", "cdn.test", "/i/cat.png", "v=2", "top", "cat.png"},
        {"HTTP://user@cdn.test:8080", "http", "user@cdn.test:8080", "", "", "", ""},
        {"https://cdn.test/i/a%2F..%2Fb.png", "https", "cdn.test", "/i/a%2F..%2Fb.png", "", "", "a%2F..%2Fb.png"},
        {"https://cdn.test/i/", "https", "cdn.test", "/i/", "", "", ""},
        {"https://cdn.test?x=/y.png", "https", "cdn.test", "", "x=/y.png", "", ""},
        {"ftp://cdn.test/x.png", "ftp", "cdn.test", "/x.png", "", "", "x.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parts = UrlParts::Parse(c.text);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->scheme, c.scheme);
        EXPECT_EQ(parts->authority, c.authority);
        EXPECT_EQ(parts->path, c.path);
        EXPECT_EQ(parts->query, c.query);
        EXPECT_EQ(parts->fragment, c.fragment);
        EXPECT_EQ(parts->LastSegment(), c.last);
    }
    EXPECT_TRUE(UrlParts::Parse("https://a.test/")->IsHttp());
    EXPECT_FALSE(UrlParts::Parse("file:///tmp/a")) << "no authority";
    // Among these are relative paths, an empty scheme, a scheme that starts with a digit, and a
    // space and a line break inside the text.
    for (const char* bad : {"", "cat.png", "/tmp/x", "://a.test/", "1http://a.test/", "https://a test/", "https://a.test/\n"})
        EXPECT_FALSE(UrlParts::Parse(bad)) << bad;
}

TEST(Url, WithoutQueryStopsAtTheFirstQuestionMarkOrHash) {
    EXPECT_EQ(WithoutQuery("https://a.test/x?token=s3cret#f"), "https://a.test/x");
    // The hash comes first, so the question mark after it belongs to the fragment and is cut off
    // with it.
    EXPECT_EQ(WithoutQuery("https://a.test/x#f?no"), "https://a.test/x");
    EXPECT_EQ(WithoutQuery("https://a.test/x"), "https://a.test/x");
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

TEST(CurlUrl, WithPathKeepsSchemeHostAndPortAndDropsQueryAndFragment) {
    struct Case {
        const char* base;
        const char* path;
        const char* expected;
    };
    // The new path replaces the old one from the root, so /api/ disappears, and its leading slash
    // is optional. The scheme comes out in lower case while the host keeps its spelling, and %2F
    // is not encoded a second time.
    const Case cases[] = {
        {"https://backend.test/api/", "auth/v3/guestSignUp", "https://backend.test/auth/v3/guestSignUp"},
        {"https://backend.test/api/", "/auth/v3/refreshTokens", "https://backend.test/auth/v3/refreshTokens"},
        {"http://127.0.0.1:8080/a/b?x=1#f", "/c", "http://127.0.0.1:8080/c"},
        {"HTTPS://Backend.Test", "app1/userservice/v3/user", "https://Backend.Test/app1/userservice/v3/user"},
        {"https://a.test/", "users/a%2Fb", "https://a.test/users/a%2Fb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const auto url = Url::Parse(c.base);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->WithPath(c.path).ToString(), c.expected);
    }
    const auto url = Url::Parse("https://backend.test/");
    // A question mark or hash would open a query or fragment in the middle of the path. WithPath
    // throws instead of escaping it.
    for (const char* bad : {"a b", "a?x=1", "a#f", "a\nb"}) EXPECT_THROW(url->WithPath(bad), ArgumentException) << bad;
}

TEST(CurlUrl, AddQueryEncodesAllButTheUnreservedCharacters) {
    auto url = *Url::Parse("https://backend.test/auth/v3/refreshTokens");
    // A raw plus sign is read as a space by form decoders, so it has to become %2B.
    url.AddQuery("refresh_token", "a+b/c=");
    EXPECT_EQ(url.ToString(), "https://backend.test/auth/v3/refreshTokens?refresh_token=a%2Bb%2Fc%3D");
    // Names are encoded like values, here n&m to n%26m. The space becomes %20 and not a plus, and
    // the two UTF-8 bytes of the accented letter are escaped one by one.
    url.AddQuery("n&m", "AZaz09-._~ \xc3\xa9%");
    EXPECT_EQ(url.Query(), "refresh_token=a%2Bb%2Fc%3D&n%26m=AZaz09-._~%20%C3%A9%25");
    // A URL that already has a query gets the new pair after an ampersand, without a second
    // question mark.
    EXPECT_EQ(Url::Parse("https://a.test/x?k=1")->AddQuery("v", "2").ToString(), "https://a.test/x?k=1&v=2");
}

TEST(CurlUrl, HostIsLowerCaseAndLoopbackMeansThisMachineOnly) {
    struct Case {
        const char* text;
        // Null where only the loopback answer is checked, so the test does not fix how the long
        // IPv6 form is spelled.
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:5000/", "127.0.0.1", true},
        {"http://127.255.3.4/", "127.255.3.4", true},
        {"http://LocalHost/", "localhost", true},
        {"http://[::1]:8080/", "[::1]", true},
        {"http://[0:0:0:0:0:0:0:1]/", nullptr, true},
        {"https://Backend.Example/", "backend.example", false},
        {"http://128.0.0.1/", "128.0.0.1", false},
        {"http://localhost.evil.test/", "localhost.evil.test", false},
        {"http://127.0.0.1.evil.test/", "127.0.0.1.evil.test", false},
        {"http://[::2]/", "[::2]", false},
        {"http://10.0.0.1/", "10.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = Url::Parse(c.text);
        ASSERT_TRUE(url.has_value());
        if (c.host != nullptr) {
            EXPECT_EQ(url->Host(), c.host);
        }
        EXPECT_EQ(url->IsLoopback(), c.loopback);
    }
    EXPECT_EQ(Url::Parse("http://127.0.0.1:5000/")->Port(), 5000);
    // Empty when the text names no port; the usual port of the scheme is not filled in.
    EXPECT_EQ(Url::Parse("https://a.test/")->Port(), std::nullopt);
    EXPECT_EQ(Url::Parse("HTTPS://a.test/")->Scheme(), "https");
}

TEST(CurlUrl, ParseRefusesWhatIsNotAnAbsoluteUrlWithAHost) {
    // Some have no scheme, some no host, and the last two contain a space or a line break.
    for (const char* bad : {"", "backend.test/api", "/auth/v3", "https://", "file:///etc/hostname", "https://a test/",
                            "https://a.test/\r\nx"})
        EXPECT_FALSE(Url::Parse(bad).has_value()) << bad;
    const auto url = Url::Parse("https://a.test/p");
    // Changing the copy must leave the source alone, which would fail if both shared one
    // underlying URL.
    Url copy = *url;
    copy.AddQuery("k", "v");
    EXPECT_EQ(url->ToString(), "https://a.test/p") << "copies are independent";
    EXPECT_EQ(copy.ToString(), "https://a.test/p?k=v");
}

}  // namespace
}  // namespace Platform
