/*
 * Arms triggers in small conversations, fires them by shake, swipe or name, and checks what the
 * runner does next. Play collects the sent messages in a shared list that the expectations
 * compare. Shake triggers need the services that MainMenu registers, and those must be there
 * before the trigger step runs. No frames are run: the effects are expected by the time Start,
 * Trigger or the shake or swipe call returns.
 */
#include <gtest/gtest.h>

#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/steps/ListeningSteps.h"
#include "app/conversation/steps/TriggerSteps.h"
#include "app/shell/menu/ShakeController.h"
#include "framework/services/engine/EngineEventProxy.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;
using Testing::ConversationTest;

class TriggerStepTest : public ConversationTest {
protected:
    void MainMenu() {
        ServiceContainer::Add<Corvane::Services::EngineEventProxy>(WaitShakeTrigger::MainMenuLayerId,
                                                                   std::make_shared<Corvane::Services::EngineEventProxy>());
        shake = std::make_shared<ShakeController>(ShakeController::DefaultTimeOut, ShakeController::DefaultMagnitudeThreshold);
        ServiceContainer::Add<ShakeController>(WaitShakeTrigger::MainMenuLayerId, shake);
        ServiceContainer::InitializeLayer(WaitShakeTrigger::MainMenuLayerId);
    }
    // Sends the message and then pauses for 1,000 seconds, so the conversation does not run to its
    // end and its triggers can still fire. The message also names the step, with Hold added for
    // the pause.
    ConversationStepBase& Then(const std::string& message) {
        auto& hold = Step<ConversationPauseStep>(message + "Hold");
        hold.DelaySec = 1000;
        auto& step = Step<ConversationSendMessageStep>(message);
        step.SetMessage(message);
        step.SetNextStepForContent(&hold);
        return step;
    }
    // A trigger step, then the answers and a listening turn.
    template <class T>
    T& ThenListen(ConversationStepBase& onTrigger) {
        // The steps are made from last to first because each needs the address of the one it leads
        // to; they run as trigger, answers, listen.
        auto& listen = Step<ConversationListeningStep>("Listen");
        listen.AnsweredStep = &Then("answered");
        auto& answers = Step<ConversationInitAnswersStep>("Answers");
        answers.Set({"Word_Cat"}, false, false, {}, &listen);
        auto& trigger = Step<T>("AddTrigger");
        trigger.OnTriggerStep = &onTrigger;
        trigger.NextStep = &answers;
        return trigger;
    }
    void Play(ConversationStepBase& first) {
        runner = Runner(Conversation("Triggers", {&first}));
        // Subscribed before Start, since Start itself already sends messages: the "waiting" line
        // in the tests below arrives during that call.
        runner->MessageSent.Add([this](const std::string& message) { messages.push_back(message); });
        runner->Start();
    }
    void TearDown() override {
        // The runner is null here when a test dropped it, and already disposed when a test did
        // that itself, so Dispose must bear a second call.
        if (runner) runner->Dispose();
        ServiceContainer::Dispose(WaitShakeTrigger::MainMenuLayerId);
    }

    std::shared_ptr<ShakeController> shake;
    std::shared_ptr<ConversationController> runner;
    std::vector<std::string> messages;
};

TEST_F(TriggerStepTest, AShakeWhileListeningStopsTheRecordingAndBeginsTheTriggersStepOnce) {
    MainMenu();
    Play(ThenListen<ConversationAddWaitShakeTriggerStep>(Then("shaken")));
    ASSERT_EQ(recognizer->requests.size(), 1u);
    EXPECT_EQ(runner->TriggerCount(), 1u);
    // The trigger is used up by firing: the count falls from 1 to 0, and the second shake below
    // adds no message and no animation.
    shake->InvokeShake();
    EXPECT_EQ(recognizer->stops, 1);
    EXPECT_EQ(avatar->Count("Shake"), 1);
    EXPECT_EQ(messages, std::vector<std::string>{"shaken"});
    EXPECT_EQ(runner->TriggerCount(), 0u);
    shake->InvokeShake();
    EXPECT_EQ(messages, std::vector<std::string>{"shaken"});
    EXPECT_EQ(avatar->Count("Shake"), 1);
}

TEST_F(TriggerStepTest, NamedTriggersOfOneNameFireTheFirstEveryTime) {
    // Play starts at First, so its trigger is added before the one of Second. Both carry one name
    // and the older one answers each time; the count stays at 2 because a named trigger is not
    // removed by firing.
    auto& second = Step<ConversationAddNamedTriggerStep>("Second");
    second.TriggerName = "CorrectSelected";
    second.OnTriggerStep = &Then("second");
    second.NextStep = &Then("waiting");
    auto& first = Step<ConversationAddNamedTriggerStep>("First");
    first.TriggerName = "CorrectSelected";
    first.OnTriggerStep = &Then("first");
    first.NextStep = &second;
    Play(first);
    runner->Trigger("CorrectSelected");
    runner->Trigger("Other");
    runner->Trigger("CorrectSelected");
    EXPECT_EQ(messages, (std::vector<std::string>{"waiting", "first", "first"}));
    EXPECT_EQ(runner->TriggerCount(), 2u);
}

TEST_F(TriggerStepTest, DisposalLeavesNoHandlerBehind) {
    MainMenu();
    auto& swipe = Step<ConversationAddWaitSwipeTriggerStep>("Swipe");
    swipe.OnTriggerStep = &Then("swiped");
    swipe.NextStep = &ThenListen<ConversationAddWaitShakeTriggerStep>(Then("shaken"));
    Play(swipe);
    EXPECT_EQ(shake->Shake.Count(), 1);
    EXPECT_EQ(avatar->swipe.Count(), 1);
    runner->Dispose();
    EXPECT_EQ(shake->Shake.Count(), 0);
    EXPECT_EQ(avatar->swipe.Count(), 0);
    EXPECT_EQ(recognizer->Listeners(), 0);
}

TEST_F(TriggerStepTest, ASwipeTriggerKeepsTheAvatarItWasAddedFor) {
    auto& swipe = Step<ConversationAddWaitSwipeTriggerStep>("Swipe");
    swipe.OnTriggerStep = &Then("swiped");
    swipe.NextStep = &Then("waiting");
    Play(swipe);
    auto other = std::make_shared<Testing::RecordingAvatar>();
    runner->AddAvatar(other);
    // Index 1 is the avatar just added. The trigger still hears the first avatar, while the Swipe
    // animation goes to the avatar that is current when it fires.
    runner->SetCurrentAvatar(1);
    other->swipe.Invoke();
    EXPECT_EQ(messages, std::vector<std::string>{"waiting"});
    avatar->swipe.Invoke();
    EXPECT_EQ(messages, (std::vector<std::string>{"waiting", "swiped"}));
    EXPECT_EQ(other->Count("Swipe"), 1) << "the current avatar plays it";
}

TEST_F(TriggerStepTest, AwayFromTheMenuAShakeTriggerWarnsAndNeverFires) {
    Play(ThenListen<ConversationAddWaitShakeTriggerStep>(Then("shaken")));
    EXPECT_EQ(Lines("[WaitShakeTrigger] No shake detector in MainMenuLayer"), 1);
    // The detector is looked up when the trigger step runs, so a menu that appears afterwards does
    // not connect the trigger.
    MainMenu();
    shake->InvokeShake();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(recognizer->stops, 0);
}

// The owner drops the runner in Completed, reached from the trigger that fired (under the
// address sanitizer): the trigger that left the list and the runner are freed after the calls.
TEST_F(TriggerStepTest, TheOwnerMayDropTheRunnerFromATriggersStep) {
    MainMenu();
    auto& done = Step<ConversationCompeteStep>("Done");
    Play(ThenListen<ConversationAddWaitShakeTriggerStep>(done));
    // A weak pointer does not keep the runner alive, so it can tell that the last owner is gone
    // once InvokeShake has returned.
    std::weak_ptr<ConversationController> weak = runner;
    runner->Completed.Add([this](const ConversationCompleteResult&) {
        runner->Dispose();
        runner.reset();
    });
    shake->InvokeShake();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(shake->Shake.Count(), 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].IsSuccess);
}

}  // namespace
}  // namespace Parlorama
