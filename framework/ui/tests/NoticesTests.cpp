/*
 * Tests toasts and the top notification bar on the window that the notification service opens when
 * its layer is initialized. Toasts are queued and shown one after another, so those tests advance
 * the engine in steps of 0.05 s and look at what is on screen. The bar holds a single message
 * whose token ends it, and takes its font size and padding from the orientation and the screen
 * shape. The last test checks that disposing the service takes all of this down again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ui/tests/UiRootFixture.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI::Testing {
namespace {

using ::testing::ElementsAre;

// The template is registered before the service that names it. The layer is left uninitialized on
// purpose: each test calls InitializeLayer itself, since some need the time before the window
// exists.
class Notices : public UiRootTest {
protected:
    void SetUp() override {
        UiRootTest::SetUp();
        NotificationTemplate("Blueprints/UI/UiNotificationView");
        notices = std::make_shared<UiNotificationService>("Blueprints/UI/UiNotificationView");
        ServiceContainer::Add<UiNotificationService>("Permanent", notices);
    }

    // The toasts on screen: the live copies of the template, by text.
    static std::vector<std::string> ToastTexts() {
        std::vector<std::string> texts;
        Platform::EngineObject::ForEachSceneObject(false, [&texts](Platform::EngineObject& o) {
            // Toasts that are inactive, themselves or through a parent, do not count as on screen.
            if (auto* toast = dynamic_cast<ToastNotificationHierarchy*>(&o); toast != nullptr && toast->sceneNode().activeInHierarchy())
                texts.push_back(toast->Text->textOrEmpty());
            return true;
        });
        return texts;
    }
    // Usable only after InitializeLayer, because it goes through Window() without a null check.
    TopNotificationHierarchy& Bar() const { return notices->Window()->Informer()->TopNotificationHierarchy.Value(); }

    std::shared_ptr<UiNotificationService> notices;
};

TEST_F(Notices, AToastFadesInGrowsStaysAndFadesOutWithinItsDuration) {
    InitializeLayer();
    ASSERT_NE(notices->Window(), nullptr);
    EXPECT_EQ(notices->Window()->Informer()->transform().parent(), front);
    notices->ScheduleToastNotification("Copied", 1.5f);
    ToastNotificationController* toast = notices->CurrentToast();
    ASSERT_NE(toast, nullptr);
    // Held as a Ref because the object is destroyed during the test; the Ref then tests false,
    // where a plain pointer would dangle.
    Platform::Ref<ToastNotificationHierarchy> parts = toast->Hierarchy();
    const auto alpha = [&parts] { return parts->PanelCanvasGroup->alpha(); };
    const auto scale = [&parts] { return parts->transform().localScale().x; };
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_THAT(ToastTexts(), ElementsAre("Copied"));

    // The fade in ends at 0.3 s while the scale is still 0; growing takes from there to 0.6 s, and
    // the fade out is under way at 1.25 s. A negative alpha in a step means only that the value is
    // partway, between 0.05 and 0.95.
    struct Step {
        float at;
        float alpha;
        float scale;  // < 0: only above 1 (the back ease overshoots)
    };
    float now = 0.0f;
    for (const Step s : {Step{0.15f, -1, 0}, Step{0.3f, 1, 0}, Step{0.5f, 1, -1}, Step{0.6f, 1, 1}, Step{1.0f, 1, 1},
                         Step{1.25f, -1, 1}}) {
        SCOPED_TRACE(s.at);
        // The small margin absorbs rounding in the summed 0.05 steps. Without it a sum just under
        // 0.15 would run a fourth frame and sample the toast too late.
        while (now + 1e-4f < s.at) {
            Platform::Engine::RunFrame(0.05f);
            now += 0.05f;
        }
        if (s.alpha >= 0) {
            EXPECT_NEAR(alpha(), s.alpha, 1e-3f);
        } else {
            EXPECT_TRUE(alpha() > 0.05f && alpha() < 0.95f) << alpha();
        }
        if (s.scale >= 0) {
            EXPECT_NEAR(scale(), s.scale, 1e-3f);
        } else {
            EXPECT_GT(scale(), 1.0f);
        }
    }
    Platform::Engine::RunFrames(6, 0.05f);  // to 1.55 s
    EXPECT_FALSE(parts);
    EXPECT_EQ(notices->CurrentToast(), nullptr);
    EXPECT_THAT(ToastTexts(), ::testing::IsEmpty());
}

TEST_F(Notices, ToastsFollowEachOtherInOrderAndWaitForTheWindow) {
    notices->ScheduleToastNotification("first", 1.5f);  // before the window exists
    EXPECT_EQ(notices->CurrentToast(), nullptr);
    InitializeLayer();
    // The first toast came up with the window, so these two have to wait behind it.
    notices->ScheduleToastNotification("second", 1.2f);
    notices->ScheduleToastNotification("third", 0.5f);
    EXPECT_THAT(ToastTexts(), ElementsAre("first"));
    EXPECT_EQ(notices->QueuedToasts(), 2u);

    std::vector<std::string> seen;
    // 120 frames of 0.05 s make 6 s, well over the 1.5 + 1.2 + 0.5 = 3.2 s that the three toasts
    // last.
    for (int frame = 0; frame < 120; ++frame) {
        // A text is noted only when it differs from the last one, so a toast seen over many frames
        // gives one entry, and one that came back later would give another.
        for (const std::string& text : ToastTexts())
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        EXPECT_LE(ToastTexts().size(), 1u);
        Platform::Engine::RunFrame(0.05f);
    }
    EXPECT_THAT(seen, ElementsAre("first", "second", "third"));
    EXPECT_EQ(notices->CurrentToast(), nullptr);
}

TEST_F(Notices, OneTopNotificationAtATime) {
    // The inner catch checks the message and throws again, because EXPECT_THROW sees only the type
    // and needs the exception to reach it.
    EXPECT_THROW(
        {
            try {
                notices->CreateTopNotification("login.error");
            } catch (const Platform::InvalidOperationException& error) {
                EXPECT_EQ(error.Message(), "UiNotificationService is not initialized");
                throw;
            }
        },
        Platform::InvalidOperationException);
    InitializeLayer();
    EXPECT_FALSE(Bar().sceneNode().activeSelf());

    auto first = notices->CreateTopNotification("login.error");
    EXPECT_TRUE(Bar().sceneNode().activeSelf());
    EXPECT_EQ(Bar().MessageText->textOrEmpty(), "Wrong code");
    // The newer notification takes over the bar at once, without the first being disposed by the
    // caller.
    auto second = notices->CreateTopNotification("other.error");
    EXPECT_TRUE(Bar().sceneNode().activeSelf());
    EXPECT_EQ(Bar().MessageText->textOrEmpty(), "No network");
    first->Dispose();  // already replaced: only logged
    EXPECT_TRUE(Bar().sceneNode().activeSelf());

    int disposed = 0;
    second->Disposed.Add([&disposed](IDisposableToken&) { ++disposed; });
    Bar().CloseButton->onClick.Invoke();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(Bar().sceneNode().activeSelf());
    // Neither a second click nor a Dispose after closing may raise Disposed again.
    Bar().CloseButton->onClick.Invoke();
    second->Dispose();
    EXPECT_EQ(disposed, 1);
}

TEST_F(Notices, TheBarFollowsTheOrientationAndTheScreenShape) {
    // Set before the window is created, so its first parameters already belong to this screen.
    Platform::Screen::SetResolution(1920, 1080);
    InitializeLayer();
    // Reads the bar anew on each call, so every check sees the parameters in force at that moment.
    const auto applied = [this] { return std::pair(static_cast<int>(Bar().MessageText->fontSize()), Bar().VerticalLayoutGroup->padding()); };
    EXPECT_EQ(applied().first, 30);
    EXPECT_EQ(applied().second.top, 10);

    // The expected numbers are those of NotificationTemplate. The service decides portrait or
    // landscape, while the resolution stays 1920 x 1080, and its ratio of about 1.78 counts as a
    // phone.
    orientation->SwitchOrientation(UiOrientationService::Orientation::Portrait);  // a phone
    EXPECT_EQ(applied().first, 50);
    EXPECT_EQ(applied().second.top, 30);
    EXPECT_EQ(applied().second.bottom, 30);
    orientation->SwitchOrientation(UiOrientationService::Orientation::Landscape);
    EXPECT_EQ(applied().first, 30);
    EXPECT_EQ(applied().second.bottom, 10);

    // 2048 / 1536 is about 1.33, which selects the tablet set, 40 and 20, for the same portrait
    // orientation.
    Platform::Screen::SetResolution(2048, 1536);  // a tablet
    orientation->SwitchOrientation(UiOrientationService::Orientation::Portrait);
    EXPECT_EQ(applied().first, 40);
    EXPECT_EQ(applied().second.top, 20);
}

TEST_F(Notices, DisposingTheServiceClosesTheWindowAndItsNotices) {
    InitializeLayer();
    notices->ScheduleToastNotification("first", 1.5f);
    notices->ScheduleToastNotification("second", 1.5f);
    auto bar = notices->CreateTopNotification("login.error");
    int barDisposed = 0;
    bar->Disposed.Add([&barDisposed](IDisposableToken&) { ++barDisposed; });
    Platform::Ref<UiNotificationWindowInformer> window = notices->Window()->Informer();
    // Cleared here so that the error check below covers only what Dispose itself logs.
    log.Clear();
    notices->Dispose();
    EXPECT_THAT(Lines(Platform::LogType::Error), ::testing::IsEmpty());  // the queued toast did not come up
    Platform::Engine::RunFrame(0.05f);
    EXPECT_EQ(barDisposed, 1);
    EXPECT_FALSE(window);
    // The orientation service lives on, so a handler left behind would be called for a window that
    // is gone.
    EXPECT_EQ(orientation->OrientationChanged.Count(), 0);
    EXPECT_THAT(ToastTexts(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Corvane::UI::Testing
