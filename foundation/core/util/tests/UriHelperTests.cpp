/*
 * Pins down how query text becomes a name-to-value map, from a ParsedUri as well as from raw text,
 * and which texts ParsedUri takes as absolute. Each decoded map goes through Describe, so one
 * string comparison covers names, values and their order. The two decoding forms differ: the
 * ParsedUri one reads just the query part, while the string_view one takes whatever follows the
 * scheme separator.
 */
#include "foundation/core/util/UriHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Uri {
namespace {

// "name=value" pairs in dictionary order, separated by blanks.
std::string Describe(const UriHelper::Parameters& parameters) {
    std::string out;
    for (const auto& [name, value] : parameters) {
        if (!out.empty()) out += ' ';
        out += name + "=" + value;
    }
    return out;
}

TEST(UriHelper, DecodesTheQueryOfAUri) {
    struct Case {
        const char* uri;
        const char* parameters;
    };
    // Both ; and & separate pairs, and repeated names join their values with a comma. A piece that
    // starts with = becomes a name with an empty value, so =b gives "b=". Percent escapes stay as
    // written.
    const Case cases[] = {
        {"https://example.com/path?a=1;b=2&a=3", "a=1,3 b=2"},
        {"https://example.com/?flag", "flag="},
        {"https://example.com/path", ""},
        {"https://example.com/?", ""},
        {"https://example.com/??a=b=c&&x==y", "a=b=c x=y"},
        {"https://example.com/?=b&==&c=%20d#frag", "b= c=%20d"},
        {"app://open?campaign=spring&k=1&k=2", "campaign=spring k=1,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(Describe(UriHelper::DecodeQueryParameters(ParsedUri(c.uri))), c.parameters);
    }
    EXPECT_THROW(UriHelper::DecodeQueryParameters(static_cast<const ParsedUri*>(nullptr)), Platform::ArgumentNullException);
    // This block alone would pass if nothing were thrown, so it needs the check above.
    try {
        UriHelper::DecodeQueryParameters(static_cast<const ParsedUri*>(nullptr));
    } catch (const Platform::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "uri");
    }
}

TEST(UriHelper, DecodesTheTextAfterTheSchemeSeparator) {
    EXPECT_EQ(Describe(UriHelper::DecodeQueryParameters(std::string_view("scheme://a=1"))), "a=1");
    EXPECT_EQ(Describe(UriHelper::DecodeQueryParameters(std::string_view("a=1&b=2"))), "");
    // Host and path are taken along.
    EXPECT_EQ(Describe(UriHelper::DecodeQueryParameters(std::string_view("x://host/p?a=1"))), "host/p?a=1");
}

TEST(ParsedUri, NeedsAnAbsoluteUri) {
    const ParsedUri uri("mailto:someone@example.com?subject=hi#top");
    EXPECT_EQ(uri.Scheme(), "mailto");
    EXPECT_EQ(uri.Query(), "?subject=hi");
    // A ? behind the # belongs to the fragment.
    EXPECT_EQ(ParsedUri("https://example.com/a#b?c").Query(), "");
    for (const char* text : {"", "relative/path?a=1", ":x", "1http://x", "ht tp://x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParsedUri::TryCreate(text).has_value());
        EXPECT_THROW(ParsedUri{text}, Platform::FormatException);
    }
}

}  // namespace
}  // namespace Kestrel::Uri
