/*
 * Plays say steps and checks the phrases they choose, the ids recorded as said, the avatar's
 * talking and the step that follows. Random draws are scripted where the choice matters. Phrases
 * take time, so Play starts the conversation and runs it long enough for them to finish, or for a
 * shorter time when a test wants to stop a step halfway.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/steps/SaySteps.h"
#include "platform/engine/Random.h"

namespace Parlorama {
namespace {

using Testing::ConversationTest;

class SayStepTest : public ConversationTest {
protected:
    ConversationSendMessageStep& Then(const std::string& message) {
        auto& step = Step<ConversationSendMessageStep>(message);
        step.SetMessage(message);
        return step;
    }
    // Runs the conversation until its phrases are said; the messages sent.
    std::vector<std::string> Play(ConversationStepBase& first, float seconds = 2.0f) {
        // Messages add up over calls, so a test that plays twice clears them and disposes the
        // first runner in between.
        runner = Runner(Conversation("Say", {&first}));
        runner->MessageSent.Add([this](const std::string& message) { messages.push_back(message); });
        runner->Start();
        Run(seconds);
        return messages;
    }
    std::vector<std::string> Talks() const {
        std::vector<std::string> talks;
        // Keeps the talk calls alone, as the avatar records other calls too. Only neighbouring
        // repeats are then merged: on, off, off becomes on, off, while on, off, on, off stays
        // whole.
        for (const std::string& call : avatar->calls)
            if (call.starts_with("Talk")) talks.push_back(call);
        // A sequence's end and its kill both stop the talking.
        talks.erase(std::unique(talks.begin(), talks.end()), talks.end());
        return talks;
    }
    void TearDown() override {
        if (runner) runner->Dispose();
    }

    std::shared_ptr<ConversationController> runner;
    std::vector<std::string> messages;
};

ConversationSaySequenceAdvancedStep& Advanced(const std::vector<ConversationPhrase>& phrases, ConversationStepBase* next) {
    auto& step = Platform::DataAsset::Create<ConversationSaySequenceAdvancedStep>();
    step.SetName("Advanced");
    step.SetPhrases(phrases);
    step.SetNextStepForContent(next);
    return step;
}

TEST_F(SayStepTest, OneRunDrawsOneNumberForEveryTokenAndPicksOneAlternative) {
    // Draws in order: the first phrase's alternative, its number, the second's alternative.
    const auto script = Platform::Random::Script({0, 2, 1});
    // The single alternative of the first phrase still uses a draw, 0. The token then draws 2,
    // giving Say_2, and the last draw, 1, picks Other. Its token reuses the 2, although its own
    // range is 5-9.
    auto& step = Advanced({{false, "Say_{R:1-3}"}, {false, "Num_{R:5-9}|Other_{R:5-9}"}}, &Then("said"));
    EXPECT_EQ(Play(step), std::vector<std::string>{"said"});
    EXPECT_EQ(runner->SaidTids(), (std::vector<std::string>{"Say_2", "Other_2"}));
    // One line shows that the number was drawn once, from the range of the first token.
    EXPECT_EQ(Lines("randomParams 1-3"), 1);
    EXPECT_EQ(script.remainingIntegers(), 0u);
}

TEST_F(SayStepTest, TheAnswerTokenSaysTheTurnsWordAndANativePhrasePlaysWithoutTalking) {
    Text("Gizmotalk", "Word_Cat", "cat");
    auto& step = Advanced({{false, "Phrase_This"}, {true, "Phrase_Native"}, {false, "{AnswerTid}"}}, &Then("said"));
    runner = Runner(Conversation("Say", {&step}));
    // The answers must be set before Start, because the {AnswerTid} token takes its id from them.
    runner->SetAnswers(std::make_shared<ConversationAnswers>(std::vector<std::string>{"Word_Cat"}, false, false, std::nullopt));
    runner->MessageSent.Add([this](const std::string& message) { messages.push_back(message); });
    runner->Start();
    Run(2.0f);
    EXPECT_EQ(messages, std::vector<std::string>{"said"});
    // The native phrase is not among the said ids, and three phrases give just two pairs of
    // talking on and off.
    EXPECT_EQ(runner->SaidTids(), (std::vector<std::string>{"Phrase_This", "Word_Cat"}));
    EXPECT_EQ(Talks(), (std::vector<std::string>{"Talk on", "Talk off", "Talk on", "Talk off"}));
}

TEST_F(SayStepTest, ContentChecksListEveryNumberOfATokenAndEveryAlternative) {
    // Nothing is played here. The number range opens into three entries and the bar into two, and
    // {AnswerTid} stays unresolved, marked by the first flag. The second flag marks a native
    // phrase.
    auto& step = Advanced({{false, "N_{R:1-3}"}, {true, "a|{AnswerTid}"}}, nullptr);
    const std::vector<CheckPhrase> expected = {{false, false, "N_1"}, {false, false, "N_2"}, {false, false, "N_3"},
                                               {false, true, "a"},    {true, true, "{AnswerTid}"}};
    EXPECT_EQ(step.CheckPhrases(), expected);
}

TEST_F(SayStepTest, AuthoringErrorsAreOneLineAndTheConversationGoesOn) {
    auto& random = Step<ConversationSayRandomStep>("Random");
    random.SetNextStepForContent(&Then("after random"));
    EXPECT_EQ(Play(random), std::vector<std::string>{"after random"});
    // A step without phrases logs its error once and still goes on to its successor.
    EXPECT_EQ(Lines("[Conversation] Say Phrases. No phrases in Random"), 1);
    runner->Dispose();

    messages.clear();
    EXPECT_EQ(Play(Advanced({}, &Then("after advanced"))), std::vector<std::string>{"after advanced"});
    runner->Dispose();

    messages.clear();
    // The first token has no number range, and in the second phrase a closing brace comes before
    // the opening one. Both texts are said unchanged, with one line logged for each.
    EXPECT_EQ(Play(Advanced({{false, "Bad_{R:x}"}, {false, "Back}_{R:1-2"}}, &Then("after bad"))), std::vector<std::string>{"after bad"});
    EXPECT_EQ(runner->SaidTids(), (std::vector<std::string>{"Bad_{R:x}", "Back}_{R:1-2"}));
    EXPECT_EQ(Lines("Phrases. Bad random token in"), 2);
}

TEST_F(SayStepTest, ARandomStepWithOneIdSaysItAndAStoppedSayStepBeginsNothing) {
    auto& random = Step<ConversationSayRandomStep>("Random");
    random.SetPhraseTids({"Phrase_Only"});
    random.SetNextStepForContent(&Then("after"));
    EXPECT_EQ(Play(random), std::vector<std::string>{"after"});
    EXPECT_EQ(runner->SaidTids(), std::vector<std::string>{"Phrase_Only"});
    EXPECT_EQ(Lines("Phrases. Add False Phrase_Only from Phrase_Only"), 1);
    runner->Dispose();

    messages.clear();
    auto& sequence = Step<ConversationSaySequenceStep>("Sequence");
    sequence.SetPhraseTids({"Phrase_A", "Phrase_B", "Phrase_C"});
    sequence.SetNextStepForContent(&Then("never"));
    // 0.12 seconds is enough for talking to begin but not for the three phrases to end.
    Play(sequence, 0.12f);
    EXPECT_TRUE(avatar->talking);
    runner->BeginStep(&Then("aborted"), true);
    // Long enough for the stopped sequence to have finished, so a leftover continuation would have
    // sent "never" by now.
    Run(2.0f);
    EXPECT_EQ(messages, std::vector<std::string>{"aborted"});
    EXPECT_FALSE(avatar->talking);
    // The interrupted step records no phrase as said, even though its talking had started.
    EXPECT_TRUE(runner->SaidTids().empty());
}

}  // namespace
}  // namespace Parlorama
