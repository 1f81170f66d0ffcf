/*
 * Runs small conversations built from flow steps and checks which messages they send, how they end
 * and what they log. A test links its steps, plays the first one and reads the messages gathered
 * by a listener, with Run moving time forward where a step waits. Steps that do not wait finish
 * inside Start, so their results can be checked straight after Play. The fixture keeps the current
 * runner, and a test that plays again disposes the old run and clears the messages first.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/steps/SaySteps.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Parlorama {
namespace {

using Testing::ConversationTest;

class FlowStepTest : public ConversationTest {
protected:
    // Without a successor the message leads into a long pause, so the conversation stays open
    // after sending it instead of ending.
    ConversationSendMessageStep& Then(const std::string& message, ConversationStepBase* next = nullptr) {
        auto& step = Step<ConversationSendMessageStep>(message);
        step.SetMessage(message);
        if (next != nullptr) step.SetNextStepForContent(next);
        else step.SetNextStepForContent(&Hold());
        return step;
    }
    // Keeps the conversation waiting.
    ConversationPauseStep& Hold() {
        auto& hold = Step<ConversationPauseStep>("Hold");
        // Far longer than the time these tests run, which is two seconds at most in one call.
        hold.DelaySec = 1000;
        return hold;
    }
    // The listeners are added before Start because the first steps may send messages or even
    // complete the conversation during that call.
    std::shared_ptr<ConversationController> Play(ConversationStepBase& first, std::shared_ptr<IConversationTargetAvatar> who) {
        runner = std::make_shared<ConversationController>(Conversation("Flow", {&first}), std::move(who), "Test", false, Services());
        runner->Completed.Add([this](const ConversationCompleteResult& result) { results.push_back(result); });
        runner->MessageSent.Add([this](const std::string& message) { messages.push_back(message); });
        runner->Start();
        return runner;
    }
    std::shared_ptr<ConversationController> Play(ConversationStepBase& first) { return Play(first, avatar); }
    void TearDown() override {
        if (runner) runner->Dispose();
        // The time scale is global, so a test that set it to zero would otherwise freeze the tests
        // after it.
        Platform::Time::SetTimeScale(1.0f);
    }

    std::shared_ptr<ConversationController> runner;
    std::vector<std::string> messages;
};

TEST_F(FlowStepTest, TheTimeOfDayRouterFollowsTheDevicesLocalHour) {
    // One conversation for each part of the day, each sending its own name, so the message tells
    // which one was routed to.
    auto& router = Step<ConversationTimeOfDayRouterStep>("Router");
    router.Set(&Conversation("Morning", {&Then("morning")}), &Conversation("Day", {&Then("day")}),
               &Conversation("Evening", {&Then("evening")}));
    Platform::LocaleInfo locale;
    // An offset other than zero shows that the router uses the local hour: 18:00 local is 15:00
    // UTC, which would be day if UTC were used.
    locale.utcOffset = std::chrono::hours(3);
    Platform::DeviceLocale::Set(locale);
    struct Case {
        int hour, minute;
        const char* expected;
    };
    // The values sit on both sides of the borders: evening lasts until 5:59 and morning starts at
    // 6:00, day still holds at 17:59 and evening starts at 18:00.
    for (const Case& c : {Case{5, 59, "evening"}, Case{6, 0, "morning"}, Case{17, 59, "day"}, Case{18, 0, "evening"}}) {
        const auto midnightUtc = std::chrono::floor<std::chrono::days>(Platform::Clock::UtcNow());
        // The offset is taken off to get UTC, so 5:59 local becomes 2:59 UTC. The earliest case
        // still falls on the same UTC day.
        app.Clock().SetUtcNow(midnightUtc + std::chrono::hours(c.hour - 3) + std::chrono::minutes(c.minute));
        messages.clear();
        Play(router);
        EXPECT_EQ(messages, std::vector<std::string>{c.expected}) << c.hour << ":" << c.minute;
        runner->Dispose();
    }
    Platform::DeviceLocale::Reset();
}

TEST_F(FlowStepTest, PausesRunOnUnscaledTimeAndAnAnimationWithoutAvatarStillWaits) {
    // Scaled time stands still from here on, so a wait that used it would not end.
    Platform::Time::SetTimeScale(0.0f);
    auto& pause = Step<ConversationPauseStep>("Pause");
    pause.DelaySec = 1.0f;
    pause.NextStep = &Then("paused");
    Play(pause);
    // 0.9 seconds is short of the one-second delay, and the next 0.2 bring the total to 1.1.
    Run(0.9f);
    EXPECT_TRUE(messages.empty());
    Run(0.2f);
    EXPECT_EQ(messages, std::vector<std::string>{"paused"});
    runner->Dispose();

    messages.clear();
    auto& animation = Step<ConversationPlayAvatarAnimationStep>("Animation");
    animation.SetAction(AvatarAction::Custom, "Wave");
    animation.DelaySec = 0.5f;
    animation.NextStep = &Then("animated");
    // With no avatar there is nothing to animate, yet the 0.5-second delay holds: no message at
    // 0.4 seconds, the message at 0.6.
    Play(animation, nullptr);
    Run(0.4f);
    EXPECT_TRUE(messages.empty());
    Run(0.2f);
    EXPECT_EQ(messages, std::vector<std::string>{"animated"});
    runner->Dispose();

    // The same step with the fixture's avatar makes its animation call by the time Play returns.
    Play(animation);
    EXPECT_EQ(avatar->calls, std::vector<std::string>{"Play Wave 0.25"});
}

TEST_F(FlowStepTest, APlayedLinearStepContinuesAtEachPlaysOwnSuccessor) {
    // One step is played twice in a single run. The path is Linear, "one", Linear again, "two",
    // and the step's own successor "own" must not appear.
    auto& linear = Step<ConversationSaySequenceAdvancedStep>("Linear");
    linear.SetPhrases({{false, "Phrase_Again"}});
    linear.SetNextStepForContent(&Then("own"));
    auto& second = Step<ConversationPlayLinearStep>("Second");
    second.Set(&linear, &Then("two"));
    auto& first = Step<ConversationPlayLinearStep>("First");
    // The successor given here replaces the linear step's own one for this play, and its message
    // then leads to the second play.
    first.Set(&linear, &Then("one", &second));
    Play(first);
    Run(2.0f);
    EXPECT_EQ(messages, (std::vector<std::string>{"one", "two"}));
    runner->Dispose();

    // The redirection lives in its run only: another run takes the step's own successor.
    messages.clear();
    Play(linear);
    Run(2.0f);
    EXPECT_EQ(messages, std::vector<std::string>{"own"});
}

TEST_F(FlowStepTest, RoutesTakeTheMatchingRuleTheDefaultOrEndTheConversation) {
    auto& byAnswer = Step<ConversationRoutingByAnswerStep>("ByAnswer");
    byAnswer.Set({{"Word_Cat", &Then("cat")}, {"Word_Dog", &Then("dog")}}, &Then("default"));
    Play(byAnswer);
    EXPECT_EQ(messages, std::vector<std::string>{"default"});
    runner->Dispose();
    messages.clear();
    // Built by hand instead of with Play, because the last answer has to be set before Start for
    // the router to see it.
    runner = Runner(Conversation("Flow", {&byAnswer}));
    runner->MessageSent.Add([this](const std::string& message) { messages.push_back(message); });
    runner->SetLastAnsweredTid("Word_Dog");
    runner->Start();
    EXPECT_EQ(messages, std::vector<std::string>{"dog"});
    runner->Dispose();

    auto& byRandom = Step<ConversationRoutingByRandomStep>("ByRandom");
    byRandom.Set("", {&Then("first"), &Then("second")});
    messages.clear();
    {
        // The scripted draw is a zero-based index, so 1 picks the second of the two entries.
        const auto script = Platform::Random::Script({1});
        Play(byRandom);
    }
    EXPECT_EQ(messages, std::vector<std::string>{"second"});
    runner->Dispose();
    {
        // Index 2 is past the end of two entries. No step is found, so the conversation ends as
        // unsuccessful and logs a line.
        const auto script = Platform::Random::Script({2});
        Play(byRandom);
    }
    ASSERT_FALSE(results.empty());
    EXPECT_FALSE(results.back().IsSuccess);
    EXPECT_EQ(Lines("[Conversation] Flow No step to begin after ByRandom"), 1);
}

TEST_F(FlowStepTest, SmallStepsActAndGoOn) {
    // Built from the last step to the first, since a step needs its successor. The run goes
    // Blueprint, BadSwitch, Schedule, Count, Ignore, Complete.
    auto& complete = Step<ConversationCompeteStep>("Complete");
    complete.SetSuccessful(true);
    auto& ignore = Step<SetIgnorePromptsStep>("Ignore");
    ignore.SetNextStepForContent(&complete);
    auto& count = Step<IncrementGameCounterStep>("Count");
    count.Set("Bathroom", "Visits", &ignore);
    auto& schedule = Step<ConversationScheduleNextConversationStep>("Schedule");
    ConversationDescription& next = Conversation("Next", {});
    schedule.SetNextConversation(&next);
    schedule.SetNextStepForContent(&count);
    auto& badSwitch = Step<ConversationSwitchAvatarStep>("BadSwitch");
    // An invalid index is logged and skipped: the avatar index stays 0 and the run goes on.
    badSwitch.SetIndex(-1);
    badSwitch.SetNextStepForContent(&schedule);
    auto& missing = Step<ConversationInstantiateBlueprintStep>("Blueprint");
    // An empty reference creates no object. The step logs that and continues, so the later steps
    // still run.
    missing.Set(Kestrel::Engine::SceneNodeReference(), {}, {1, 1, 1}, &badSwitch);
    Play(missing);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].IsSuccess);
    // The conversation scheduled early in the run is carried into the final result.
    EXPECT_EQ(results[0].NextScheduledConversation.Get(), &next);
    EXPECT_EQ(counters->GetCounterValue("Bathroom", "Visits"), 1);
    EXPECT_TRUE(runner->IgnorePrompts());
    EXPECT_EQ(runner->CurrentAvatarIndex(), 0);
    EXPECT_EQ(Lines("Wrong avatar index -1 in BadSwitch"), 1);
    EXPECT_EQ(Lines("No blueprint at"), 1);
    EXPECT_EQ(runner->CustomSceneNode(), nullptr);
}

// The destroy step takes the object made last; the runner destroys every other one it still has.
TEST_F(FlowStepTest, EveryObjectMadeForTheConversationGoesWithIt) {
    auto& destroy = Step<ConversationDestroyBlueprintStep>("Destroy");
    // The pause keeps the run open, so that the first object can be seen to survive until the
    // runner is disposed.
    destroy.SetNextStepForContent(&Hold());
    runner = Runner(Conversation("Objects", {&destroy}));
    Platform::Ref<Platform::SceneNode> first(&Platform::SceneNode::Create("First"));
    Platform::Ref<Platform::SceneNode> second(&Platform::SceneNode::Create("Second"));
    runner->SetCustomSceneNode(first.Get());
    // Setting a second object does not drop the first: the runner goes on tracking both, with this
    // one as the latest.
    runner->SetCustomSceneNode(second.Get());
    runner->Start();
    // The references read as false once their object is destroyed. The check follows a short run,
    // so destruction need not be immediate.
    Run(0.05f);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    runner->Dispose();
    Run(0.05f);
    EXPECT_FALSE(first);
}

}  // namespace
}  // namespace Parlorama

namespace Parlorama {
namespace {

// One step asset in two running conversations: stopping one run leaves the other's wait alone.
TEST_F(FlowStepTest, TwoRunnersSharingAStepDoNotDisturbEachOther) {
    // The wait must belong to the run and not to the asset, or disposing the first runner would
    // cancel or shorten the second one's pause.
    auto& pause = Step<ConversationPauseStep>("Shared");
    pause.DelaySec = 1.0f;
    pause.NextStep = &Then("done");
    ConversationDescription& description = Conversation("Shared", {&pause});
    auto first = Runner(description);
    auto second = Runner(description);
    std::vector<std::string> sent;
    // Listens to the second run alone, so a message from the first could not be mistaken for it.
    second->MessageSent.Add([&sent](const std::string& message) { sent.push_back(message); });
    first->Start();
    Run(0.5f);
    second->Start();
    first->Dispose();
    // The clock is now at 1.1 seconds, past the end of the first run's pause, but the second run
    // has waited just 0.6. Another 0.5 completes its second.
    Run(0.6f);
    EXPECT_TRUE(sent.empty()) << "the second run waits its own second";
    Run(0.5f);
    EXPECT_EQ(sent, std::vector<std::string>{"done"});
    second->Dispose();
}

}  // namespace
}  // namespace Parlorama
