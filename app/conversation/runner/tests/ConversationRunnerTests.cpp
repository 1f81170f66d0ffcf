/*
 * Drives a ConversationController through whole conversations and checks what its owner, avatar,
 * recognizer, statistics and log see. Tests build small step graphs, create a runner, call Start
 * and then feed recognizer answers or errors, or advance time with Run. Most completions are read
 * from the results list shared with the fixture, so tests that play several rounds either clear it
 * or look at its last entry. Runners are disposed between rounds so that an old one no longer
 * listens to the recognizer.
 */
#include <gtest/gtest.h>

#include "app/conversation/recognition/RecognitionEmulatorScript.h"
#include "app/conversation/recognition/RecognitionManagerEmulator.h"
#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/steps/ListeningSteps.h"
#include "app/conversation/steps/SaySteps.h"
#include "app/shell/account/ParloramaAccount.h"
#include "platform/content/Content.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;
using Testing::ConversationTest;

// Supplies the one-question conversation that most of the tests play; the recognizer's reply
// decides which of its two ends is reached.
class ConversationRunnerTest : public ConversationTest {
protected:
    // answers → listening → complete(true) on an answer, complete(false) on an error.
    ConversationDescription& AskCat() {
        auto& done = Step<ConversationCompeteStep>("Done");
        done.SetSuccessful(true);
        auto& failed = Step<ConversationCompeteStep>("Failed");
        auto& listen = Step<ConversationListeningStep>("Listen");
        listen.AnsweredStep = &done;
        listen.OnError = &failed;
        auto& answers = Step<ConversationInitAnswersStep>("Answers");
        answers.Set({"Word_Cat"}, false, true, {}, &listen);
        Text("Gizmotalk", "Word_Cat", "Cat");
        // The order matters for the first child only: it is the entry step, so the answers are set
        // before listening begins. The others are reached through their links.
        return Conversation("AskCat", {&answers, &listen, &done, &failed});
    }
};

// No Run call comes between Start and the checks, so the recording must be requested
// synchronously, through the answers step and into the listening step.
TEST_F(ConversationRunnerTest, StepsGoingOnAtOnceStartTheRecordingInsideStartWithTheRequestOfTheSettings) {
    struct Case {
        const char* speechCode;  // the interface language's "GoogleSpeechToTextLanguageCode"; null: none
        Platform::SpeechLanguageCode alternative;
    };
    // A known code is passed on as the alternative language, "en-GB" giving en_GB, while the
    // unrecognised "xx" ends up as ru_RU.
    const Case cases[] = {{"en-GB", Platform::SpeechLanguageCode::en_GB},
                          {"xx", Platform::SpeechLanguageCode::ru_RU},
                          {nullptr, Platform::SpeechLanguageCode::ru_RU}};
    auto settings = std::make_shared<Brindlewick::Core::VersionSettings>();
    settings->RecognitionSettings.emplace();
    // The settings hold milliseconds and the request holds seconds: 8000 and 7000 are expected
    // below as 8.0 and 7.0.
    settings->RecognitionSettings->VoiceDetectingTimoutMs = 8000;
    settings->RecognitionSettings->RecordingAfterDetectingTimoutMs = 7000;
    // The entry restricted to "ZZ" stands first, so simply taking the first address would fail the
    // check; the entry without a list is the one expected.
    settings->RecognitionSettings->SpeechToTextUrls = std::vector<SpeechRecognitionServiceUrl>{{std::vector<std::string>{"ZZ"}, "https://zz.test/"},
                                                                                               {std::nullopt, "https://any.test/"}};
    ServiceContainer::PermanentServices().GetService<ParloramaAccount>().VersionSettings()->SetValue(settings);
    ConversationDescription& description = AskCat();
    for (const Case& c : cases) {
        if (c.speechCode != nullptr) Text("English", "GoogleSpeechToTextLanguageCode", c.speechCode);
        // Cleared each round so that the count of one below belongs to this runner alone.
        recognizer->requests.clear();
        auto runner = Runner(description, false, "MainMenu");
        runner->Start();
        ASSERT_EQ(recognizer->requests.size(), 1u) << "recorded inside Start";
        const StartRecordingArgs& args = *recognizer->Last();
        EXPECT_EQ(args.Language, Platform::SpeechLanguageCode::en_GB);
        EXPECT_EQ(args.AlternativeLanguage, c.alternative) << (c.speechCode ? c.speechCode : "none");
        EXPECT_FLOAT_EQ(args.VoiceDetectingTimeout, 8.0f);
        EXPECT_FLOAT_EQ(args.RecordingAfterDetectingTimeout, 7.0f);
        EXPECT_EQ(args.RecognitionServiceUrl, "https://any.test/");
        EXPECT_FALSE(args.RetryOnNetworkConnections);
        EXPECT_EQ(args.Tag, "MainMenu");
        // The hints keep the localized spelling "Cat"; the lower-cased form is held separately in
        // EnglishTexts.
        EXPECT_EQ(args.Answers, runner->Answers()->AllTexts);
        EXPECT_EQ(args.Answers, std::vector<std::string>{"Cat"});
        EXPECT_EQ(args.AnswerTids, std::vector<std::string>{"Word_Cat"});
        EXPECT_TRUE(avatar->listening);
        runner->Dispose();
    }
}

// Said ids and hint statistics depend on an English voice being played to its end, which the three
// parts show in turn: a native voice, a killed one and a finished one.
TEST_F(ConversationRunnerTest, NativeSayNeitherAnimatesNorRecordsAndAKilledVoiceRecordsNothing) {
    auto runner = Runner(AskCat());
    runner->Say(true, {"Phrase_Hello"});
    Run(1.0f);
    EXPECT_TRUE(avatar->calls.empty());
    EXPECT_TRUE(runner->SaidTids().empty());

    Platform::TweenSequence voice = runner->Say(false, {"Phrase_Hello", "Phrase_Bye"});
    // Long enough for the voice to begin and short enough that it is still playing when killed.
    Run(0.05f);
    EXPECT_TRUE(avatar->talking);
    voice.Kill();
    // Killing the sequence must also reset the avatar at once, before any more time passes.
    EXPECT_FALSE(avatar->talking);
    Run(1.0f);
    EXPECT_TRUE(runner->SaidTids().empty());
    EXPECT_EQ(statistics->GetParameter("Phrase_Hello", WordStatisticParameterName::HintToday), 0);

    runner->Say(false, {"Phrase_Hello"});
    Run(1.0f);
    // The list holds this one id, so neither the native phrase nor the killed pair left anything
    // behind.
    EXPECT_EQ(runner->SaidTids(), std::vector<std::string>{"Phrase_Hello"});
    EXPECT_EQ(statistics->GetParameter("Phrase_Hello", WordStatisticParameterName::HintToday), 1);
    EXPECT_FALSE(avatar->talking);
}

// The same spoken hint gives HintPlayed=True in the first round and False in the second, where
// prompts are ignored.
TEST_F(ConversationRunnerTest, SuccessCountsAPlayedHintWhenTheAvatarSaidTheAnswerUnlessPromptsAreIgnored) {
    for (bool ignore : {false, true}) {
        auto runner = Runner(AskCat());
        runner->SetIgnorePrompts(ignore);
        runner->Say(false, {"Word_Cat"});
        // The voice has to finish before Start, since only a finished one enters its ids among
        // those said.
        Run(1.0f);
        runner->Start();
        recognizer->Answer("cat\n");
        // Guards the back() calls below, which need at least one result.
        ASSERT_FALSE(results.empty());
        EXPECT_TRUE(results.back().IsSuccess);
        EXPECT_EQ(results.back().AnswerTid, "Word_Cat");
        EXPECT_EQ(Lines(std::string("[WordStat] AddCorrectAnswer Word_Cat HintPlayed=") + (ignore ? "False" : "True")), 1) << ignore;
        runner->Dispose();
    }
}

// Both rounds end in failure by different routes. When asked to, the runner completes by itself;
// otherwise the error goes to the listening step, whose OnError leads to the failing end.
TEST_F(ConversationRunnerTest, ANetworkErrorCompletesWithFailureOnlyWhenAskedTo) {
    for (bool completeOnNetworkError : {true, false}) {
        results.clear();
        auto runner = Runner(AskCat(), completeOnNetworkError);
        runner->Start();
        recognizer->Fail(RecognitionErrorType::Network);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].IsSuccess);
        EXPECT_FALSE(results[0].AnswerTid.has_value());
        // The log line tells the routes apart. The round expecting none runs first, before the
        // other round writes it.
        EXPECT_EQ(Lines("ProcessAnswerError recognitionError='Network'"), completeOnNetworkError ? 0 : 1);
        runner->Dispose();
    }
    // The attempt is reported as a network failure on either route.
    EXPECT_EQ(Attempts(), (std::vector<std::string>{"FailedNetworkError", "FailedNetworkError"}));
}

TEST_F(ConversationRunnerTest, AvatarsSwitchWithinTheList) {
    auto runner = Runner(AskCat());
    auto second = std::make_shared<Testing::RecordingAvatar>();
    runner->AddAvatar(second);
    // The avatar given at creation has index 0, so the added one is 1.
    runner->SetCurrentAvatar(1);
    EXPECT_EQ(runner->Avatar(), second);
    // The nearest indexes outside a list of two, one on each side.
    for (int index : {2, -1}) {
        try {
            runner->SetCurrentAvatar(index);
            ADD_FAILURE() << index;
        } catch (const Platform::IndexOutOfRangeException& error) {
            EXPECT_EQ(std::string(error.what()), "Wrong avatar index " + std::to_string(index));
        }
        // A refused index must leave the earlier choice in place.
        EXPECT_EQ(runner->CurrentAvatarIndex(), 1);
    }
}

// The owner lets its runner go inside Completed: the runner lives until the call returns and
// counts the statistics before it (under the address sanitizer).
TEST_F(ConversationRunnerTest, AnOwnerMayDropTheRunnerInsideCompleted) {
    auto runner = Runner(AskCat());
    // Watches the runner without owning it, so the test can tell when it is really destroyed.
    std::weak_ptr<ConversationController> weak = runner;
    // The handler captures the test's pointer by reference and resets it, giving up the owner's
    // hold while the runner is still inside its own Completed call.
    runner->Completed.Add([&runner](const ConversationCompleteResult&) {
        runner->Dispose();
        runner.reset();
    });
    runner->Start();
    recognizer->Answer("a cat.\n");
    // Expired right after Answer returns: whatever kept the runner alive during the call has let
    // go, and no listener or callback still owns it.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Lines("[WordStat] AddCorrectAnswer Word_Cat"), 1);
    EXPECT_EQ(recognizer->Listeners(), 0);
    recognizer->Answer("cat\n");  // reaches nobody
    EXPECT_EQ(results.size(), 1u);
}

// Disposing is not completing: no result is reported, and later calls do nothing instead of
// throwing.
TEST_F(ConversationRunnerTest, ADisposedRunnerIgnoresEventsAndStepCalls) {
    auto runner = Runner(AskCat());
    runner->Start();
    runner->Dispose();
    EXPECT_EQ(recognizer->Listeners(), 0);
    EXPECT_GE(recognizer->stops, 1);
    runner->BeginStep(&Step<ConversationCompeteStep>("Late"), false);
    runner->Complete(true);
    runner->StartRecording({"x"});
    EXPECT_TRUE(results.empty());
    // The one request is from Start; the StartRecording call after Dispose adds none.
    EXPECT_EQ(recognizer->requests.size(), 1u);
    EXPECT_FALSE(avatar->listening);
}

// A graph that leads nowhere must still finish, once and with failure, and log the step it stopped
// after. "after Start" stands where no step had begun.
TEST_F(ConversationRunnerTest, ContentWithoutAStepToBeginCompletesWithFalse) {
    struct Case {
        const char* name;
        std::function<ConversationDescription&()> make;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"no steps", []() -> ConversationDescription& { return Conversation("Empty", {}); }, "[Conversation] Empty No step to begin after Start"},
        {"empty route",
         []() -> ConversationDescription& {
             auto& route = Step<ConversationRoutingByAnswerStep>("Route");
             return Conversation("Route", {&route});
         },
         "[Conversation] Route No step to begin after Route"},
        {"unset branch",
         []() -> ConversationDescription& {
             // Neither AnsweredStep nor OnError is set, so this conversation gets as far as
             // listening and fails only when "dog" arrives.
             auto& listen = Step<ConversationListeningStep>("Ear");
             auto& answers = Step<ConversationInitAnswersStep>("Answers");
             answers.Set({"Word_Cat"}, false, false, {}, &listen);
             Text("Gizmotalk", "Word_Cat", "cat");
             return Conversation("Branch", {&answers, &listen});
         },
         "[Conversation] Branch No step to begin after Ear"},
        {"a loop",
         []() -> ConversationDescription& {
             // A and B pass control on at once and point at each other, so without loop detection
             // Start would not return.
             auto& a = Step<SetIgnorePromptsStep>("A");
             auto& b = Step<SetIgnorePromptsStep>("B");
             a.SetNextStepForContent(&b);
             b.SetNextStepForContent(&a);
             return Conversation("Loop", {&a, &b});
         },
         "[Conversation] Loop Step loop"},
    };
    for (const Case& c : cases) {
        results.clear();
        auto runner = Runner(c.make());
        runner->Start();
        // Needed by the unset branch only. The other cases have completed inside Start, and for
        // them this shows that a late answer brings no second result.
        recognizer->Answer("dog\n");
        ASSERT_EQ(results.size(), 1u) << c.name;
        EXPECT_FALSE(results[0].IsSuccess) << c.name;
        EXPECT_EQ(Lines(c.line), 1) << c.name;
        runner->Dispose();
    }
}

// The default ProcessAnswerResult and ProcessAnswerError throw NotImplementedException; the runner
// has to turn that into a failed completion instead of letting it reach the recognizer.
TEST_F(ConversationRunnerTest, AStepThatTakesNoResultEndsTheConversation) {
    auto& pause = Step<ConversationPauseStep>("Wait");
    // No time is advanced in this test, so the pause is still the current step when the reply
    // comes.
    pause.DelaySec = 5;
    for (bool error : {false, true}) {
        results.clear();
        auto runner = Runner(Conversation("Deaf", {&pause}));
        runner->Start();
        if (error) recognizer->Fail(RecognitionErrorType::Service);
        else recognizer->Answer("hello\n");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].IsSuccess);
        // Checked before Dispose: completing by itself ends the subscription.
        EXPECT_FALSE(runner->Subscribed());
        runner->Dispose();
    }
    // Counted after both rounds, and each of the two wordings must appear exactly once.
    EXPECT_EQ(Lines("[Conversation] Deaf [Wait] HandleFinalResultReceived. NotImplemented"), 1);
    EXPECT_EQ(Lines("HandleFinalResultReceived [Deaf][Wait]. NotImplemented"), 1);
}

}  // namespace
}  // namespace Parlorama

namespace Parlorama {
namespace {

// Conversations are content: steps inline as children, successors named by "#name".
TEST_F(ConversationRunnerTest, AConversationFromContentRunsItsInlineSteps) {
    // Links may name a step listed later. No answer has been given when Route runs, so the
    // Word_Cat rule does not apply and the default leads to Done; Never ends in failure, so a
    // wrongly taken rule would show in IsSuccess.
    const std::string text = R"({"type": "Parlorama.ConversationDescription", "name": "FromContent", "fields": {"_steps": {"_items": [
        {"type": "Parlorama.ConversationSendMessageStep", "name": "Hello", "fields": {"_message": "hello", "_nextStep": {"asset": "#Route"}}},
        {"type": "Parlorama.ConversationRoutingByAnswerStep", "name": "Route", "fields": {
            "_rules": [{"Tid": "Word_Cat", "Step": {"asset": "#Never"}}], "_defaultStep": {"asset": "#Done"}}},
        {"type": "Parlorama.ConversationCompeteStep", "name": "Never", "fields": {"_succesfull": false}},
        {"type": "Parlorama.ConversationCompeteStep", "name": "Done", "fields": {"_succesfull": true}}]}}})";
    // The cast gives null if loading yields nothing or another asset type, which the next line
    // stops on.
    auto* description = dynamic_cast<ConversationDescription*>(Platform::Content::LoadAsset(Platform::Content::Document{"FromContent", text, "", {}, {}}));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(Lines("Content:"), 0);
    auto runner = Runner(*description);
    std::vector<std::string> messages;
    // Must be added before Start, because the message is sent inside it.
    runner->MessageSent.Add([&messages](const std::string& message) { messages.push_back(message); });
    runner->Start();
    EXPECT_EQ(messages, std::vector<std::string>{"hello"});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].IsSuccess);
}

}  // namespace
}  // namespace Parlorama

namespace Parlorama {
namespace {

// The app's own recognizer (the emulator of the "Permanent" layer) answers the turn.
TEST_F(ConversationRunnerTest, TheLayersRecognizerAnswersATurn) {
    auto& script = Platform::DataAsset::Create<RecognitionEmulatorScript>();
    RecognitionEmulatorTurn turn;
    turn.Action = RecognitionEmulatorAction::Answer;
    turn.Answer = "Cat";
    // The answer comes half a second into the turn, well within the five seconds run below.
    turn.DelaySeconds = 0.5f;
    script.Default = turn;
    // Casting to a reference throws std::bad_cast if the layer holds another recognizer, so the
    // test cannot go on with the wrong one.
    auto& emulator = dynamic_cast<RecognitionManagerEmulator&>(ServiceContainer::PermanentServices().GetService<IRecognitionManager>());
    emulator.SetScript(&script);
    // Created directly, not through the Runner helper, so the test itself has to feed the results
    // list.
    auto runner = ConversationController::Create(AskCat(), avatar, "MainMenu", true);
    runner->Completed.Add([this](const ConversationCompleteResult& result) { results.push_back(result); });
    runner->Start();
    EXPECT_TRUE(emulator.Started());
    Run(5.0f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].IsSuccess);
    EXPECT_EQ(results[0].AnswerTid, "Word_Cat");
    EXPECT_EQ(Attempts(), std::vector<std::string>{"Success"});
    runner->Dispose();
}

}  // namespace
}  // namespace Parlorama
