// The loading view's bar and closing progress, the localization service and the news provider,
// on the started test app.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/loading/ParloramaNewsProvider.h"
#include "app/shell/startup/AppContext.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/onboarding/ILocalizationService.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Service::ServiceContainer;
using ::testing::ElementsAre;

// Makes a node with a rect transform. A null parent leaves it a root, as for the view itself.
Platform::RectTransform& Rect(const std::string& name, Platform::Transform* parent) {
    Platform::RectTransform& rect = Platform::SceneNode::Create(name).AddComponent<Platform::RectTransform>();
    if (parent != nullptr) rect.SetParent(parent, false);
    rect.SetSizeDelta({400, 40});
    return rect;
}

class LoadingView : public ::testing::Test {
protected:
    // The hierarchy is built by hand. Set comes before Init because Init already writes progress 0
    // to the bar, and the duration of -1 starts no closing progress, so each test begins with an
    // idle view at zero.
    void SetUp() override {
        app.Start();
        Platform::RectTransform& root = Rect("LoadingView", nullptr);
        view = &root.sceneNode().AddComponent<LoadingViewInformer>();
        Platform::RectTransform& bar = Rect("Bar", &root);
        Platform::RawImage& image = bar.sceneNode().AddComponent<Platform::RawImage>();
        auto& progress = bar.sceneNode().AddComponent<Kestrel::Components::ProgressBarWithAnimatedTexture>();
        progress.Set({0, 0}, &image, &Rect("Mask", &bar));
        Platform::RichTextLabel& text = Rect("Text", &root).sceneNode().AddComponent<Platform::RichTextLabel>();
        view->Set(&progress, &text, &Rect("OnBoarding", &root));
        view->Init(-1);
        view->AutoprogressCompleted = [this] { completedAt = frame; };
    }

    float Fill() const { return view->ProgressBar()->FillAmount; }
    // The counter moves on after each frame has run, so a callback inside the first frame still
    // sees 0.
    void Frames(int count) {
        for (int i = 0; i < count; ++i, ++frame) app.RunFrames(1);
    }

    TestApp app;
    LoadingViewInformer* view = nullptr;
    int frame = 0;
    // -1 means that the closing progress has not completed; otherwise the index of the frame in
    // which it did.
    int completedAt = -1;
};

TEST_F(LoadingView, TheTextIsTheWholePercentAfterABlank) {
    // 0.854 is 85.4 percent and shows as 85. Cutting off and rounding to nearest agree on this
    // value, so the case does not tell them apart.
    const std::pair<float, const char*> cases[] = {{0.5f, " 50%"}, {0.0f, " 0%"}, {1.0f, " 100%"}, {0.854f, " 85%"}};
    for (const auto& [progress, text] : cases) {
        view->SetProgress(progress);
        EXPECT_FLOAT_EQ(Fill(), progress);
        EXPECT_EQ(view->ProgressText()->text(), std::optional<std::string>(text));
    }
}

// Samples the bar once per frame and records just the frames in which it changed, which turns the
// routine's steps into a list of times and fills to check.
TEST_F(LoadingView, TheClosingProgressStepsEveryTenthOfASecondToFullThenCompletes) {
    view->SetProgress(0.85f);
    const float start = Platform::Time::time();
    view->StartAutoProgress(2.0f);
    std::vector<std::pair<float, float>> ticks;  // (seconds since start, fill)
    int fullAt = -1;
    // The limit of 200 frames ends the loop if completion never comes; the check of completedAt
    // further down then fails instead of the test hanging.
    while (frame < 200 && completedAt < 0) {
        const float before = Fill();
        Frames(1);
        if (Fill() != before) ticks.emplace_back(Platform::Time::time() - start, Fill());
        // Read after the counter has advanced, unlike completedAt, which is stored during the
        // frame. Completion within the frame that fills the bar therefore gives a difference of -1
        // below.
        if (fullAt < 0 && Fill() == 1.0f) fullAt = frame;
    }
    // Two seconds in steps of a tenth make about 20 ticks; 18 leaves room for ticks that come late
    // because they wait for a frame. It also guarantees the second-to-last element read below.
    ASSERT_GE(ticks.size(), 18u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // A step can land only on a frame, so the gap is allowed to stray from 0.1 s, between 0.09
        // and 0.12.
        EXPECT_GE(ticks[i].first - ticks[i - 1].first, 0.09f);
        EXPECT_LE(ticks[i].first - ticks[i - 1].first, 0.12f);
        EXPECT_GT(ticks[i].second, ticks[i - 1].second);
    }
    EXPECT_FLOAT_EQ(ticks.back().second, 1.0f);
    EXPECT_GE(ticks.back().first, 2.0f);
    EXPECT_LT(ticks[ticks.size() - 2].first, 2.0f) << "the first tick at or after 2 s fills the bar";
    ASSERT_GE(completedAt, 0);
    EXPECT_LE(completedAt - fullAt, 1) << "completion follows at the end of that frame";
}

// Even with no time to run, completion is not raised inside StartAutoProgress but in the next
// frame, so a caller may still set things up after the call. The bar stays at 0.4, since no step
// is made.
TEST_F(LoadingView, AClosingProgressOfNoTimeCompletesAtTheFirstFrameEndLeavingTheBar) {
    view->SetProgress(0.4f);
    view->StartAutoProgress(0.0f);
    EXPECT_EQ(completedAt, -1);
    Frames(1);
    EXPECT_EQ(completedAt, 0);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
}

// The first call comes before initialization is marked complete: it just notes when the page's
// time ends. The second comes after it and starts the run.
TEST_F(LoadingView, TheLastOnboardingPageRunsTheClosingProgressOnlyOnceTheQueueIsDone) {
    view->SetProgress(0.3f);
    view->HandleLastPageShown(3.0f);
    EXPECT_NEAR(view->WaitOnBoardingTime, Platform::Time::time() + 3.0f, 1e-4f);
    // The 80 frames further down outlast a run of one second, so 240 outlast these three seconds:
    // the bar stays put because no run started, not because the wait was short.
    Frames(240);
    EXPECT_FLOAT_EQ(Fill(), 0.3f) << "before the queue completed the bar is the state's";
    EXPECT_EQ(completedAt, -1);
    EXPECT_EQ(app.Lines("AutoProgressStarted"), 0);

    view->SetInitializationCompleted();
    view->HandleLastPageShown(1.0f);
    // The run does not go on from 0.3: the bar jumps at once to ProgressBeforeClosing, and the
    // remaining 15 percent are spread over the given time.
    EXPECT_FLOAT_EQ(Fill(), 0.85f);
    EXPECT_EQ(app.Lines("AutoProgressStarted"), 1);
    Frames(50);
    EXPECT_LT(Fill(), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_GE(completedAt, 0);
}

// Flags and languages are set before Start, so the services come up with them.
TEST(LocalizationService, FlagsWithoutEmptyAndAChoiceThatIsStoredEvenWhenUnknown) {
    TestApp app;
    app.SetFlags({"English", "Empty", "Russian"});
    app.SetLanguages({"English", "Russian"});
    app.Start();
    auto& service = ServiceContainer::PermanentServices().GetService<Corvane::UI::ILocalizationService>();
    EXPECT_THAT(service.SupportedLanguages(), ElementsAre("English", "Russian"));
    EXPECT_EQ(service.CurrentLanguage(), "English");
    EXPECT_EQ(service.GetIconByLanguage("Klingon"), nullptr);

    service.SetCurrentLanguage("Russian");
    EXPECT_EQ(service.CurrentLanguage(), "Russian");
    service.SetCurrentLanguage("Klingon");
    // The account and the localizer part ways here: the unknown name is stored, yet the current
    // language remains the last one the localizer knew.
    EXPECT_EQ(AppContext::Account().GameLanguage()->Value(), std::optional<std::string>("Klingon"));
    EXPECT_EQ(service.CurrentLanguage(), "Russian") << "the localizer keeps a language it knows";
}

TEST(NewsProvider, TheResetButtonMarksEveryItemUnreadAndLeavesWithTheProvider) {
    TestApp app;
    app.Start();
    auto news = std::make_shared<ParloramaNewsProvider>();
    ServiceContainer::DataServices().Add<ParloramaNewsProvider>(news);
    ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
    auto& menu = AppContext::GetService<DebugMenuController>();
    // Looks the button up afresh on every call, so the last check sees the menu as it is after the
    // removal rather than a pointer kept from before.
    auto button = [&menu]() -> DebugButtonPtr {
        for (const DebugButtonPtr& candidate : menu.FindGroup("Reset")->Buttons)
            if (candidate->Title() == "R:ReadNews") return candidate;
        return nullptr;
    };
    news->MarkRead("a");
    news->MarkRead("b");
    ASSERT_FALSE(news->IsNotRead("a"));
    ASSERT_NE(button(), nullptr);
    button()->HandleButtonClick();
    EXPECT_TRUE(news->IsNotRead("a"));
    EXPECT_TRUE(news->IsNotRead("b"));

    // The menu is used again after this, so it has to outlive the data layer that owned the
    // provider.
    ServiceContainer::Dispose(std::string(ServiceContainer::DataLayerId));
    EXPECT_EQ(button(), nullptr);
}

}  // namespace
}  // namespace Parlorama::Testing
