/*
 * Checks the rules that need no running game: choosing and escaping an episode's path, joining it
 * to the server's address, clamping qualities, formatting times and filtering subtitle markup.
 * Apart from the path choice, which needs a VideoData asset, the tests call plain functions with
 * fixed input. The address and subtitle rules are tables, where a new rule is a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/minigames/video/MediaKitView.h"
#include "app/minigames/video/VideoData.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {
namespace {

class VideoDataTest : public ::testing::Test {
protected:
    // Engine state is shared by the whole process, so it is reset on both sides of a test.
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(VideoDataTest, GetUrlPicksTheQualityOrTheNearestPathAndEscapesIt) {
    VideoData& video = Platform::DataAsset::Create<VideoData>();
    video.SetQualities({"ep 1/low.mp4", "ep 1/sd.mp4?x=1"});
    EXPECT_EQ(video.GetUrl(VideoQuality::Low), "ep%201/low.mp4");
    EXPECT_EQ(video.GetUrl(VideoQuality::SD), "ep%201/sd.mp4?x=1");
    // Only Low and SD: HD plays SD; a negative value takes the first path.
    EXPECT_EQ(video.GetUrl(VideoQuality::HD), "ep%201/sd.mp4?x=1");
    // Cast from outside the enum on purpose, because a quality may start out as a plain number.
    EXPECT_EQ(video.GetUrl(static_cast<VideoQuality>(-3)), "ep%201/low.mp4");
    video.SetQualities({});
    // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees the
    // exception's type.
    EXPECT_THROW(
        {
            try {
                (void)video.GetUrl(VideoQuality::HD);
            } catch (const Platform::ArgumentOutOfRangeException& e) {
                EXPECT_NE(std::string(e.what()).find("Qualities not defined in video"), std::string::npos);
                throw;
            }
        },
        Platform::ArgumentOutOfRangeException);
}

TEST_F(VideoDataTest, EpisodeAddressesStayOnTheServer) {
    struct Case {
        const char* server;
        const char* path;
        const char* url;  // nullptr: refused
    };
    // Accepted rows end with exactly one slash between server and path, however many either side
    // brought. A colon passes inside a later segment (ep/a:b.mp4) but not as a scheme at the start
    // (file:). Any ".." segment is refused, even a last one.
    const std::vector<Case> cases = {
        {"https://v.test/c/", "/ep/hd.mp4", "https://v.test/c/ep/hd.mp4"},
        {"https://v.test/c", "ep/hd.mp4", "https://v.test/c/ep/hd.mp4"},
        {"http://v.test/", "//ep/a:b.mp4", "http://v.test/ep/a:b.mp4"},
        {"https://v.test/c/", "../x.mp4", nullptr},
        {"https://v.test/c/", "ep/../../x.mp4", nullptr},
        {"https://v.test/c/", "ep/..", nullptr},
        {"https://v.test/c/", "https://elsewhere.test/x.mp4", nullptr},
        {"https://v.test/c/", "file:/etc/passwd", nullptr},
        {"https://v.test/c/", "ep\\x.mp4", nullptr},
        {"https://v.test/c/", "/", nullptr},
        {"ftp://v.test/", "ep.mp4", nullptr},
        {"v.test/c/", "ep.mp4", nullptr},
        {"", "ep.mp4", nullptr},
    };
    for (const Case& c : cases) {
        const auto url = JoinVideoUrl(c.server, c.path);
        // value_or keeps a failing row readable: reading an empty optional would throw and end the
        // table early.
        if (c.url == nullptr)
            EXPECT_FALSE(url.has_value()) << c.server << " + " << c.path << " -> " << url.value_or("");
        else
            EXPECT_EQ(url.value_or("<refused>"), c.url) << c.server << " + " << c.path;
    }
}

TEST_F(VideoDataTest, QualitiesClampAndName) {
    EXPECT_EQ(ClampVideoQuality(7), VideoQuality::HD);
    EXPECT_EQ(ClampVideoQuality(-1), VideoQuality::Low);
    EXPECT_EQ(ClampVideoQuality(1), VideoQuality::SD);
    EXPECT_EQ(VideoQualityName(VideoQuality::Low), "Low");
    EXPECT_EQ(VideoQualityName(VideoQuality::HD), "HD");
}

TEST_F(VideoDataTest, TimesShowMinutesWithinTheHour) {
    EXPECT_EQ(MediaKitView::GetFormatedTime(65), "01:05");
    EXPECT_EQ(MediaKitView::GetFormatedTime(0), "00:00");
    // Whole hours are dropped: 3725 s leaves 125 s, which is 2 minutes and 5 seconds.
    EXPECT_EQ(MediaKitView::GetFormatedTime(3600 + 125), "02:05");
    EXPECT_EQ(MediaKitView::GetFormatedTime(-4), "00:00");
}

TEST_F(VideoDataTest, SubtitlesKeepOnlyColourAsMarkup) {
    // Takes the place of a "<" that opens no permitted tag, so the label shows it instead of
    // reading markup.
    const std::string lt = "\xEF\xBC\x9C";
    struct Case {
        std::string text, shown;
    };
    // Only a font tag with a plain colour becomes markup. Underline tags vanish, and a ready-made
    // color tag is shown as text like every other "<".
    const std::vector<Case> cases = {
        {"<font color=#f00>a</font> <u>b</u>", "<color=#f00>a</color> b"},
        {"<size=9>c", lt + "size=9>c"},
        {"1 < 2 <b>", "1 " + lt + " 2 " + lt + "b>"},
        {"<color=red>x</color>", lt + "color=red>x" + lt + "/color>"},
        {"<font color=<b>>", lt + "font color=" + lt + "b>>"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(MediaKitView::SubtitleMarkup(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace Parlorama
