#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/RichTextTags.h"
#include "platform/ui/RtlShaper.h"

using namespace Platform;

namespace {

std::u32string Points(const std::string& s) { return RichTextTags::Decode(s); }

// The localized labels' reversal by code points.
std::string Reversed(const std::string& s) {
    std::u32string cps = Points(s);
    std::reverse(cps.begin(), cps.end());
    return RichTextTags::Encode(cps);
}

TEST(RtlShaperTest, ContextualFormsAndTheLamAlefLigature) {
    EXPECT_EQ(Points(RtlShaper::Shape("سلام")), (std::u32string{U'\uFEB3', U'\uFEFC', U'\uFEE1'}));
    // A lone letter takes its isolated form; text without Arabic stays as it is.
    EXPECT_EQ(Points(RtlShaper::Shape("ب")), std::u32string{U'\uFE8F'});
    EXPECT_EQ(RtlShaper::Shape("hello"), "hello");
}

TEST(RtlShaperTest, TagsAndNumbersComeBackAfterTheLabelsReversal) {
    const std::string shaped = RtlShaper::Shape("<b>سلام</b> 12");
    EXPECT_EQ(Points(shaped),
              (std::u32string{U'>', U'b', U'/', U'<', U'\uFEB3', U'\uFEFC', U'\uFEE1', U'>', U'b', U'<', U' ', U'2', U'1'}));
    EXPECT_EQ(Reversed(shaped), "12 <b>" + Reversed(RtlShaper::Shape("سلام")) + "</b>");

    // Letters join across tags as if the tags were not there.
    EXPECT_EQ(Points(RtlShaper::Shape("ب<b>ب</b>ب")),
              (std::u32string{U'\uFE91', U'>', U'b', U'/', U'<', U'\uFE92', U'>', U'b', U'<', U'\uFE90'}));
    // Without fixing, tags are letters like any other; a number keeps its separator inside.
    EXPECT_EQ(RtlShaper::Shape("<i>", {false, true, false}), "<i>");
    EXPECT_EQ(RtlShaper::Shape("3.14"), "41.3");
}

TEST(RtlShaperTest, DigitsBecomeArabicOrPersianOnRequest) {
    EXPECT_EQ(Points(RtlShaper::Shape("12", {true, false, false})), (std::u32string{U'\u0662', U'\u0661'}));
    EXPECT_EQ(Points(RtlShaper::Shape("12", {true, false, true})), (std::u32string{U'\u06F2', U'\u06F1'}));
}

TEST(RtlShaperTest, DetectsRightToLeftLettersAndReadsInvalidTextSafely) {
    EXPECT_TRUE(RtlShaper::ContainsRtl("abc سلام"));
    EXPECT_TRUE(RtlShaper::ContainsRtl("שלום"));
    EXPECT_FALSE(RtlShaper::ContainsRtl("abc 123"));
    EXPECT_FALSE(RtlShaper::ContainsRtl(""));
    EXPECT_EQ(RtlShaper::Shape(""), "");
    EXPECT_EQ(Points(RtlShaper::Shape("a\xFF")), (std::u32string{U'a', U'\uFFFD'}));
}

}  // namespace
