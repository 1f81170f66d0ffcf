/*
 * Saves small textures through GallerySaver into a temporary folder and reads the files back, then
 * checks refused names, failures and permissions. Save turns the callback's result into a string,
 * so success and error text are compared in the same way. The permission test scripts the user's
 * answers and runs engine frames to receive them, and it sees the same state through
 * RuntimePermissions.
 */
#include "platform/device/GallerySaver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/imaging/Png.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Platform {
namespace {

using Answers = std::vector<GalleryPermission>;

class GallerySaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a fresh engine and then points the persistent path at the temporary folder,
        // so the saves stay inside it.
        Engine::Reset();
        AppPaths::SetPersistentDataPath(folder.path());
    }
    void TearDown() override { Engine::Reset(); }

    // Saves and returns "saved" or the error.
    std::string Save(const Texture2D& texture, const std::string& album, const std::string& file) {
        // Stays in place if the callback has not run when SaveImage returns. The callback writes
        // to this local by reference, so the helper fits only an answer given during the call.
        std::string outcome = "no answer";
        GallerySaver::SaveImage(texture, album, file, [&outcome](bool saved, const std::string& error) {
            outcome = saved ? "saved" : error;
        });
        return outcome;
    }

    Testing::TempFolder folder;
};

TEST_F(GallerySaverTest, SavesAPngUnderTheAlbumInThePersistentGallery) {
    Texture2D& picture = Texture2D::Create(2, 1);
    // Bytes divided by 255, so the decoded file can be compared exactly. Alpha is 0 to show that
    // the colour of a fully transparent pixel survives the save.
    picture.SetPixelAt(1, 0, Color(249 / 255.0f, 241 / 255.0f, 216 / 255.0f, 0));
    EXPECT_EQ(Save(picture, "TobiPhotos", "Cat.png"), "saved");
    const auto file = folder / "Gallery" / "TobiPhotos" / "Cat.png";
    ASSERT_TRUE(Files::Exists(file));
    const Files::Bytes bytes = Files::ReadBytes(file);
    const RgbaImage image = Png::Decode(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(image.At(1, 0), Color32(249, 241, 216, 0));

    ASSERT_EQ(GallerySaver::Calls().size(), 1u);
    const GalleryCall& call = GallerySaver::Calls()[0];
    EXPECT_EQ(call.kind, GalleryCall::Kind::SaveImage);
    EXPECT_EQ(call.album, "TobiPhotos");
    EXPECT_EQ(call.file, file);

    // A folder set by the test takes the place of the persistent one.
    Testing::TempFolder other;
    GallerySaver::SetGalleryFolder(other.path());
    EXPECT_EQ(Save(picture, "A", "b.png"), "saved");
    EXPECT_TRUE(Files::Exists(other / "A" / "b.png"));
}

TEST_F(GallerySaverTest, NamesBecomeOneSafeSegmentAndEmptyOrDotNamesAreRefused) {
    Texture2D& picture = Texture2D::Create(1, 1);
    EXPECT_EQ(Save(picture, "../up", "a/b c.png"), "saved");
    // The slash in "../up" becomes an underscore, which leaves one folder name instead of a step
    // upwards. In the file name both the slash and the space are replaced.
    EXPECT_TRUE(Files::Exists(folder / "Gallery" / ".._up" / "a_b_c.png"));

    for (const auto& [album, file] : {std::pair<std::string, std::string>{"", "x.png"}, {".", "x.png"}, {"A", ".."}, {"A", ""}}) {
        EXPECT_NE(Save(picture, album, file), "saved") << album << " / " << file;
        // A refused save is still recorded as a call, with an empty file path.
        EXPECT_TRUE(GallerySaver::Calls().back().file.empty());
    }
    // Lists the whole temporary folder with its subfolders: only the first save wrote a file.
    EXPECT_EQ(Files::ListFiles(folder.path(), true), (std::vector<std::string>{"Gallery/.._up/a_b_c.png"}));
}

TEST_F(GallerySaverTest, FailuresReachTheCallbackOrTheLog) {
    Texture2D& picture = Texture2D::Create(1, 1, "photo");
    // Holds for every save until it is cleared, so it also fails the one without a callback below.
    GallerySaver::SetSaveFailure("disk full");
    EXPECT_EQ(Save(picture, "A", "x.png"), "disk full");
    {
        RecordingLogSink log;
        // With no callback to take the error, it has to appear as a warning in the log.
        GallerySaver::SaveImage(picture, "A", "x.png");
        EXPECT_TRUE(log.Contains(LogType::Warning, "disk full"));
    }
    GallerySaver::SetSaveFailure(std::nullopt);
    picture.SetReadable(false);
    // The failure is cleared by now, so this error comes from the unreadable texture, and it names
    // the texture.
    EXPECT_NE(Save(picture, "A", "x.png").find("'photo'"), std::string::npos);
    // None of the three failed saves left even the album folder behind.
    EXPECT_FALSE(Files::FolderExists(folder / "Gallery" / "A"));
}

TEST_F(GallerySaverTest, PermissionsAreTheRuntimePermissionsAnsweredInALaterFrame) {
    EXPECT_EQ(GallerySaver::CheckPermission(false), GalleryPermission::ShouldAsk);
    Answers answers;
    const auto note = [&answers](GalleryPermission p) { answers.push_back(p); };

    // Answered two frames after the request, so the first RunFrame brings nothing and the second
    // brings the grant.
    GallerySaver::ScriptNextAnswer(GalleryPermission::Granted, 2);
    GallerySaver::RequestPermission(false, note);
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(answers.empty());
    Engine::RunFrame(0.1f);
    EXPECT_EQ(answers, (Answers{GalleryPermission::Granted}));
    EXPECT_EQ(GallerySaver::CheckPermission(false), GalleryPermission::Granted);
    EXPECT_EQ(GallerySaver::CheckPermission(true), GalleryPermission::ShouldAsk);  // reading is apart

    // A plain refusal may be asked again; one for good is answered without asking.
    GallerySaver::RequestPermission(true, note);
    // No answer was scripted for this request. That is a plain denial, reported as ShouldAsk.
    Engine::RunFrame(0.1f);
    GallerySaver::ScriptNextAnswer(GalleryPermission::Denied);
    GallerySaver::RequestPermission(true, note);
    Engine::RunFrame(0.1f);
    GallerySaver::RequestPermission(true, note);
    Engine::RunFrame(0.1f);
    // The grant comes first, then the three requests for reading: plain refusal, refusal for good,
    // and the last one, which repeats Denied without a script.
    EXPECT_EQ(answers, (Answers{GalleryPermission::Granted, GalleryPermission::ShouldAsk, GalleryPermission::Denied,
                                GalleryPermission::Denied}));
    // The last request was recorded, but the user was asked about nothing.
    EXPECT_EQ(RuntimePermissions::Requests().back().asked, std::vector<std::string>{});

    // The settings page turns it on.
    EXPECT_TRUE(GallerySaver::CanOpenSettings());
    // Has to be set before the visit, which applies it. Being turned on there also lifts the
    // earlier denial for good.
    RuntimePermissions::GrantInSettings({GallerySaver::kReadPermission});
    GallerySaver::OpenSettings();
    EXPECT_EQ(RuntimePermissions::SettingsOpenCount(), 1u);
    EXPECT_EQ(GallerySaver::CheckPermission(true), GalleryPermission::Granted);
    GallerySaver::SetCanOpenSettings(false);
    EXPECT_FALSE(GallerySaver::CanOpenSettings());

    GallerySaver::SetPermission(false, GalleryPermission::Denied);
    EXPECT_EQ(GallerySaver::CheckPermission(false), GalleryPermission::Denied);
    // Must undo the denial set just before without bringing back the grant from the start of the
    // test.
    GallerySaver::SetPermission(false, GalleryPermission::ShouldAsk);
    EXPECT_EQ(GallerySaver::CheckPermission(false), GalleryPermission::ShouldAsk);
    Engine::Reset();
    EXPECT_TRUE(GallerySaver::Calls().empty());
    EXPECT_TRUE(GallerySaver::CanOpenSettings());
}

}  // namespace
}  // namespace Platform
