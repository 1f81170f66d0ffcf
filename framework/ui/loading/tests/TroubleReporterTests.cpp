/*
 * Checks the connection-error window of TroubleReporter and the silence detection of
 * LoadingStageWatcher on steered time. Most reporter tests start at 10 s, because the reporter's
 * last showing time is 0 at first and an earlier request would be delayed. Windows are looked up
 * through the reporter, while analytics events, log lines and opened pages tell what happened
 * outside it. The watcher tests measure from their own start time, and the loading variant joins
 * both classes.
 */
#include "framework/ui/loading/TroubleReporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/engine/tasks/SimpleTasks.h"
#include "framework/services/parental/tests/ParentalGateTestSupport.h"
#include "framework/ui/loading/LoadingStageWatcher.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "platform/device/UrlOpener.h"

namespace Corvane::Testing {
namespace {

using UI::ConfirmWindowController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Reporter : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        reporter = std::make_shared<UI::TroubleReporter>();
        reporter->RetryButtonClicked.Add([this] { ++retries; });
    }
    // Null as soon as the window is closed or destroyed, so a test that examines a window after
    // its closing must fetch it before.
    std::shared_ptr<ConfirmWindowController> Window() const { return reporter->ErrorWindowController(); }

    std::shared_ptr<UI::TroubleReporter> reporter;
    int retries = 0;
};

// Follows one reporter through its rules in order: shown at 10 s, refused while open at 11 s,
// closed by retry at 12 s, delayed at 14 s, dropped at 14.5 s and shown again at 15.05 s.
TEST_F(Reporter, ShowsOneWindowAtATimeAndNeverTwoWithinFiveSeconds) {
    RunUntil(10.0f);
    reporter->ShowConnectionError(0, "0:Step");
    const auto first = Window();
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(Events("ErrorPopUp"), ElementsAre("event ErrorPopUp {Error=text:NoInternetConnection}"));
    EXPECT_EQ(first->Icon, UI::WindowIconType::Dissapointed);

    RunUntil(11.0f);
    reporter->ShowConnectionError(0, "0:Step");
    EXPECT_EQ(Window(), first);
    EXPECT_EQ(Events("ErrorPopUp").size(), 1u);

    RunUntil(12.0f);
    // One press of the button must call the retry listener, close the window and send the click
    // event, in the reporter's Confirmed handler.
    first->CommandConfirm();
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Events("ConnectionRetryClick").size(), 1u);

    RunUntil(14.0f);
    reporter->ShowConnectionError(500, "Step:500");
    // Elapsed is 14 - 10 = 4 s, so the timer runs 5 - 4 + 0.05 = 1.05 s and fires at 15.05 s. The
    // pause counts from the showing, not from the closing at 12 s.
    EXPECT_EQ(Window(), nullptr) << "4 s after the last window";
    EXPECT_TRUE(reporter->IsDelayedShowingPending());
    RunUntil(14.5f);
    reporter->ShowConnectionError(0, "dropped");
    RunUntil(15.0f);
    EXPECT_EQ(Window(), nullptr);
    RunUntil(15.1f);
    ASSERT_NE(Window(), nullptr) << "shown at 15.05 s";
    // This title belongs to codes above 0, so the delayed window comes from the request with 500
    // and not from the later one with 0, which was dropped.
    EXPECT_EQ(Window()->ConfirmCaptionTid, "Maintaince_CheckConnectionTitle");
    EXPECT_EQ(Events("ErrorPopUp").size(), 2u);
}

TEST_F(Reporter, AHideCancelsThePendingShowing) {
    RunUntil(10.0f);
    reporter->ShowConnectionError(0, "a");
    Window()->Close();
    RunUntil(14.0f);
    reporter->ShowConnectionError(0, "b");
    RunUntil(15.0f);
    // The showing requested at 14 s is due at 15.05 s, so the hide comes just before it; by 17 s
    // it would long have appeared.
    reporter->HideConnectionError();
    RunUntil(17.0f);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Events("ErrorPopUp").size(), 1u);
}

TEST_F(Reporter, TitleAndMessageFollowTheErrorAndTheUserId) {
    struct Case {
        int code;
        std::int64_t userId;
        std::string title;
        std::string message;
        bool parameter;
    };
    const Case cases[] = {
        {0, 0, "Advertise_CheckConnectionTitle", "Advertise_CheckConnectionMessage", false},
        {0, 12345, "Advertise_CheckConnectionTitle", "Loading_NoConnection_UserID", true},
        {401, 12345, "Maintaince_CheckConnectionTitle", "Maintaince_CheckConnectionMessageWithUser", true},
        {500, 0, "Maintaince_CheckConnectionTitle", "Maintaince_CheckConnectionMessageWithoutUser", false},
    };
    for (const Case& c : cases) {
        account->userId = c.userId;
        // Each case begins at least 5 s after the last showing. Exactly 5 s is enough, since only
        // a smaller gap is delayed.
        RunUntil(Platform::Time::realtimeSinceStartup() + 5.0f);
        reporter->ShowConnectionError(c.code, "x");
        const auto window = Window();
        ASSERT_NE(window, nullptr) << c.code;
        EXPECT_EQ(window->ConfirmCaptionTid, c.title);
        EXPECT_EQ(window->ConfirmMessageTid, c.message);
        const UI::MessageParams expected =
            c.parameter ? UI::MessageParams{{"UserId", std::to_string(c.userId)}} : UI::MessageParams{};
        // A window without parameters and one with an empty list count as equal here.
        EXPECT_EQ(window->ConfirmMessageParams.value_or(UI::MessageParams{}), expected) << c.code;
        reporter->HideConnectionError();
    }
}

TEST_F(Reporter, AWindowClosedOrDestroyedByAnyoneCountsAsClosed) {
    RunUntil(10.0f);
    reporter->ShowConnectionError(0, "a");
    Window()->Close();
    RunUntil(16.0f);
    reporter->ShowConnectionError(0, "b");
    ASSERT_NE(Window(), nullptr);
    // Takes the scene object away from under the window instead of closing it. The third showing
    // succeeds only if the reporter counts such a window as gone.
    Platform::EngineObject::DestroyImmediate(Window()->Informer()->sceneNode());
    RunUntil(22.0f);
    reporter->ShowConnectionError(0, "c");
    EXPECT_NE(Window(), nullptr);
    EXPECT_EQ(Events("ErrorPopUp").size(), 3u);
}

TEST_F(Reporter, TheMessageOpensTheHelpPageBehindTheGate) {
    RunUntil(10.0f);
    reporter->ShowConnectionError(0, "a");
    Window()->CommandMessageClick();
    ASSERT_NE(Gate(), nullptr);
    EXPECT_THAT(gates->calls, ElementsAre("start NetworkError"));
    const auto& gate = Gate()->Controller();
    // Finds the right answer among the offered variants and gives its index, as the gate expects a
    // position and not a value.
    for (std::size_t i = 0; i < gate->Variants().size(); ++i)
        if (gate->Variants()[i] == gate->Answer()) gate->CommandCheckAnswer(static_cast<int>(i));
    // 15 frames of 0.05 s give the gate 0.75 s to finish before the opened page is looked up.
    Platform::Engine::RunFrames(15, 0.05f);
    EXPECT_THAT(Platform::UrlOpener::Opened(), ElementsAre("https://maker.test/help"));
}

TEST_F(Reporter, DisposedItIgnoresEverything) {
    RunUntil(10.0f);
    reporter->ShowConnectionError(0, "a");
    // Held here because the reporter lets go of the window in Dispose.
    const auto window = Window();
    reporter->Dispose();
    EXPECT_TRUE(window->IsClosed());
    RunUntil(20.0f);
    // 10 s after the first window the pause is long over, so only the disposed state can stop this
    // request.
    reporter->ShowConnectionError(0, "b");
    EXPECT_EQ(Events("ErrorPopUp").size(), 1u);
}

TEST_F(Reporter, TheLoadingVariantReportsEveryWindowAsAFailedLoading) {
    auto watcher = std::make_shared<UI::LoadingStageWatcher>(30.0f);
    UI::NetworkTaskContext context;
    context.LoadingTroubleReporter = std::make_shared<UI::LoadingTroubleReporter>(watcher);
    RunUntil(10.0f);
    context.LoadingTroubleReporter->ShowConnectionError(0, "0:Step");
    // Read in the same frame as the showing, so it equals the seconds the reporter sent. The
    // expected events are built from it and not from fixed numbers.
    const std::string first = std::to_string(watcher->GetTotalSeconds());
    context.LoadingTroubleReporter->HideConnectionError();
    RunUntil(16.0f);
    context.LoadingTroubleReporter->ShowConnectionError(401, "Step:401");
    const std::string second = std::to_string(watcher->GetTotalSeconds());
    EXPECT_THAT(Events("LoadingError"), ElementsAre("event LoadingError {ElapsedSeconds=int:" + first + ", Error=text:0:Step}",
                                                    "event LoadingError {ElapsedSeconds=int:" + second + ", Error=text:Step:401}"));
    // Shows that the seconds are read anew for each window.
    EXPECT_NE(first, second);
}

class Watcher : public GateTest {};

// A start report that carries a name but no task, which is enough where only the name is checked.
Kestrel::Engine::Tasks::ProgressReport Step(std::string name) {
    return std::make_shared<Kestrel::Engine::Tasks::ProgressReportEventArgs>(nullptr, std::move(name));
}

TEST_F(Watcher, ASilentStepIsReportedOncePerSilence) {
    const float start = Platform::Time::realtimeSinceStartup();
    UI::LoadingStageWatcher watcher(30.0f);
    watcher.TaskStarted(Step("Loading"));
    watcher.TaskStarted(Step("Loading.Step"));
    RunUntil(start + 29.0f);
    // Restarts the 30 s of silence: at 30.5 s only 1.5 s have passed, and the freeze is due at 29
    // + 30 = 59 s.
    watcher.ReportAction();
    RunUntil(start + 30.5f);
    EXPECT_THAT(Events("FreezeDetected"), IsEmpty()) << "a sign of life at 29 s";
    RunUntil(start + 59.5f);
    EXPECT_EQ(Events("FreezeDetected").size(), 1u);
    // The step named is the one started last, not the "Loading" around it.
    EXPECT_THAT(Events("FreezeDetected")[0], ::testing::HasSubstr("Task=text:Loading.Step"));
    EXPECT_EQ(LogLines("Freeze detected in task Loading.Step"), 1);
    RunUntil(start + 120.0f);
    // A further minute of silence adds no second event; a silence is reported once.
    EXPECT_EQ(Events("FreezeDetected").size(), 1u);
}

TEST_F(Watcher, CountsWholeSecondsAlsoAfterDispose) {
    const float start = Platform::Time::realtimeSinceStartup();
    UI::LoadingStageWatcher watcher(30.0f);
    watcher.TaskStarted(Step("Loading.Step"));
    RunUntil(start + 12.9f);
    // 12.9 s count as 12: the fraction is cut off, not rounded.
    EXPECT_EQ(watcher.GetTotalSeconds(), 12);
    watcher.Dispose();
    watcher.ReportAction();
    EXPECT_EQ(watcher.GetTotalSeconds(), 12);
    RunUntil(start + 80.0f);
    // By 80 s the 30 s limit has passed more than twice, so it is Dispose that keeps the watcher
    // quiet.
    EXPECT_THAT(Events("FreezeDetected"), IsEmpty());
}

TEST_F(Watcher, DisposedItLetsGoOfTheLastStep) {
    // A step holds the reporter that holds the watcher: kept after Dispose, the three would leak.
    UI::LoadingStageWatcher watcher(30.0f);
    auto step = std::make_shared<Kestrel::Engine::Tasks::SimpleActionTask>("Step", [] {});
    const std::weak_ptr<Kestrel::Engine::Tasks::IProgressTask> held = step;
    // The step is moved into the report, so after this line the watcher holds the last reference
    // and the weak pointer tells whether it still does.
    watcher.TaskStarted(std::make_shared<Kestrel::Engine::Tasks::ProgressReportEventArgs>(std::move(step), "Loading.Step"));
    // Proves that the watcher kept the step until now; otherwise the expiry after Dispose would
    // say nothing.
    EXPECT_FALSE(held.expired());
    watcher.Dispose();
    EXPECT_TRUE(held.expired());
    auto late = std::make_shared<Kestrel::Engine::Tasks::SimpleActionTask>("Late", [] {});
    const std::weak_ptr<Kestrel::Engine::Tasks::IProgressTask> heldLate = late;
    watcher.TaskStarted(std::make_shared<Kestrel::Engine::Tasks::ProgressReportEventArgs>(std::move(late), "Loading.Late"));
    // A step started after Dispose must not be stored either, or it would be held again with
    // nothing left to release it.
    EXPECT_TRUE(heldLate.expired());
}

}  // namespace
}  // namespace Corvane::Testing
