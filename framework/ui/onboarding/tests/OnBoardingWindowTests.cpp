/*
 * Walks the onboarding window from Show to Dispose with pages whose answers the tests control, and
 * checks page order, button, counters, sounds and stage reports. The usual order is Start for the
 * service, MakeView for the template, Open for the window, then Show; after that HandleContinue, a
 * button click or plain frames move it on. Window and service are tied together: reaching the
 * second page stores the type, and leaving the last page sets the status to Pass. Time passes only
 * through the frames a test runs, mostly of 0.02 s, so 50 of them make one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/sound/SoundPlayer.h"
#include "framework/ui/onboarding/tests/OnBoardingWindowFixture.h"

namespace Corvane::Testing {
namespace {

using Strings = std::vector<std::string>;
using Mode = UI::OnboardingPageInformerBase::Mode;

class OnBoardingWindow : public OnBoardingWindowTest {
protected:
    // Brings the service to Show, with its pages taken from the option. Start alone leaves a first
    // install at Wait, which is enough for tests that look at the window only.
    void StartShown(const std::string& option) {
        SetOption(option);
        Start();
        service->UpdateStatusAfterUserLoad(false);
    }
};

TEST_F(OnBoardingWindow, PagesAreSelectedByTypeOrAllInViewOrder) {
    Start();
    MakeView({{"Welcome"}, {"Age"}, {"Email"}, {"Ending"}});
    struct Case {
        Strings pageIds;
        Strings selected;
    };
    // Without ids the view's order applies. With ids their order rules: Ending comes before Age,
    // the unknown Missing is skipped without leaving a gap, and a repeated Age is selected twice.
    for (const Case& c : std::vector<Case>{{{}, {"Welcome", "Age", "Email", "Ending"}},
                                            {{"Ending", "Missing", "Age"}, {"Ending", "Age"}},
                                            {{"Age", "Age"}, {"Age", "Age"}}}) {
        Open(Args(c.pageIds));
        window->Show();
        EXPECT_EQ(SelectedTypes(), c.selected);
        // The same template serves all three rows, as Dispose destroys only the window's copy.
        window->Dispose();
    }
}

TEST_F(OnBoardingWindow, WelcomeAgeEndingStoresTheTypeOnTheSecondPageAndPassesOnLeavingTheLast) {
    StartShown("B_{1;2;6}");
    MakeView({{"Welcome"}, {"Age"}, {"Email"}, {"Ending"}});
    // Option items 1, 2 and 6 give Welcome, Age and Ending, so Email stays in the view without
    // being selected.
    Open(Args(service->Pages()));
    // Init builds the view but leaves it switched off and without a current page; Show changes
    // both.
    EXPECT_FALSE(window->View()->activeSelf());
    EXPECT_EQ(window->CurrentPage(), nullptr);
    window->Show();
    auto& ending = dynamic_cast<TestPage&>(*window->SelectedPages()[2]);
    // May be set this late because the window reads the duration only when it reaches the last
    // page.
    ending.duration = 2.5f;
    EXPECT_TRUE(window->View()->activeSelf());
    EXPECT_EQ(Current().PType(), "Welcome");
    EXPECT_EQ(hideAdditional, 0);
    // Only the first page is reported as viewed: the count is still 1 at the end of the test,
    // whereas completion is reported for all three pages.
    EXPECT_EQ(Calls("event OnBoardingStageView"), Strings{"event OnBoardingStageView {Stage=text:Welcome}"});

    window->HandleContinue();
    EXPECT_EQ(Current().PType(), "Age");
    EXPECT_EQ(hideAdditional, 1);  // the first page was hidden
    // The type is stored on reaching the second page, so a user who leaves the app on the first
    // one gets the onboarding again.
    EXPECT_EQ(service->OnboardingType()->Value(), UI::OnBoardingType::OnBoardingShown);
    EXPECT_EQ(Calls("set OnBoardingType"), Strings{"set OnBoardingType=OnBoardingShown"});
    EXPECT_TRUE(lastShown.empty());

    window->HandleContinue();
    EXPECT_EQ(lastShown, std::vector<float>{2.5f});
    // Completed means that the last page is showing, not that the user has left it. The status is
    // therefore still Show, and the next continue sets Pass, clears the current page and turns
    // IsCompleted back to false.
    EXPECT_TRUE(window->IsCompleted());
    EXPECT_EQ(service->Status(), UI::OnBoardingStatus::Show);
    window->HandleContinue();
    EXPECT_EQ(lastHidden, 1);
    EXPECT_EQ(service->Status(), UI::OnBoardingStatus::Pass);
    EXPECT_EQ(window->CurrentPage(), nullptr);
    EXPECT_FALSE(window->IsCompleted());
    EXPECT_EQ(Calls("event OnBoardingStageView").size(), 1u);
    EXPECT_EQ(Calls("event OnBoardingStageCompleted").size(), 3u);
    EXPECT_EQ(window->CollectedData.count("SeenEnding"), 1u);
    // Fading out switches the pages off.
    Platform::Engine::RunFrames(30, 0.02f);
    // The 30 frames above make 0.6 s, so the fade has to end within that time.
    for (const auto& page : window->SelectedPages()) EXPECT_FALSE(page->sceneNode().activeSelf()) << page->PType();
}

TEST_F(OnBoardingWindow, AFirstPageOtherThanWelcomeHidesTheAdditionalCanvasAtShowAndWhenLeft) {
    Start();
    MakeView({{"Age"}, {"Ending"}});
    Open(Args());
    window->Show();
    EXPECT_EQ(hideAdditional, 1);
    window->HandleContinue();
    EXPECT_EQ(hideAdditional, 2);
}

TEST_F(OnBoardingWindow, ANothingPageThatCanContinueIsLeftOnTheNextFrame) {
    Start();
    MakeView({{"Wait", Mode::Nothing}, {"Ending"}});
    Open(Args());
    window->Show();
    auto& first = Current();
    // Must be set before a frame runs: the window asks a Nothing page on each frame and would
    // leave it at once. Such a page has no continue button, so this check is what moves the user
    // on.
    first.canContinue = false;
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(&Current(), &first);
    EXPECT_FALSE(Shown().ContinueButton->sceneNode().activeSelf());
    first.canContinue = true;
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Current().PType(), "Ending");
    EXPECT_TRUE(Shown().ContinueButton->sceneNode().activeSelf());
}

TEST_F(OnBoardingWindow, ContinueButtonFollowsThePagesChoiceAndEachChoicePlaysTheItemSound) {
    Start();
    auto& view = MakeView({{"Age"}, {"Ending"}});
    // Set on the template before Open, so that the shown copy is already locked when Show makes
    // its first check.
    dynamic_cast<TestPage&>(*view.OnBoardingPages[0]).canContinue = false;
    Open(Args());
    window->Show();
    // The check at Show plays no sound.
    auto& button = *Shown().ContinueButton;
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(Shown().ContinueButtonText->color(), Platform::Color::gray);
    EXPECT_TRUE(played.empty());
    Current().Choose(false);
    EXPECT_FALSE(button.interactable());
    Current().Choose(true);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(Shown().ContinueButtonText->color(), Platform::Color::white);
    // The choice that left the button locked counts too: the sound answers the choice, not the
    // change of the button.
    EXPECT_EQ(played, (Strings{"Item", "Item"}));

    // The button's click continues, with the continue sound.
    button.onClick.Invoke();
    EXPECT_EQ(Current().PType(), "Ending");
    EXPECT_EQ(played.back(), "Continue");
}

TEST_F(OnBoardingWindow, APageRefusingCompletionKeepsTheUserAfterTheContinueSound) {
    Start();
    MakeView({{"Email"}, {"Ending"}});
    Open(Args());
    window->Show();
    Current().canComplete = false;
    // The sound is played before the page is asked whether it can complete. A refusal therefore
    // still records Continue, but the page is not hidden and stays current.
    window->HandleContinue();
    EXPECT_EQ(Current().PType(), "Email");
    EXPECT_EQ(Current().hidden, 0);
    EXPECT_EQ(played, Strings{"Continue"});
    Current().canComplete = true;
    window->HandleContinue();
    EXPECT_EQ(Current().PType(), "Ending");
}

TEST_F(OnBoardingWindow, CountersShowTheCurrentPageOfTheTotal) {
    Start();
    MakeView({{"Welcome"}, {"Ending"}});
    Open(Args());
    window->Show();
    // Counting starts at 1, and only the current number is coloured.
    EXPECT_EQ(CounterText(Shown()), "<color=#ffffff>1</color>/2");
    window->HandleContinue();
    EXPECT_EQ(CounterText(Shown()), "<color=#ffffff>2</color>/2");
    window->Dispose();

    MakeView({{"Welcome"}, {"Age"}, {"Ending"}}, true);
    // Two of the template's three pages are selected, so the counter must show two points and not
    // three.
    Open(Args({"Welcome", "Ending"}));
    window->Show();
    auto& points = dynamic_cast<UI::OnBoardingPageCounterWithPoints&>(*Shown().PageCounter);
    ASSERT_EQ(points.PointCount(), 2u);
    const auto marked = [&points] {
        std::vector<bool> on;
        // The true argument includes switched-off items, so the list covers every point whatever
        // its state.
        for (auto* item : points.GetComponentsInChildren<UI::OnBoardingPageCounterWithPointsItemHierarchy>(true))
            on.push_back(item->Selected->activeSelf());
        return on;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{true, false}));
    window->HandleContinue();
    EXPECT_EQ(marked(), (std::vector<bool>{false, true}));
    // Moving on changes the marks in place; making them anew without removing the old ones would
    // give four.
    EXPECT_EQ(points.PointCount(), 2u);
}

TEST_F(OnBoardingWindow, ProgressPagesShowTheBarAndHideTheButton) {
    Start();
    MakeView({{"Welcome"}, {"Loading", Mode::Progress}});
    Open(Args());
    // Taken before Show to check that the bar is hidden until a Progress page comes.
    auto* bar = window->Hierarchy()->ProgressBarHierarchy.Get();
    EXPECT_FALSE(bar->sceneNode().activeSelf());
    window->Show();
    window->HandleContinue();
    EXPECT_EQ(pageShown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(bar->sceneNode().activeSelf());
    EXPECT_FALSE(Shown().ContinueButton->sceneNode().activeSelf());
    window->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(bar->Slider->FillAmount, 0.5f);
    const std::string text = bar->ProgressText->textOrEmpty();
    // Only the ending is compared, as 0.5 must be shown as 50% after whatever text precedes it.
    // With fewer than four characters substr would throw.
    EXPECT_EQ(text.substr(text.size() - 4), " 50%");
}

TEST_F(OnBoardingWindow, StageReportsWaitForAnalyticsAndTheLaterSecondsOfOneNameWin) {
    hub->sceneNode().SetActive(false);  // analytics does not start yet
    Start(false);
    MakeView({{"Welcome", Mode::Button, "Intro"}, {"Age", Mode::Button, "Intro"}, {"Ending"}});
    Open(Args());
    window->Show();
    // The shorter name matches both the view and the completed events, so nothing at all has been
    // sent.
    EXPECT_TRUE(Calls("event OnBoardingStage").empty());
    Platform::Engine::RunFrames(50, 0.02f);  // 1 s on the first page
    window->HandleContinue();
    Platform::Engine::RunFrames(150, 0.02f);  // 3 s on the second
    window->HandleContinue();
    EXPECT_TRUE(Calls("event OnBoardingStage").empty());

    hub->sceneNode().SetActive(true);
    Platform::Engine::RunFrame(0.02f);
    window->HandleContinue();
    // Both first pages report as Intro, the first after 50 frames or 1 s, the second after 150
    // frames or 3 s. The waiting entry is kept by name, so 3 replaces 1 and a single Intro is
    // sent. Ending lasted one frame of 0.02 s, which counts as 0 whole seconds.
    EXPECT_EQ(Calls("event OnBoardingStageCompleted"), (Strings{"event OnBoardingStageCompleted {Stage=text:Intro, SecondsToComplete=int:3}",
                                                                "event OnBoardingStageCompleted {Stage=text:Ending, SecondsToComplete=int:0}"}));
    // Disposing after the last page sends only what waits: here nothing.
    window->Dispose();
    EXPECT_EQ(Calls("event OnBoardingStageCompleted").size(), 2u);
}

TEST_F(OnBoardingWindow, DisposeAfterTheLastPageSendsTheWaitingEntriesOnly) {
    hub->sceneNode().SetActive(false);
    Start(false);
    MakeView({{"Welcome"}, {"Ending"}});
    Open(Args());
    window->Show();
    window->HandleContinue();
    window->HandleContinue();
    // With no page left, Dispose has no stage of its own to add; the two entries below were stored
    // by the continue calls while analytics was off.
    ASSERT_EQ(window->CurrentPage(), nullptr);
    hub->sceneNode().SetActive(true);
    Platform::Engine::RunFrame(0.02f);
    window->Dispose();
    EXPECT_EQ(Calls("event OnBoardingStageCompleted"), (Strings{"event OnBoardingStageCompleted {Stage=text:Welcome, SecondsToComplete=int:0}",
                                                                "event OnBoardingStageCompleted {Stage=text:Ending, SecondsToComplete=int:0}"}));
    // Leaving the last page raised this once, and Dispose must not raise it again.
    EXPECT_EQ(lastHidden, 1);
}

TEST_F(OnBoardingWindow, DisposeHidesTheCurrentPageAndDestroysTheView) {
    Start();
    MakeView({{"Welcome"}, {"Age"}});
    Open(Args());
    window->Show();
    TestPage& first = Current();
    window->Dispose();
    // Read before the next frame, after which the view and this page with it are gone.
    EXPECT_EQ(first.hidden, 1);
    EXPECT_EQ(Calls("event OnBoardingStageCompleted"), Strings{"event OnBoardingStageCompleted {Stage=text:Welcome, SecondsToComplete=int:0}"});
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(window->View(), nullptr);
    // The per-frame check is gone with it.
    window->Dispose();
    // Neither the second Dispose nor this frame may reach for the destroyed view.
    Platform::Engine::RunFrame(0.02f);
}

TEST_F(OnBoardingWindow, PortraitUsesItsOwnTemplateAndAMissingOneIsLogged) {
    Start();
    MakeView({{"Welcome"}});
    // The page type differs between the two templates, so the current page tells which one was
    // used.
    MakeView({{"Portrait"}}, false, PortraitViewPath);
    auto args = Args();
    args.UsePortrait = true;
    Open(args);
    window->Show();
    EXPECT_EQ(Current().PType(), "Portrait");
    window->Dispose();

    loader->assets.clear();
    Open(Args());
    window->Show();
    EXPECT_EQ(window->CurrentPage(), nullptr);
    // One line in all for Init and Show together, naming the path that gave nothing; the window
    // stays without a page.
    EXPECT_EQ(Lines("OnBoarding view template not loaded: " + std::string(ViewPath)), 1);
}

TEST_F(OnBoardingWindow, WelcomeSoundLowersTheMusicUntilItEnds) {
    Start();
    MakeView({{"Welcome"}});
    auto& sounds = Platform::DataAsset::Create<UI::SoundsSet>();
    sounds.SetSounds({{"hello", "g", "Assets/Sounds/hello.wav"}});
    config->OnBoardingSounds = &sounds;
    loader->assets["Assets/Sounds/hello.wav"] = &Platform::AudioClip::Create("hello", 1.0f);
    auto args = Args();
    args.NeedPlayWelcomeSound = true;
    // The set lists this sound as hello, so the name must be matched without its extension.
    args.WelcomeSoundName = "hello.wav";
    Open(args);
    window->Show();
    ASSERT_TRUE(window->WelcomeSound().IsPlaying());
    EXPECT_EQ(volumes, std::vector<float>{0.5f});
    Platform::Engine::RunFrames(70, 0.02f);
    // The clip lasts 1 s and 70 frames make 1.4 s, so the music is back at full volume. The exact
    // list shows one change at the start and one at the end.
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 1.0f}));
    window->Dispose();

    args.WelcomeSoundName = "missing.wav";
    // The earlier window's volumes are still recorded; without this the check that a missing sound
    // leaves the music alone would fail.
    volumes.clear();
    Open(args);
    window->Show();
    EXPECT_TRUE(volumes.empty());
    EXPECT_EQ(Lines("OnBoardSound not loaded"), 1);
}

}  // namespace
}  // namespace Corvane::Testing
