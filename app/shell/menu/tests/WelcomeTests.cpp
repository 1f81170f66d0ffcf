// The menu's greeting: which conversation plays on which start, and when nothing plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/account/VersionSettings.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/menu/tests/MenuSupport.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

// Flows made by Flow() report into one shared counter, so a test that starts several of them reads
// a running total unless it resets the counter in between.
class Greeting : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        StartWithData();
    }
    std::unique_ptr<WelcomeConversationController> Flow() {
        auto flow = std::make_unique<WelcomeConversationController>();
        flow->Completed.Add([this] { ++completed; });
        return flow;
    }
    // The first start done and the welcome of this run played.
    void PastTheWelcome() {
        // With the first-start flag set, the flow below takes the welcome branch and leaves
        // WelcomePlayed true. A later start in the same run then comes to the after-game
        // questions.
        Player().SetStartConversationPlayed(true);
        auto flow = Flow();
        flow->Start(avatar);
        ASSERT_TRUE(WelcomeConversationController::WelcomePlayed());
        // Drops whatever completion the welcome itself reported, so the test counts from zero.
        completed = 0;
    }
    // Takes a point on the engine's clock, not a duration: at 299 s, RunUntil(301) runs 2 s. The
    // point must lie ahead of the current time.
    void RunUntil(float engineSeconds) { app.RunSeconds(engineSeconds - Platform::Time::time()); }
    const DebugButtonGroup* MainGroup() const {
        return ServiceContainer::PermanentServices().GetService<DebugMenuController>().FindGroup("MainGroup");
    }
    bool SkipButtonListed() const {
        for (const auto& button : MainGroup()->Buttons)
            if (button->Title() == "Skip Welcome") return true;
        return false;
    }

    std::shared_ptr<RecordingAvatar> avatar = std::make_shared<RecordingAvatar>();
    int completed = 0;
};

TEST_F(Greeting, NoPassingFirstStartEntrySetsTheFlagSilentlyAndTheNextStartWelcomes) {
    // The entry condition is false, so the conversation does not run even though it would have
    // succeeded.
    Welcome().FirstStartConversations = {&Guarded(Completing("First", true), false)};
    Welcome().WelcomeConversations = {&Guarded(Waiting("Skipped"), false), &Guarded(Waiting("Hi"), true)};
    auto first = Flow();
    first->Start(avatar);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(first->Running(), nullptr);
    // The flag is set although nothing played; otherwise the next start would go through the same
    // first-start list again.
    EXPECT_TRUE(Player().StartConversationPlayed());
    EXPECT_EQ(app.Lines("Welcome. Check First.Entry = False"), 1);
    EXPECT_FALSE(SkipButtonListed()) << "removed on completion";

    auto second = Flow();
    second->Start(avatar);
    // An assertion, as the lines below dereference the running conversation.
    ASSERT_NE(second->Running(), nullptr);
    EXPECT_EQ(second->Running()->Description()->name(), "Hi") << "the first entry that passes";
    EXPECT_EQ(second->Running()->Tag(), "MainMenu");
    // Still the first flow's completion: "Hi" waits and has not ended.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(WelcomeConversationController::WelcomePlayed());
    EXPECT_EQ(avatar->Count("Talk off"), 1);
    EXPECT_TRUE(SkipButtonListed());
}

TEST_F(Greeting, AFirstStartThatFailsLeavesTheFlagForTheNextStart) {
    Welcome().FirstStartConversations = {&Guarded(Completing("First", false), true)};
    auto flow = Flow();
    flow->Start(avatar);
    // A conversation that really runs needs frames to reach its end, unlike a refused entry, which
    // completes within Start.
    app.RunFrames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Player().StartConversationPlayed());
    EXPECT_TRUE(WelcomeConversationController::WelcomePlayed());

    // WelcomePlayed is already true here, yet the first-start list is used again: the player's
    // stored flag decides that branch.
    Welcome().FirstStartConversations = {&Guarded(Completing("First again", true), true)};
    auto again = Flow();
    again->Start(avatar);
    app.RunFrames(3);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(Player().StartConversationPlayed());
}

TEST_F(Greeting, AfterGameQuestionsComeAtMostOncePerTimeOut) {
    Welcome().AfterGameConversations = {&Waiting("Question")};
    PastTheWelcome();
    struct Case {
        float at;
        bool plays;
    };
    // The steps lie on both sides of a 300 s gap. 299 is too early and 301 plays; 600 is only 299
    // s after that question, while 601.5 is 300.5 s after it and plays again.
    for (const Case& step : {Case{299.0f, false}, Case{301.0f, true}, Case{600.0f, false}, Case{601.5f, true}}) {
        RunUntil(step.at);
        auto flow = Flow();
        // The counter is shared by the flows of the loop, so it starts from zero at each step.
        completed = 0;
        flow->Start(avatar);
        EXPECT_EQ(flow->Running() != nullptr, step.plays) << "at " << step.at;
        // A question that plays is still waiting, so nothing has completed; a refused start
        // completes at once.
        EXPECT_EQ(completed, step.plays ? 0 : 1) << "at " << step.at;
        if (step.plays) {
            // The tolerance covers RunUntil, which advances in whole frames and so may miss the
            // exact second.
            EXPECT_NEAR(WelcomeConversationController::LastQuestionTime(), step.at, 0.05f);
        }
    }
}

TEST_F(Greeting, AnEmptyAfterGameListCompletesAtOnceWithAWarning) {
    PastTheWelcome();
    // Late enough for a question to be due, which leaves the empty list as the only reason that
    // none plays.
    RunUntil(301.0f);
    auto flow = Flow();
    flow->Start(avatar);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(flow->Running(), nullptr);
    EXPECT_EQ(app.Lines("Welcome. No after-game conversations"), 1);
    // The time of the last question is not touched, so an empty list does not begin a new wait.
    EXPECT_EQ(WelcomeConversationController::LastQuestionTime(), 0.0f) << "no question began";
}

TEST_F(Greeting, ARestingPlayerGetsNothingAndNoDebugButton) {
    Welcome().FirstStartConversations = {&Guarded(Waiting("First"), true)};
    auto& account = ServiceContainer::PermanentServices().GetService<ParloramaAccount>();
    auto settings = std::make_shared<Brindlewick::Core::VersionSettings>(*account.VersionSettings()->Value());
    settings->RecognitionSettings->RecognitionPeriodSettings = RecognitionPeriodSettings{0, 600};
    account.VersionSettings()->SetValue(settings);
    // Under these settings one counted recognition is enough to make the player rest; the
    // assertion confirms it before the greeting is tried.
    Player().IncreaseRecognitionCounter();
    ASSERT_TRUE(Player().IsResting());
    auto flow = Flow();
    flow->Start(avatar);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(flow->Running(), nullptr);
    EXPECT_FALSE(SkipButtonListed());
    // The flag stays unset, so the first-start conversation is still due once the player has
    // rested.
    EXPECT_FALSE(Player().StartConversationPlayed());
}

// The speech address names a file that is not there: recognition is unavailable.
class GreetingOffline : public Greeting {
protected:
    void SetUp() override {
        // Must come before the base set-up, which starts the app with this address.
        speechProbe = "absent.txt";
        Greeting::SetUp();
    }
};

TEST_F(GreetingOffline, UnavailableRecognitionGetsNothingAndNoDebugButtonUntilItComesBack) {
    Welcome().FirstStartConversations = {&Guarded(Waiting("First"), true)};
    auto& availability = ServiceContainer::DataServices().GetService<RecognitionAvailabilityService>();
    // Gives the probe time to fail. The two assertions below make sure that missing recognition,
    // and not a resting player, is what stops the greeting.
    app.RunSeconds(1.0f);
    ASSERT_FALSE(availability.Available()) << "the probe fails";
    ASSERT_FALSE(Player().IsResting());
    auto flow = Flow();
    flow->Start(avatar);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(flow->Running(), nullptr);
    EXPECT_FALSE(SkipButtonListed());
    EXPECT_FALSE(Player().StartConversationPlayed()) << "skipped, not played";
    EXPECT_FALSE(WelcomeConversationController::WelcomePlayed());
    // This is the beginning of the line logged for a checked entry, such as "Welcome. Check
    // First.Entry = False".
    EXPECT_EQ(app.Lines("Welcome. Check"), 0) << "no entry is even tried";

    // A recognizer's outcome makes speech available again: the next start greets.
    ServiceContainer::PermanentServices().GetService<IRecognitionManager>().Error().Invoke(RecognitionErrorPtr{});
    // An error report with a null error is outcome enough.
    ASSERT_TRUE(availability.Available());
    auto next = Flow();
    next->Start(avatar);
    ASSERT_NE(next->Running(), nullptr);
    EXPECT_EQ(next->Running()->Description()->name(), "First");
    // The one completion is that of the skipped start; the new conversation is still waiting.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(SkipButtonListed());
}

TEST_F(Greeting, WithoutAnAvatarItWaitsAndTheSkipButtonEndsARunningConversation) {
    Welcome().FirstStartConversations = {&Guarded(Waiting("First"), true)};
    auto flow = Flow();
    // Without an avatar the start is only remembered. StartIfNeeded carries it out once there is
    // one.
    flow->Start(nullptr);
    EXPECT_TRUE(flow->StartNeeded());
    EXPECT_EQ(flow->Running(), nullptr);
    flow->StartIfNeeded(avatar);
    ASSERT_NE(flow->Running(), nullptr);
    // A shared pointer of the test's own, so the conversation can still be asked whether it
    // finished after the flow has let go of it.
    const std::shared_ptr<ConversationController> running = flow->Running();

    // The button is taken out of the loop before it is clicked, because the click removes it from
    // the very list the loop walks.
    DebugButtonPtr skip;
    for (const auto& button : MainGroup()->Buttons)
        if (button->Title() == "Skip Welcome") skip = button;
    ASSERT_NE(skip, nullptr);
    skip->HandleButtonClick();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(running->Finished());
    EXPECT_FALSE(SkipButtonListed());
    EXPECT_FALSE(Player().StartConversationPlayed()) << "skipped, not succeeded";
}

}  // namespace
}  // namespace Parlorama::Testing
