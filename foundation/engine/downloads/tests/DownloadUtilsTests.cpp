/*
 * Checks the static helpers from a caller's side: how a URL becomes a file name, which URLs are
 * refused, when an existing file is enough, and what a texture load hands over. The download tests
 * read the order of callbacks from a journal and the requests from the scripted transport. The
 * texture tests read real files from the temporary folder and need a component to run the
 * routines.
 */
#include "foundation/engine/downloads/DownloadUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/engine/downloads/tests/DownloadTestSupport.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Texture2D.h"
#include "platform/imaging/tests/TestPngs.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"
#include "platform/ui/RawImage.h"

namespace Kestrel::Downloads {
namespace {

using Platform::Files;
using Platform::LogType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Optional;

class DownloadUtilsTest : public Testing::DownloadTest {
protected:
    // An empty component; the texture loads are routines, and a component has to run them.
    struct Host : Platform::ComponentT<Host> {};

    // What one DownloadFile into "icons" reported inside the call.
    std::vector<std::string> DownloadIcon(const std::string& url) {
        // Cleared on each call, and the returned list is a copy. An end that comes in a later
        // frame therefore shows up only in the member.
        journal.clear();
        DownloadUtils::DownloadFile(
            url, "icons", [this](const std::string& path) { journal.push_back("path " + path); },
            [this](const std::optional<std::string>& error) { journal.push_back(error ? "error " + *error : "done"); });
        return journal;
    }
    std::vector<std::string> journal;
    std::string Icon(const std::string& name) const { return (folder / "icons" / name).string(); }
};

TEST_F(DownloadUtilsTest, NamesTheFileAfterTheLastPathSegmentMadeSafe) {
    struct Case {
        const char* url;
        const char* name;
    };
    // Escapes are not decoded: "%2F" becomes "_2F", so it cannot turn into a folder separator. The
    // letter written as two bytes gives a single "_", so characters are replaced and not bytes.
    // The query and the fragment do not reach the name.
    const Case cases[] = {
        {"https://cdn.test/i/cat.png?v=2", "cat.png"},
        {"https://cdn.test/i/a%2F..%2Fb.png", "a_2F.._2Fb.png"},
        {"http://cdn.test/i/ko\xC5\xA1ka%20~1.png#x", "ko_ka_20_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::size_t before = transport->Requests().size();
        // Just the path and no end yet, because the requests stay unanswered in this loop.
        EXPECT_THAT(DownloadIcon(c.url), ElementsAre("path " + Icon(c.name)));
        ASSERT_EQ(transport->Requests().size(), before + 1);
        // The request keeps the URL as given, with its query and fragment; only the file name is
        // derived from the shortened form.
        EXPECT_EQ(transport->Last().Url(), c.url);
    }
    EXPECT_TRUE(Files::FolderExists(folder / "icons"));
    journal.clear();
    // Answers the first of the three waiting requests, which belongs to cat.png; the others stay
    // open.
    transport->Respond(*transport->Requests()[0], 200, "OK", {{"content-length", "3"}}, "cat");
    Frame();
    EXPECT_EQ(Files::ReadText(Icon("cat.png")), "cat");
    EXPECT_THAT(journal, ElementsAre("done"));
}

TEST_F(DownloadUtilsTest, RefusesUrlsWithoutAUsableNameOrScheme) {
    struct Case {
        const char* url;
        const char* error;
    };
    // The scheme is checked before the name, so the ftp URL is refused as unsupported although
    // "x.png" would be a usable name. In the second case the shown URL has lost its query.
    const Case cases[] = {
        {"https://cdn.test/i/", "DownloadError: Url has no valid file name URl: https://cdn.test/i/"},
        {"https://cdn.test/i/..?a=b", "DownloadError: Url has no valid file name URl: https://cdn.test/i/.."},
        {"https://cdn.test", "DownloadError: Url has no valid file name URl: https://cdn.test"},
        {"ftp://cdn.test/x.png", "DownloadError: Unsupported Url URl: ftp://cdn.test/x.png"},
        {"x.png", "DownloadError: Unsupported Url URl: x.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        log->Clear();
        // The error is the only entry: a refused URL must not announce a path.
        EXPECT_THAT(DownloadIcon(c.url), ElementsAre("error " + std::string(c.error)));
        EXPECT_THAT(Lines(LogType::Error), ElementsAre(HasSubstr(c.error)));
    }
    EXPECT_TRUE(transport->Requests().empty());
    EXPECT_FALSE(Files::FolderExists(folder / "icons")) << "nothing created";
    // The URL is valid here, so the exception comes from the missing path callback alone.
    EXPECT_THROW(DownloadUtils::DownloadFile("https://cdn.test/a.png", "icons", {}, {}), Platform::ArgumentNullException);
}

TEST_F(DownloadUtilsTest, AnExistingFileAnswersAtOnceAfterThePathAndTheLogLines) {
    Files::CreateFolders(folder / "icons");
    // An empty file counts as existing too; its content is not looked at.
    Files::WriteText(Icon("cat.png"), "");
    // The path still comes before "done", and both arrive inside the call without a frame.
    EXPECT_THAT(DownloadIcon("https://cdn.test/i/cat.png?v=2"), ElementsAre("path " + Icon("cat.png"), "done"));
    EXPECT_TRUE(transport->Requests().empty());
    EXPECT_THAT(Lines(LogType::Log),
                ElementsAre("DownloadFilePath: " + Icon("cat.png"), "DownloadFileUrl: https://cdn.test/i/cat.png"));

    // Without the check the file is fetched again.
    DownloadUtils::DownloadFile("https://cdn.test/i/cat.png", Icon("cat.png"), false, Recorder());
    ASSERT_EQ(transport->Requests().size(), 1u);
    transport->Respond(transport->Last(), 200, "OK", {{"content-length", "3"}}, "new");
    Frame();
    EXPECT_THAT(ends, ElementsAre(std::nullopt));
    // The old file was empty, so this text can only come from the second download.
    EXPECT_EQ(Files::ReadText(Icon("cat.png")), "new");
}

// Loads one good file, two unusable ones and a missing one side by side. Each must call back, the
// failures with null and one info line.
TEST_F(DownloadUtilsTest, LoadTextureGivesTheImageOrNothingWithAnInfoLine) {
    Files::WriteText(folder / "ok.png", Platform::Testing::RedOverBluePng);
    Files::WriteText(folder / "cut.png", Platform::Testing::CutPng);
    Files::WriteText(folder / "wide.png", Platform::Testing::WidePngHeader);
    Host& host = Platform::SceneNode::Create("host").AddComponent<Host>();
    struct Loaded {
        bool called = false;
        int width = 0;
        int height = 0;
        int topRed = 0;
    };
    std::map<std::string, Loaded> loaded;
    for (const char* name : {"ok.png", "cut.png", "wide.png", "none.png"}) {
        // The map is captured by reference and the name by value, since the callbacks run frames
        // after this loop has moved on.
        host.StartRoutine(DownloadUtils::LoadTexture((folder / name).string(), [&loaded, name](Platform::Texture2D* texture) {
            Loaded& l = loaded[name];
            l.called = true;
            if (texture == nullptr) return;
            l.width = texture->width();
            l.height = texture->height();
            // Reads y = 1, the second of two rows, so the expected 255 also fixes the row order of
            // the texture.
            l.topRed = texture->PixelAt(0, 1).r;
        }));
    }
    EXPECT_TRUE(loaded.empty()) << "the file is read in a later frame";
    Frame();
    Frame();
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded["ok.png"].width, 1);
    EXPECT_EQ(loaded["ok.png"].height, 2);
    EXPECT_EQ(loaded["ok.png"].topRed, 255);
    for (const char* failed : {"cut.png", "wide.png", "none.png"}) {
        // An entry with its width still 0 means a call with null; the flag tells that apart from
        // no call at all.
        EXPECT_TRUE(loaded[failed].called) << failed;
        EXPECT_EQ(loaded[failed].width, 0) << failed;
    }
    const auto infos = Lines(LogType::Log);
    // Three failures give three lines, in the order in which the loads were started; the good file
    // logs nothing.
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_THAT(infos[0], ::testing::StartsWith("Cannot decode image: "));
    EXPECT_THAT(infos[1], HasSubstr("20000 x 2"));
    EXPECT_THAT(infos[2], HasSubstr("none.png"));
    // Throws from the call itself, before there is a routine to start.
    EXPECT_THROW(DownloadUtils::LoadTexture("x", DownloadUtils::TextureCallback{}), Platform::ArgumentNullException);
}

TEST_F(DownloadUtilsTest, LoadTextureIntoARawImage) {
    Files::WriteText(folder / "ok.png", Platform::Testing::RedOverBluePng);
    Host& host = Platform::SceneNode::Create("host").AddComponent<Host>();
    Platform::RawImage& image = Platform::SceneNode::Create("image").AddComponent<Platform::RawImage>();
    // Starts with a texture set, so that a null afterwards proves that the failed load cleared it.
    image.SetTexture(&Platform::Texture2D::white());
    host.StartRoutine(DownloadUtils::LoadTexture((folder / "ok.png").string(), Platform::Ref<Platform::RawImage>(&image)));
    // Both loads end in the same frame in the order they were started, so the null of this one
    // replaces the texture of the first.
    host.StartRoutine(DownloadUtils::LoadTexture((folder / "none.png").string(), Platform::Ref<Platform::RawImage>(&image)));
    Frame();
    EXPECT_EQ(image.texture(), nullptr) << "the failed load came last";

    // Loads the good file again on its own, to show that the image can take a texture after it was
    // cleared.
    host.StartRoutine(DownloadUtils::LoadTexture((folder / "ok.png").string(), Platform::Ref<Platform::RawImage>(&image)));
    Frame();
    ASSERT_NE(image.texture(), nullptr);
    EXPECT_EQ(image.texture()->height(), 2);
}

}  // namespace
}  // namespace Kestrel::Downloads
