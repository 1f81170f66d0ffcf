// Saving a picture to the gallery through the permission windows and the parental gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/shell/gallery/SaveToGalleryHelper.h"
#include "framework/ui/tests/HeldParentalGate.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "platform/device/GallerySaver.h"
#include "platform/engine/Texture2D.h"
#include "platform/storage/tests/TempFolder.h"

namespace Parlorama {
namespace {

using Corvane::Testing::HeldGate;
using Corvane::UI::ConfirmWindowButton;
using Corvane::UI::ConfirmWindowInformer;
using Platform::GalleryCall;
using Platform::GalleryPermission;
using Platform::GallerySaver;

// Fixture with a temporary folder as the gallery and a parental gate that stays open until a test
// calls Solve or FailAndClose, so what happens before and after the grown-up's answer can be
// checked separately.
class SaveToGallery : public Corvane::UI::Testing::UiRootTest {
protected:
    void SetUp() override {
        UiRootTest::SetUp();
        ConfirmTemplate("Blueprints/UI/Views/ConfirmView");
        ui->RegisterDefaultInformerSource<ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView");
        gate = std::make_shared<HeldGate>();
        // The container and the fixture share one gate, so a test answers the same object that the
        // helper's window reaches.
        Kestrel::Service::ServiceContainer::Add<Corvane::Services::CallParentsService>("Permanent", gate);
        InitializeLayer();
        GallerySaver::SetGalleryFolder(gallery.path());
        // The flags are static and outlive a test; without this reset a grant set by one test
        // would decide the next.
        SaveToGalleryDebugFlags::OverrideAccessToGalleryPermission = false;
        SaveToGalleryDebugFlags::GalleryPermission = GalleryPermission::Denied;
        picture = &Platform::Texture2D::Create(4, 4, "page");
    }
    void TearDown() override {
        SaveToGalleryDebugFlags::OverrideAccessToGalleryPermission = false;
        UiRootTest::TearDown();
    }
    void Save() { SaveToGalleryHelper::TrySaveImageToGallery(*picture, "TobiPhotos", "Cat.png", [this] { ++saved; }); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Platform::Engine::RunFrame(0.02f);
    }
    // Null when no window exists, which the tests use as the sign that it has closed.
    static ConfirmWindowInformer* Window() { return Platform::EngineObject::FindFirst<ConfirmWindowInformer>(); }
    static bool Shown(ConfirmWindowInformer& window, ConfirmWindowButton button) {
        return window.GetButton(button)->sceneNode().activeSelf();
    }
    bool InFront(ConfirmWindowInformer& window) const { return window.transform().parent() == front; }
    std::filesystem::path SavedFile() const { return gallery.path() / "TobiPhotos" / "Cat.png"; }
    // Counts log entries, not occurrences: an entry holding the text twice still counts once.
    int LogLines(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log.entries()) count += entry.message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    // Counts what the saver has recorded so far, so a test that runs several rounds has to compare
    // with an earlier count.
    int Calls(GalleryCall::Kind kind) const {
        int count = 0;
        for (const GalleryCall& call : GallerySaver::Calls()) count += call.kind == kind ? 1 : 0;
        return count;
    }

    Platform::Testing::TempFolder gallery;
    std::shared_ptr<HeldGate> gate;
    Platform::Texture2D* picture = nullptr;
    int saved = 0;
};

TEST_F(SaveToGallery, OverriddenGrantSavesAtOnceWithoutAWindow) {
    SaveToGalleryDebugFlags::OverrideAccessToGalleryPermission = true;
    SaveToGalleryDebugFlags::GalleryPermission = GalleryPermission::Granted;
    GallerySaver::SetPermission(false, GalleryPermission::Denied);  // the flag wins over the phone
    Save();
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(std::filesystem::exists(SavedFile()));
    EXPECT_EQ(Window(), nullptr);
    // No check at all was made: the phone's answer was not merely overruled, it was never asked
    // for.
    EXPECT_EQ(Calls(GalleryCall::Kind::CheckPermission), 0);
}

TEST_F(SaveToGallery, AskingExplainsFirstAndSavesOnlyAfterTheSystemGrants) {
    struct Case {
        GalleryPermission answer;
        int saved;
    };
    // An answer that is still ShouldAsk counts like a refusal: the window closes, nothing is saved
    // and the callback stays silent.
    for (const Case c : {Case{GalleryPermission::Granted, 1}, Case{GalleryPermission::ShouldAsk, 0}}) {
        saved = 0;
        // The granted case leaves Cat.png behind; unless it is removed, the next case would find
        // that file in its own existence checks.
        std::filesystem::remove_all(gallery.path() / "TobiPhotos");
        GallerySaver::SetPermission(false, GalleryPermission::ShouldAsk);
        // The baseline for this round, since the round before may already have added a request.
        const int requests = Calls(GalleryCall::Kind::RequestPermission);
        Save();
        ConfirmWindowInformer* window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Shown(*window, ConfirmWindowButton::Confirm));
        EXPECT_FALSE(Shown(*window, ConfirmWindowButton::Cancel));
        EXPECT_TRUE(InFront(*window));
        EXPECT_EQ(window->Controller()->ConfirmMessageTid, std::optional<std::string>(SaveToGalleryHelper::PermissionMessageTid));
        EXPECT_FALSE(window->Controller()->ConfirmCaptionTid.has_value());
        EXPECT_EQ(window->Controller()->Icon, Corvane::UI::WindowIconType::MediaGallery);
        // Gives a request that did not wait for the button a few frames in which to show up.
        Frames(3);
        EXPECT_EQ(Calls(GalleryCall::Kind::RequestPermission), requests) << "the system waits for the grown-up";
        // Has to be scripted before the confirmation, because confirming is what leads to the
        // system's question.
        GallerySaver::ScriptNextAnswer(c.answer);
        window->Controller()->CommandConfirm();
        // Confirming does not save on the spot; the answer is handled in the frames that follow.
        EXPECT_FALSE(std::filesystem::exists(SavedFile()));
        Frames(2);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(std::filesystem::exists(SavedFile()), c.saved == 1);
        EXPECT_EQ(Window(), nullptr) << "closed in every case";
    }
}

TEST_F(SaveToGallery, ARefusalLeadsThroughTheGateToTheSettings) {
    GallerySaver::SetPermission(false, GalleryPermission::Denied);
    GallerySaver::SetCanOpenSettings(true);
    Save();
    ConfirmWindowInformer* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(*window, ConfirmWindowButton::Confirm));
    EXPECT_FALSE(Shown(*window, ConfirmWindowButton::Cancel));
    EXPECT_EQ(window->GetButton(ConfirmWindowButton::Confirm)->GetComponentInChildren<Kestrel::Engine::Localization::LocalizedRichTextLabel>(true)->Key(),
              SaveToGalleryHelper::GoToSettingsTid);
    window->Controller()->CommandConfirm();
    EXPECT_EQ(Window(), nullptr) << "closed at once";
    // A single entry: the confirmation opened the gate once, and the settings stay closed until it
    // is solved.
    EXPECT_EQ(gate->references, std::vector<std::string>{"None"});
    EXPECT_EQ(Calls(GalleryCall::Kind::OpenSettings), 0);
    gate->Solve();
    EXPECT_EQ(Calls(GalleryCall::Kind::OpenSettings), 1);

    // The permission is still Denied, so a new attempt brings a new window. The count of opened
    // settings stays at 1 from the first round.
    Save();
    Window()->Controller()->CommandConfirm();
    gate->FailAndClose();
    EXPECT_EQ(Calls(GalleryCall::Kind::OpenSettings), 1) << "a wrong answer opens nothing";

    Save();
    // Goes through the controller, since the window shows no cancel button to press; it must still
    // close without reaching the gate.
    Window()->Controller()->CommandCancel();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(saved, 0);
    // Holds over all three attempts above, whichever way each window was left.
    EXPECT_EQ(Calls(GalleryCall::Kind::SaveImage), 0);
}

TEST_F(SaveToGallery, AFailingSaveGivesNoCompletionAndALine) {
    GallerySaver::SetPermission(false, GalleryPermission::Granted);
    GallerySaver::SetSaveFailure("disk full");
    // With the permission granted there is no window to wait for, so the failure has been reported
    // by the time this returns and no frame is run.
    Save();
    EXPECT_EQ(saved, 0);
    // The line names the file, the album and the saver's own reason, and is written once.
    EXPECT_EQ(LogLines("[SaveToGallery] Cannot save Cat.png to album TobiPhotos: disk full"), 1);
}

}  // namespace
}  // namespace Parlorama
