#include "platform/net/Url.h"

#include <gtest/gtest.h>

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
    for (const char* bad : {"", "cat.png", "/tmp/x", "://a.test/", "1http://a.test/", "https://a test/", "https://a.test/\n"})
        EXPECT_FALSE(UrlParts::Parse(bad)) << bad;
}

TEST(Url, WithoutQueryStopsAtTheFirstQuestionMarkOrHash) {
    EXPECT_EQ(WithoutQuery("https://a.test/x?token=s3cret#f"), "https://a.test/x");
    EXPECT_EQ(WithoutQuery("https://a.test/x#f?no"), "https://a.test/x");
    EXPECT_EQ(WithoutQuery("https://a.test/x"), "https://a.test/x");
}

}  // namespace
}  // namespace Platform
